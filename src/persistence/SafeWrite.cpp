#include "persistence/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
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

Failure failure(Step step, int error)
{
    return Failure{step, qt_error_string(error)};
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

} // namespace

std::optional<Failure> replaceFile(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so the file it names is replaced and the link stays a link.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    if (QFileInfo(target).isDir())
        return failure(Step::Opening, EISDIR);
    const QByteArray nativeTarget = QFile::encodeName(target);

    mode_t mode = 0644;
    struct stat existing {};
    if (::stat(nativeTarget.constData(), &existing) == 0)
        mode = existing.st_mode & 07777;

    QByteArray temporary = nativeTarget + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(Step::Opening, errno);
    const auto giveUp = [&](Step step, int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failure(step, error);
    };
    ::fchmod(fd, mode);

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

} // namespace SafeWrite
