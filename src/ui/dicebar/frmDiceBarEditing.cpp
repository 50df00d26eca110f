#include "ui/dicebar/frmDiceBar.h"

#include "platform/Prompts.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/odds/frmOdds.h"

#include <QPushButton>

// Edits the setting of roll button index on the current page; after OK the book takes the
// edited setting, and the button and the store follow it.
void frmDiceBar::OpenDiceSettings(int index)
{
    const clsPage* page = ptrPages.currentPage();
    if (index < 0 || index >= ButtonCount || !page)
        return;
    clsDiceSetting setting = page->Button(index + 1);
    if (!diceSettings_) {
        diceSettings_ = std::make_unique<frmDiceSettings>(platform_.prompts, this);
        connect(diceSettings_.get(), &frmDiceSettings::oddsRequested, this,
                &frmDiceBar::showOddsOfFields);
        connect(diceSettings_.get(), &frmDiceSettings::fieldsEdited, this, [this] {
            if (fieldsOdds_ && fieldsOdds_->isVisible() && diceSettings_)
                fieldsOdds_->follow(diceSettings_->fieldsSetting());
        });
    }
    const bool stored = diceSettings_->Edit(setting, page->Label, index);
    // The odds of the fields go with the dialog, however it was closed.
    if (fieldsOdds_)
        fieldsOdds_->hide();
    // The bar unloads the dialog when it is asked to close meanwhile.
    if (!diceSettings_)
        return;
    // Closed through its frame, the dialog is unloaded; the next opening makes a new one.
    if (diceSettings_->closedThroughFrame())
        diceSettings_.reset();
    if (stored)
        ptrPages.setSetting(*page, index + 1, setting);
}

QString frmDiceBar::luckKey(int index) const
{
    // A button's rolls belong to the setting object itself, which moves with its page.
    return QString::number(quintptr(&ptrPages.currentPage()->Button(index + 1)));
}

void frmDiceBar::ShowOdds(int index)
{
    const clsPage* page = ptrPages.currentPage();
    if (index < 0 || index >= ButtonCount || !page)
        return;
    const clsDiceSetting& setting = page->Button(index + 1);
    if (!oddsWindow_)
        oddsWindow_ = new frmOdds(platform_.clipboard, this);
    const QString key = luckKey(index);
    oddsWindow_->showFor(setting, luck_.lastResultOf(key), luck_.resultsOf(key, setting));
    oddsWindow_->show();
    oddsWindow_->raise();
    oddsWindow_->activateWindow();
}

// From the dice settings dialog: its own odds window, usable while the dialog waits modally.
void frmDiceBar::showOddsOfFields()
{
    if (!diceSettings_)
        return;
    if (!fieldsOdds_)
        fieldsOdds_ = new frmOdds(platform_.clipboard, diceSettings_.get());
    fieldsOdds_->follow(diceSettings_->fieldsSetting());
    fieldsOdds_->show();
    fieldsOdds_->raise();
    fieldsOdds_->activateWindow();
}
