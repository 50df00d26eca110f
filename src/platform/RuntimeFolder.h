#pragma once

#include <QString>

// A folder that belongs to this user alone, for the sockets through which the program's own
// processes talk: XDG_RUNTIME_DIR when the session has a usable one, otherwise runtime-<user> in
// the temporary folder, made and kept with mode 0700 (as Qt itself falls back). A folder that
// another user owns or may write into is never used: a socket there could be anyone's.
namespace RuntimeFolder {

struct Found {
    QString path;   // empty when no private folder is to be had
    QString notice; // what was passed over and why, for the user; empty when all is well
};

Found find();

// Why the folder at path is not this user's private, writable folder; empty when it is.
QString whyNotPrivate(const QString& path);

} // namespace RuntimeFolder
