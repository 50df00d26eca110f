#pragma once

#include "model/SettingFields.h"

#include <QList>

// The numbers of a setting that a table of extremes sets one by one: every one but DieType,
// which picks the table's row.
inline const QList<SettingFields::NumberField>& numberFieldsButDieType()
{
    static const QList<SettingFields::NumberField> fields = [] {
        QList<SettingFields::NumberField> kept;
        for (const SettingFields::NumberField& field : SettingFields::Numbers)
            if (field.member != &clsDiceSetting::DieType)
                kept.append(field);
        return kept;
    }();
    return fields;
}

// The ends of the 16-bit range and the values around 0.
inline constexpr qint16 SixteenBitExtremes[] = {-32768, -32767, -1, 0, 1, 32766, 32767};
