#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace SafeWrite {

enum class Step { Opening, Writing, Closing };

struct Failure {
    Step step;
    QString reason; // as the system put it, e.g. "No space left on device"
};

// Replaces the file at path with bytes, or leaves it exactly as it was. Every write and the
// flush are checked, and the new file must hold every byte before it takes the old one's place
// (a write error that the buffering hid would otherwise surface only as a short file).
std::optional<Failure> replaceFile(const QString& path, const QByteArray& bytes);

} // namespace SafeWrite
