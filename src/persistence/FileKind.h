#pragma once

#include <QString>
#include <sys/types.h>

// What a path names on disk, for the code that reads and replaces the user's files.
namespace FileKind {

// The file a path ends at once every symbolic link on the way is followed, however many; the
// path itself when it is no link. The file need not exist. problem says why not when the links
// loop or cannot be read.
struct Followed {
    QString path;
    QString problem;
};
Followed followLinks(const QString& path);

// Why a file of this kind is neither read nor replaced as a settings file: a named pipe, a
// device or a socket. Empty for a regular file and a folder, which the callers tell apart.
QString notRegular(mode_t mode);

} // namespace FileKind
