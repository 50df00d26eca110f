/*
 * Builds the caption in two halves, so the opening can be kept while only the label after it
 * changes.
 */
#include "ui/dicesettings/DiceSettingsCaption.h"

using namespace Qt::StringLiterals;

QString DiceSettingsCaptionOpening(const QString& pageName, int buttonNumber)
{
    return u"Dice Settings for "_s + pageName + u" button #"_s + QString::number(buttonNumber) +
           u" ("_s;
}

QString DiceSettingsCaption(const QString& opening, const QString& label)
{
    return opening + label + u')';
}
