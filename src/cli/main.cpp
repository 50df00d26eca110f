#include "cli/RollProgram.h"
#include "persistence/IniFileStore.h"

#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void write(std::FILE* stream, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

} // namespace

// No QCoreApplication: tavix-roll needs no event loop, and starting one would only slow down
// every call from a script.
int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const int status = runRollProgram(
        arguments, [](QStringView text) { write(stdout, text); },
        [](QStringView text) { write(stderr, text); }, IniFileStore::defaultFilePath());
    // A full disk or a closed pipe loses rolls; say so rather than end as if all were printed.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
        std::fprintf(stderr, "tavix-roll: cannot write the rolls: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}
