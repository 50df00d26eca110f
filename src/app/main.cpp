#include "ProgramInfo.h"
#include "engine/SystemRandomSource.h"
#include "persistence/IniFileStore.h"
#include "platform/GracefulClose.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundDevice.h"
#include "platform/SingleInstance.h"
#include "ui/ProgramIcon.h"
#include "ui/dicebar/frmDiceBar.h"
#include "ui/help/HelpWindow.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavix Dice"));
    QApplication::setApplicationName(QStringLiteral("Tavix Dice"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(ProgramInfo::VersionMajor)
                                            .arg(ProgramInfo::VersionMinor)
                                            .arg(ProgramInfo::VersionPatch));
    // Lets the desktop match the window to its launcher and icon, under X11 and Wayland alike.
    QGuiApplication::setDesktopFileName(ProgramInfo::AppId.toString());
    QApplication::setWindowIcon(programIcon());

    // A second start with the same settings brings the running bar to the front and ends, so
    // that two bars never write over each other's pages.
    const QString storeFile = IniFileStore::defaultFilePath();
    SingleInstance instance(QFileInfo(storeFile).absolutePath());
    if (instance.handOverToRunning())
        return 0;
    instance.listen();

    QtPrompts prompts;
    IniFileStore store(storeFile);
    QtSoundDevice sound;
    QtClipboard clipboard;
    QtShell shell;
    QtProgramPaths paths;
    QtHelpViewer help;
    const Platform platform{prompts, store, sound, clipboard,
                            shell,   help,  paths, SystemRandomSource::instance()};

    frmDiceBar bar(platform);
    // A signal or the end of the desktop session closes the bar as Exit does, so the store is
    // written.
    GracefulClose gracefulClose(bar);
    QObject::connect(&gracefulClose, &GracefulClose::closingUnattended, &bar,
                     [&bar] { bar.setUnattendedClose(true); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &bar,
                     &frmDiceBar::bringToFront);
    bar.show();
    return QApplication::exec();
}
