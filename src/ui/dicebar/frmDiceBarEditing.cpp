#include "ui/dicebar/frmDiceBar.h"

#include "platform/Prompts.h"
#include "ui/dicesettings/frmDiceSettings.h"

#include <QComboBox>
#include <QPushButton>

// Edits the setting of roll button index on the current page and relabels the button after OK.
void frmDiceBar::OpenDiceSettings(int index)
{
    if (index < 0 || index >= ButtonCount || !ptrCurrentPage)
        return;
    clsDiceSetting& setting = ptrCurrentPage->Button(index + 1);
    if (!diceSettings_)
        diceSettings_ = std::make_unique<frmDiceSettings>(platform_.prompts, this);
    const bool stored =
        diceSettings_->Edit(setting, cmbPages ? cmbPages->currentText() : QString(), index);
    // The bar unloads the dialog when it is asked to close meanwhile.
    if (!diceSettings_)
        return;
    // Closed through its frame, the dialog is unloaded; the next opening makes a new one.
    if (diceSettings_->closedThroughFrame())
        diceSettings_.reset();
    if (stored && cmdDice.at(index)) {
        ShowButton(setting, cmdDice.at(index));
        describeButton(index, setting);
    }
    if (stored)
        storeChanged();
}
