#include "ui/dicebar/frmDiceBar.h"

#include "ui/about/frmAbout.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/pages/frmEditPages.h"

#include <QCloseEvent>

void frmDiceBar::ToggleSound() {}
void frmDiceBar::ToggleShowIndividualRolls() {}
void frmDiceBar::ToggleShowRollsLog() {}

void frmDiceBar::unloadOtherWindows()
{
    pageManager_.reset();
    diceSettings_.reset();
    about_.reset();
}

void frmDiceBar::closeEvent(QCloseEvent* event)
{
    unloadOtherWindows();
    saveToStore();
    event->accept();
}
