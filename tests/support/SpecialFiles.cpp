/*
 * Makes file nodes that are not regular files, and runs a thread that keeps a reader of a named
 * pipe from blocking for good.
 */
#include "SpecialFiles.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace SpecialFiles {

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool makeNullDevice(const QString& path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

PipeUnblocker::PipeUnblocker(const QString& path)
{
    // The thread holds its own encoded copy of the path, so the caller's string need not outlive
    // the constructor.
    thread_ = std::thread([this, native = QFile::encodeName(path)] {
        while (!stop_) {
            // Without a reader this fails at once (ENXIO); with one it opens.
            const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                readerCame_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

PipeUnblocker::~PipeUnblocker()
{
    // Set before the join, since the loop ends only on this flag; the join then waits out at most
    // about one sleep.
    stop_ = true;
    thread_.join();
}

} // namespace SpecialFiles
