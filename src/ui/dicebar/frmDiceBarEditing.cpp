#include "ui/dicebar/frmDiceBar.h"

#include "platform/Prompts.h"
#include "ui/dicebar/OddsWindows.h"
#include "ui/dicesettings/frmDiceSettings.h"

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
        // The odds of the fields, usable while the dialog waits modally.
        connect(diceSettings_.get(), &frmDiceSettings::oddsRequested, this, [this] {
            if (diceSettings_)
                odds_->showFields(diceSettings_->fieldsSetting(), diceSettings_.get());
        });
        connect(diceSettings_.get(), &frmDiceSettings::fieldsEdited, this, [this] {
            if (diceSettings_)
                odds_->followFields(diceSettings_->fieldsSetting());
        });
    }
    const bool stored = diceSettings_->Edit(setting, page->Label, index);
    // The odds of the fields go with the dialog, however it was closed.
    odds_->hideFields();
    // The bar unloads the dialog when it is asked to close meanwhile.
    if (!diceSettings_)
        return;
    // Closed through its frame, the dialog is unloaded; the next opening makes a new one.
    if (diceSettings_->closedThroughFrame())
        diceSettings_.reset();
    if (stored)
        ptrPages.setSetting(*page, index + 1, setting);
}

void frmDiceBar::ShowOdds(int index)
{
    const clsPage* page = ptrPages.currentPage();
    if (index < 0 || index >= ButtonCount || !page)
        return;
    odds_->showButton(*page, index + 1);
}

frmOdds* frmDiceBar::oddsWindow() const
{
    return odds_->buttonWindow();
}
