#include "engine/SystemRandomSource.h"
#include "platform/GracefulClose.h"
#include "platform/QSettingsStore.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundDevice.h"
#include "ui/ProgramIcon.h"
#include "ui/dicebar/frmDiceBar.h"
#include "ui/help/HelpWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavix Dice"));
    QApplication::setApplicationName(QStringLiteral("Tavix Dice"));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(TAVIX_VERSION_MAJOR)
                                            .arg(TAVIX_VERSION_MINOR)
                                            .arg(TAVIX_VERSION_PATCH));
    // Lets the desktop match the window to its launcher and icon, under X11 and Wayland alike.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVIX_APP_ID));
    QApplication::setWindowIcon(programIcon());

    QtPrompts prompts;
    QSettingsStore store;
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
    bar.show();
    return app.exec();
}
