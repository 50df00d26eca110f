#include "BenchMain.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

// tavix-roll's line mode as a chat bot drives it: one process, expressions written into its
// standard input through a pipe and the answers read back from another. Each iteration sends
// a batch of lines and reads every answer; the rate is lines per second, the start included.

namespace {

void answerLines(benchmark::State& state, bool json)
{
    const int count = static_cast<int>(state.range(0));
    const QByteArray input = QByteArray("3d6\n").repeated(count);
    QStringList arguments{QStringLiteral("--lines")};
    if (json)
        arguments.append(QStringLiteral("--json"));
    qint64 answered = 0;
    for (auto _ : state) {
        QProcess roll;
        roll.start(QStringLiteral(TAVIX_ROLL_PROGRAM), arguments);
        if (!roll.waitForStarted()) {
            state.SkipWithError("tavix-roll does not start");
            return;
        }
        roll.write(input);
        roll.closeWriteChannel();
        if (!roll.waitForFinished(-1)) {
            state.SkipWithError("tavix-roll does not end");
            return;
        }
        answered += roll.readAllStandardOutput().count('\n');
    }
    if (answered != state.iterations() * count)
        state.SkipWithError("some line got no answer");
    state.SetItemsProcessed(answered);
}

} // namespace

BENCHMARK_CAPTURE(answerLines, Plain3d6, false)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(answerLines, Json3d6, true)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
