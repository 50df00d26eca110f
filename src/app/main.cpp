#include "engine/SystemRandomSource.h"
#include "platform/HelpViewer.h"
#include "platform/QSettingsStore.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundDevice.h"
#include "ui/dicebar/frmDiceBar.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavix Dice"));
    QApplication::setApplicationName(QStringLiteral("Tavix Dice"));

    QtPrompts prompts;
    QSettingsStore store;
    QtSoundDevice sound;
    QtClipboard clipboard;
    QtShell shell;
    QtProgramPaths paths;
    class : public HelpViewer {
        void showContents(const QString&) override {}
    } help;
    const Platform platform{prompts, store, sound, clipboard,
                            shell,   help,  paths, SystemRandomSource::instance()};

    frmDiceBar bar(platform);
    bar.show();
    return app.exec();
}
