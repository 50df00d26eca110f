#include "persistence/Windows1252.h"

#include <QUtf8StringView>
#include <array>

namespace Windows1252 {
namespace {

// Bytes 0x80 to 0x9F; the rest of the set agrees with Latin-1.
constexpr std::array<char16_t, 32> highControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for c, or -1 when the set has none.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < highControls.size(); ++i)
        if (highControls[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

QChar charFor(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 ? QChar(highControls[b - 0x80]) : QChar(char16_t(b));
}

// The length of the well-formed UTF-8 sequence at i, or 0 when none starts there.
qsizetype wellFormedLength(const QByteArray& bytes, qsizetype i)
{
    const auto at = [&bytes](qsizetype n) {
        return n < bytes.size() ? static_cast<unsigned char>(bytes.at(n)) : 0;
    };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    // The range the second byte must lie in depends on the first; the others are 80..BF.
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (qsizetype n = 2; n < length; ++n)
        if (at(i + n) < 0x80 || at(i + n) > 0xBF)
            return 0;
    return length;
}

} // namespace

bool canEncode(const QString& text)
{
    for (const QChar c : text)
        if (byteFor(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray encode(const QString& text)
{
    // One byte a character, written in place.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text)
        *out++ = static_cast<char>(byteFor(c.unicode()));
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = charFor(static_cast<unsigned char>(byte));
    return text;
}

std::optional<QByteArray> mendUtf8(const QByteArray& bytes)
{
    if (QUtf8StringView(bytes).isValidUtf8())
        return std::nullopt;
    QByteArray mended;
    mended.reserve(bytes.size() + bytes.size() / 8);
    const auto size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype length = wellFormedLength(bytes, i);
        if (length > 0) {
            mended.append(bytes.constData() + i, length);
            i += length;
            continue;
        }
        const QChar c = charFor(static_cast<unsigned char>(bytes.at(i++)));
        mended.append(QStringView(&c, 1).toUtf8());
    }
    return mended;
}

} // namespace Windows1252
