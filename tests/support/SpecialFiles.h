#pragma once

#include <QString>
#include <atomic>
#include <thread>

// Files that are not regular files, made in a test's temporary folder: what a user's settings
// file may turn out to be.
namespace SpecialFiles {

bool makeFifo(const QString& path);
// A character device node like /dev/null; making one needs root.
bool makeNullDevice(const QString& path);

// Opens the named pipe for writing, again and again until a reader has it open, and closes it
// at once, so that a reader that wrongly waits on the pipe gets an empty file and the test can
// tell, instead of hanging. Stops when it goes out of scope.
class PipeUnblocker {
public:
    explicit PipeUnblocker(const QString& path);
    ~PipeUnblocker();
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

    // Whether some reader opened the pipe.
    bool readerCame() const { return readerCame_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> readerCame_{false};
    std::thread thread_;
};

} // namespace SpecialFiles
