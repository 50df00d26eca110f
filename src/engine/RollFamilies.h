#pragma once

// One function per die type; the registry (DieTypeRegistry.cpp) names each type's, and Roll calls
// it for the setting's DieType. Each rolls into the context as RollContext.h describes. Families
// live in their own files:
//  RollTotals.cpp        Total, Total Highest, Total Lowest
//  RollOpenEnded.cpp     Open-Ended, Open-High, Open-Low
//  RollThresholds.cpp    Count Under/Over, Total Under/Over
//  RollSeries.cpp        Series Count
//  RollFaceChanging.cpp  Digit Dice, Averaging, FUDGE, Divided
//  RollGameDice.cpp      Ars Magica, Champions, Exalted, WEG Wild

class RollContext;

void rollTotal(RollContext& roll);
void rollTotalHighest(RollContext& roll);
void rollTotalLowest(RollContext& roll);

void rollOpenEnded(RollContext& roll);
void rollOpenHigh(RollContext& roll);
void rollOpenLow(RollContext& roll);

void rollCountUnder(RollContext& roll);
void rollCountOver(RollContext& roll);
void rollTotalUnder(RollContext& roll);
void rollTotalOver(RollContext& roll);

void rollSeriesCount(RollContext& roll);

void rollDigitDice(RollContext& roll);
void rollAveraging(RollContext& roll);
void rollFudge(RollContext& roll);
void rollDivided(RollContext& roll);

void rollArsMagica(RollContext& roll);
void rollChampions(RollContext& roll);
void rollExalted(RollContext& roll);
void rollWegWild(RollContext& roll);
