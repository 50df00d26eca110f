#pragma once

#include <QString>

struct LabelFields;

// How the automatic label names a die type: given the fields and the dice notation of the
// number of dice, the die and its adder ("3(d6+2)"), the label before the total modifiers.
// Some types build it afresh and leave the dice notation out.
using LabelRule = QString (*)(const LabelFields& fields, const QString& dice);

namespace DieTypeLabels {
QString diceOnly(const LabelFields& fields, const QString& dice);
QString highest(const LabelFields& fields, const QString& dice);
QString lowest(const LabelFields& fields, const QString& dice);
QString digitDice(const LabelFields& fields, const QString& dice);
QString openEnded(const LabelFields& fields, const QString& dice);
QString openHigh(const LabelFields& fields, const QString& dice);
QString openLow(const LabelFields& fields, const QString& dice);
QString countUnder(const LabelFields& fields, const QString& dice);
QString countOver(const LabelFields& fields, const QString& dice);
QString totalUnder(const LabelFields& fields, const QString& dice);
QString totalOver(const LabelFields& fields, const QString& dice);
QString averaging(const LabelFields& fields, const QString& dice);
QString fudge(const LabelFields& fields, const QString& dice);
QString arsMagica(const LabelFields& fields, const QString& dice);
QString champions(const LabelFields& fields, const QString& dice);
QString exalted(const LabelFields& fields, const QString& dice);
QString wegWild(const LabelFields& fields, const QString& dice);
QString seriesCount(const LabelFields& fields, const QString& dice);
QString divided(const LabelFields& fields, const QString& dice);
} // namespace DieTypeLabels
