/*
 * Prepares text for messages by walking its UTF-16 units and looking at neighbouring ones, so that
 * a cut leaves no half of a surrogate pair behind.
 */
#include "notation/NotationText.h"

namespace NotationText {
namespace {

QString hex(char16_t code, int digits)
{
    // Zeros on the left keep the width fixed: a tab gives 09.
    return QString::number(code, 16).rightJustified(digits, u'0').toUpper();
}

} // namespace

QString shortened(QStringView text, qsizetype maxChars)
{
    if (maxChars <= 0 || text.size() <= maxChars)
        return text.toString();
    qsizetype cut = maxChars;
    // A high surrogate here would lose its low half, so with maxChars 5 only four units stay
    // before the dots.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.first(cut).toString() + QStringLiteral("...");
}

QString visible(QStringView text, qsizetype maxChars)
{
    const QStringView shown = maxChars > 0 && text.size() > maxChars ? text.first(maxChars) : text;
    QString out;
    out.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        const char16_t u = c.unicode();
        // Neighbours come from text, not shown; otherwise a pair split by the cut would be escaped
        // as unpaired.
        const bool pairedHigh =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const bool pairedLow = c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            out += QStringLiteral("\\x") + hex(u, 2);
        } else if (c.isSurrogate() && !pairedHigh && !pairedLow) {
            out += QStringLiteral("\\u") + hex(u, 4);
        } else if (pairedHigh && i + 1 == shown.size()) {
            break; // the pair is cut off; show neither half
        } else {
            out += c;
        }
    }
    if (shown.size() < text.size())
        out += QStringLiteral("...");
    return out;
}

qsizetype characterNumber(QStringView text, qsizetype index)
{
    qsizetype number = 1;
    for (qsizetype i = 0; i < index && i < text.size(); ++i) {
        // A pair's low half adds nothing: after a pair at 0 and 1, index 2 gives 2, not 3.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++number;
    }
    return number;
}

} // namespace NotationText
