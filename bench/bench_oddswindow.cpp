// The odds window's first paint once the odds are known: the table, the chart and the texts
// brought up to date and the window drawn, for a small roll and for one of thousands of results.

#include "BenchMain.h"
#include "BenchPlatform.h"
#include "odds/Odds.h"
#include "ui/odds/frmOdds.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void firstPaint(benchmark::State& state, qint16 numDice, qint16 dieSize)
{
    clsDiceSetting setting;
    setting.Create(dieSize);
    setting.NumDice = numDice;
    setting.DieAdder = numDice > 1000 ? -3 : 0;
    const OddsDistribution odds = computeOdds(setting);
    RecordingClipboard clipboard;
    frmOdds window(clipboard);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.showKnownOdds(setting, odds);
        window.repaint();
    }
    state.counters["results"] = double(odds.outcomes.size());
}

void BM_OddsWindow_FirstPaint_3d6(benchmark::State& state)
{
    firstPaint(state, 3, 6);
}

void BM_OddsWindow_FirstPaint_9999d6(benchmark::State& state)
{
    firstPaint(state, 9999, 6);
}

} // namespace

BENCHMARK(BM_OddsWindow_FirstPaint_3d6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OddsWindow_FirstPaint_9999d6)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
