#include "ui/dicebar/frmDiceBar.h"

#include "platform/HelpViewer.h"
#include "platform/ProgramPaths.h"
#include "ui/about/frmAbout.h"

// The viewer reports nothing about a missing file, and neither does the bar.
void frmDiceBar::ShowHelpContents()
{
    platform_.help.showContents(platform_.paths.dataFile(QStringLiteral("Dice.hlp")));
}

void frmDiceBar::ShowAbout()
{
    if (!about_)
        about_ = std::make_unique<frmAbout>(platform_, this);
    about_->exec();
    // The bar may have unloaded the box meanwhile, when it was asked to close.
    if (about_ && about_->closedThroughFrame())
        about_.reset();
}
