#pragma once

#include <QString>
#include <QStringView>

// How a text given by the user is shown back in a message: whatever bytes it came from, the
// message stays one readable line of sensible length.
namespace NotationText {

// The text with control characters and unpaired surrogates written as \xNN or \uNNNN, cut after
// at most maxChars characters with "..." when longer (maxChars 0: never cut).
QString visible(QStringView text, qsizetype maxChars = 0);

// The text cut after at most maxChars characters, with "..." when longer.
QString shortened(QStringView text, qsizetype maxChars);

// The 1-based number of the character at a UTF-16 index, counting a surrogate pair as one.
qsizetype characterNumber(QStringView text, qsizetype index);

} // namespace NotationText
