#pragma once

#include "engine/AutomaticLabel.h"
#include "engine/DiceLimits.h"
#include "engine/DieTypeRegistry.h"
#include "engine/WizardPresets.h"
#include "model/clsDiceSetting.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QLineEdit;
class QPushButton;
class QWidget;

// One number field of the dice settings dialog and everything the dialog does with it. The
// dialog builds one row per field once its controls exist, and loading, storing, the checks, the
// spin buttons, the die-type handling, the automatic label and the wizard all loop over the rows.
struct DiceSettingsRow {
    // The stops of a field's spin buttons when they are fixed rather than the die type's limits.
    struct Stops {
        qint64 lowest;
        qint64 highest;
    };

    qint16 clsDiceSetting::*member;
    QWidget* field;  // the text box or the editable combo box: what takes the focus
    QLineEdit* edit; // the line that holds the text
    QPushButton* minus;
    QPushButton* plus;
    const char* name; // how the message about a number that does not convert names the field
    // The field with limits that the die type sets, and its place among the limited values;
    // the spin buttons of such a field stop at those limits.
    std::optional<LimitField> limit;
    qint64 LimitedFieldValues::*limitedValue;
    // Where the spin buttons of a field without limits stop.
    Stops stops;
    // The die type's switch that disables the field with its spin buttons, or none.
    bool DieTypeEntry::*disabledBy;
    QString LabelFields::*labelText;
    WizardField wizardField;
};
