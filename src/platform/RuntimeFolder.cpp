#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RuntimeFolder {
namespace {

QString userName()
{
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QFile::decodeName(entry->pw_name);
    return QString::number(qulonglong(::geteuid()));
}

// Others may share the temporary folder: the fallback is made private before it is checked,
// and a link in its place is never followed.
QString makePrivate(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return qt_error_string(errno);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return qt_error_string(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::chmod(native.constData(), 0700);
    return whyNotPrivate(path);
}

} // namespace

QString whyNotPrivate(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return qt_error_string(errno);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    if ((info.st_mode & 077) != 0)
        return QStringLiteral("other users may use it (its mode is %1)")
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("it is not writable (%1)").arg(qt_error_string(errno));
    return {};
}

Found find()
{
    QString notice;
    const QString session = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!session.isEmpty()) {
        const QString why = whyNotPrivate(session);
        if (why.isEmpty())
            return Found{session, {}};
        notice = QStringLiteral("XDG_RUNTIME_DIR \"%1\" is not used: %2.").arg(session, why);
    }
    const QString fallback = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
    const QString why = makePrivate(fallback);
    if (why.isEmpty())
        return Found{fallback, notice};
    const QString refused = QStringLiteral("The folder \"%1\" is not used: %2.").arg(fallback, why);
    return Found{{}, notice.isEmpty() ? refused : notice + QLatin1Char(' ') + refused};
}

} // namespace RuntimeFolder
