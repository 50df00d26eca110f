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
// Symbolic links are followed to the file they end at, which is replaced and keeps its mode; a
// new file follows the umask. A named pipe, a device or a socket is refused, and so is a file
// with more than one hard link, which a replace would split from its other names.
std::optional<Failure> replaceFile(const QString& path, const QByteArray& bytes);

// Removes what replaceFile left beside the file at path when the program was killed in the
// middle: its temporary files, and nothing else. Only for a file no other process is saving.
void removeLeftovers(const QString& path);

} // namespace SafeWrite
