#pragma once

#include <QString>
#include <QtGlobal>

// The number a dialog field's text reads as: an optional sign, then digits; reading stops at the
// first other character, and a text without leading digits (empty, a lone sign) reads as 0.
// Runs of digits beyond any field's range saturate instead of wrapping, so a huge text still
// compares as huge against a limit.
qint64 FieldValue(const QString& text);
