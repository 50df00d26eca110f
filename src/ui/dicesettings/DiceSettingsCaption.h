#pragma once

#include <QString>

// The fixed opening of the dialog's caption once it is opened for a button:
// "Dice Settings for <page> button #<number> (".
QString DiceSettingsCaptionOpening(const QString& pageName, int buttonNumber);

// The whole caption for the opening and the label being edited. The label is taken whole,
// whatever parentheses it or the page name hold, so typing on never disturbs the opening.
QString DiceSettingsCaption(const QString& opening, const QString& label);
