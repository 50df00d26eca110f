#include "engine/SystemRandomSource.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"

#include <benchmark/benchmark.h>

// Whole rolls through the program's own random source, result and details included. The 9999
// dice settings keep their totals inside the 16-bit range, so the listing and the sort run
// instead of an early "Overflow!".

namespace {

struct Setting {
    qint16 type;
    qint16 dice;
    qint16 size;
    qint16 param = 0;
    qint16 dieAdder = 0;
    qint16 sort = 0;
};

void rollSetting(benchmark::State& state, Setting wanted)
{
    clsDiceSetting setting;
    setting.DieType = wanted.type;
    setting.NumDice = wanted.dice;
    setting.DieSize = wanted.size;
    setting.DieParam = wanted.param;
    setting.DieAdder = wanted.dieAdder;
    setting.SortType = wanted.sort;
    SystemRandomSource source;
    qint64 refused = 0;
    for (auto _ : state) {
        QString details;
        const QString result = setting.Roll(details, source);
        refused += result.endsWith(QLatin1Char('!'));
        benchmark::DoNotOptimize(result.data());
        benchmark::DoNotOptimize(details.data());
    }
    // A benchmark that measured refusals would measure nothing.
    if (refused != 0)
        state.SkipWithError("the roll was refused");
}

using namespace DieTypeCode;

} // namespace

BENCHMARK_CAPTURE(rollSetting, total_3d6, Setting{Total, 3, 6});
BENCHMARK_CAPTURE(rollSetting, total_9999d6_adder_minus3, Setting{Total, 9999, 6, 0, -3})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, total_9999d6_adder_minus3_descending,
                  Setting{Total, 9999, 6, 0, -3, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, highest_9998_of_9999d6_adder_minus3,
                  Setting{TotalHighest, 9999, 6, 9998, -3})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, open_ended_9999d100_p5_adder_minus50,
                  Setting{OpenEnded, 9999, 100, 5, -50})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, count_over_9999d10_p8, Setting{CountOver, 9999, 10, 8})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, averaging_9999d6_p1_adder_minus3, Setting{Averaging, 9999, 6, 1, -3})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, fudge_9999d6_p2, Setting{Fudge, 9999, 6, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, series_9999d6_p3_ascending, Setting{SeriesCount, 9999, 6, 3, 0, 1})
    ->Unit(benchmark::kMicrosecond);
// Over a d6 the quotients of 9999 d20s add up to about 43600, past the 16-bit range; over a
// d20 they stay near 19000.
BENCHMARK_CAPTURE(rollSetting, divided_9999d20_over_d20_ascending,
                  Setting{Divided, 9999, 20, 20, 0, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, weg_wild_9999d6_adder_minus3, Setting{WegWild, 9999, 6, 0, -3})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
