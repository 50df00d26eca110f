#pragma once

#include <QString>
#include <QtGlobal>

// What one roll button carries: its label and the eight numbers that say how it rolls.
// Members are plain values; nothing here checks them, and the engine copes with any value.
// Rolling is the engine's: roll(setting, source) in engine/Roll.h.
//
// The members start as a new button's numbers, a single d6 of type Total with no modifiers, and
// Create takes them from here; whatever else means "a new button" (the command line's setting
// list, the notation's fill-ins) starts from a default-made setting too. A setting read from a
// store section that lacks its keys is not one of these: see SettingFields.
class clsDiceSetting {
public:
    QString Label;
    qint16 NumDice = 1;
    qint16 DieType = 0; // a DieTypeCode
    qint16 DieSize = 6;
    qint16 DieParam = 1;
    qint16 DieAdder = 0;
    qint16 TotalAdder = 0;
    qint16 TotalMultiplier = 1;
    qint16 SortType = 0; // a SortOrder: 0 rolling order, 1 ascending, 2 descending

    // A new button of size faces, labelled "d<size>" ("d%" for 100).
    void Create(qint16 size);

    friend bool operator==(const clsDiceSetting&, const clsDiceSetting&) = default;
};
