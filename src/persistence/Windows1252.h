#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The Windows-1252 character set, in which settings files of older installations were written.
// The five bytes it leaves undefined map to the control characters of the same code, as Windows
// itself reads them, so every byte sequence decodes and encodes back unchanged.
namespace Windows1252 {

bool canEncode(const QString& text);
// Only for text that canEncode accepts.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// UTF-8 text in which every byte that belongs to no well-formed UTF-8 sequence stands for the
// Windows-1252 character of that byte, so text an older program wrote in that set loses
// nothing. Nothing when the bytes are UTF-8 already.
std::optional<QByteArray> mendUtf8(const QByteArray& bytes);

} // namespace Windows1252
