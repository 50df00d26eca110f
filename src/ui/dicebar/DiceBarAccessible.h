#pragma once

#include <QString>

class clsDiceSetting;

// What the dice bar tells a screen reader beyond its visible captions.
namespace DiceBarAccessible {

inline const QString ResultName = QStringLiteral("Result");
inline const QString DetailsName = QStringLiteral("Details");
inline const QString PagesName = QStringLiteral("Page");
inline const QString RollsLogName = QStringLiteral("Rolls log");

// A roll button's caption is the label; its description says which dice it rolls, in notation.
QString rollButtonDescription(const clsDiceSetting& setting);
// The settings button shows a symbol, so its name says which button it edits: "Settings for d6".
QString settingsButtonName(const clsDiceSetting& setting);
// The result as announced: the rolled button's label and the result, "d20: 17".
QString resultName(const QString& label, const QString& result);

} // namespace DiceBarAccessible
