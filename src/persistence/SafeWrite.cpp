#include "persistence/SafeWrite.h"

#include "persistence/FileKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Written with the system calls themselves rather than QSaveFile: QSaveFile loses the system's
// reason on the way ("Unknown error" for a full disk, "not writable" for a read-only one), and
// the user is owed the real one. The technique is the same: a temporary file beside the target,
// every byte written and synced, then renamed over the old file in one step.
namespace SafeWrite {
namespace {

// The temporary file: the target's name, this mark and six letters or digits. The mark is the
// program's own, so that the leftovers of a kill are told from the user's files.
const QString temporaryMark = QStringLiteral(".saving-");
constexpr int randomLength = 6;

Failure failure(Step step, int error)
{
    return Failure{step, qt_error_string(error)};
}

Failure failure(Step step, const QString& reason)
{
    return Failure{step, reason};
}

void syncFolderOf(const QByteArray& nativePath)
{
    const QByteArray folder =
        QFile::encodeName(QFileInfo(QFile::decodeName(nativePath)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Made with the mode 0666 that the kernel narrows by the umask, as any new file is.
int createTemporary(const QByteArray& nativeTarget, QByteArray& temporary)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = nativeTarget + temporaryMark.toLatin1();
        for (int i = 0; i < randomLength; ++i)
            temporary += letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)];
        const int fd =
            ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Why the file in place may not be replaced, if it may not.
std::optional<Failure> refusal(const struct stat& existing)
{
    if (S_ISDIR(existing.st_mode))
        return failure(Step::Opening, EISDIR);
    if (const QString kind = FileKind::notRegular(existing.st_mode); !kind.isEmpty())
        return failure(Step::Opening, kind);
    // A replace gives the name a new file and leaves the other names on the old one; writing
    // over the old file in place instead could leave it half written under every name.
    if (existing.st_nlink > 1)
        return failure(Step::Opening,
                       QStringLiteral("it has %1 hard links, which saving would split apart; "
                                      "keep one name and make the others symbolic links")
                           .arg(qulonglong(existing.st_nlink)));
    return std::nullopt;
}

} // namespace

std::optional<Failure> replaceFile(const QString& path, const QByteArray& bytes)
{
    // Links are followed, so the file they end at is replaced and every link stays a link.
    const FileKind::Followed followed = FileKind::followLinks(path);
    if (!followed.problem.isEmpty())
        return failure(Step::Opening, followed.problem);
    const QByteArray nativeTarget = QFile::encodeName(followed.path);

    std::optional<mode_t> keptMode;
    struct stat existing {};
    if (::lstat(nativeTarget.constData(), &existing) == 0) {
        if (std::optional<Failure> refused = refusal(existing))
            return refused;
        keptMode = existing.st_mode & 07777;
    } else if (errno != ENOENT) {
        return failure(Step::Opening, errno);
    }

    QByteArray temporary;
    const int fd = createTemporary(nativeTarget, temporary);
    if (fd < 0)
        return failure(Step::Opening, errno);
    const auto giveUp = [&](Step step, int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failure(step, error);
    };
    if (keptMode && ::fchmod(fd, *keptMode) != 0)
        return giveUp(Step::Opening, errno);

    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return giveUp(Step::Writing, written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    if (::fsync(fd) != 0)
        return giveUp(Step::Writing, errno);
    struct stat written {};
    if (::fstat(fd, &written) != 0)
        return giveUp(Step::Writing, errno);
    if (written.st_size != bytes.size())
        return giveUp(Step::Writing, EIO);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failure(Step::Closing, error);
    }
    if (::rename(temporary.constData(), nativeTarget.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failure(Step::Closing, error);
    }
    syncFolderOf(nativeTarget);
    return std::nullopt;
}

void removeLeftovers(const QString& path)
{
    const FileKind::Followed followed = FileKind::followLinks(path);
    if (!followed.problem.isEmpty())
        return;
    const QFileInfo target(followed.path);
    const QRegularExpression own(QStringLiteral("^%1%2[A-Za-z0-9]{%3}$")
                                     .arg(QRegularExpression::escape(target.fileName()),
                                          QRegularExpression::escape(temporaryMark),
                                          QString::number(randomLength)));
    const QDir folder = target.absoluteDir();
    // Every name is matched here rather than by a wildcard, which the file's own name may hold.
    const QStringList candidates = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (!own.match(name).hasMatch())
            continue;
        // Only regular files of this user: the program never makes anything else there.
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat info {};
        if (::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlink(native.constData());
    }
}

} // namespace SafeWrite
