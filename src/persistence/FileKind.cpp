#include "persistence/FileKind.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace FileKind {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int maxLinks = 40;

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {};
    return path.left(slash + 1);
}

} // namespace

Followed followLinks(const QString& path)
{
    QByteArray current = QFile::encodeName(path);
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(current.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return {QFile::decodeName(current), {}};
        if (links == maxLinks)
            return {{}, qt_error_string(ELOOP)};
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(current.constData(), target.data(), size_t(PATH_MAX));
        if (length < 0)
            return {{}, qt_error_string(errno)};
        target.truncate(length);
        // A relative target counts from the link's own folder, as the kernel reads it; the path
        // is not tidied up, since ".." after a linked folder leads elsewhere than the text says.
        current = target.startsWith('/') ? target : folderOf(current) + target;
    }
}

QString notRegular(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe (FIFO), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return {};
}

} // namespace FileKind
