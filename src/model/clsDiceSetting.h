#pragma once

#include <QString>
#include <QtGlobal>

class RandomSource;

// What one roll button carries: its label and the eight numbers that say how it rolls.
// Members are plain values; nothing here checks them, and the engine copes with any value.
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

    // A single die of type Total with no modifiers, labelled "d<size>" ("d%" for 100).
    void Create(qint16 size);

    // Rolls the setting: returns the result text and replaces details with the details text.
    // The first form draws from the program's own random source.
    QString Roll(QString& details) const;
    QString Roll(QString& details, RandomSource& source) const;

    friend bool operator==(const clsDiceSetting&, const clsDiceSetting&) = default;
};
