#pragma once

#include "model/clsDiceSetting.h"

#include <QString>
#include <optional>

// A setting given by the store's own key names, "NumDice=3,DieType=0,DieSize=6,...". Keys may
// come in any order and letter case; a missing key keeps the value of a new button
// (clsDiceSetting's own values), and without a label the setting is labelled as Create labels a
// button of its die size. A comma or backslash inside a value is written "\," or "\\".
struct SettingListReading {
    std::optional<clsDiceSetting> setting;
    QString error;
};

SettingListReading readSettingList(const QString& list);
