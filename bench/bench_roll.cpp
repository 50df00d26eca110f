#include "MakeSetting.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "engine/SystemRandomSource.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"

#include <benchmark/benchmark.h>

// Whole rolls through the program's own random source, result and details included. The 9999
// dice settings keep their totals inside the 16-bit range, so the listing and the sort run
// instead of an early "Overflow!". The number-only cases roll as the odds estimate and the
// luck do: the typed outcome, no text.

namespace {

// type, number of dice, die size, parameter, die adder and sort order; totals unmodified.
clsDiceSetting settingOf(int type, int dice, int size, int param = 0, int dieAdder = 0,
                         int sort = 0)
{
    return makeSetting(type, dice, size, param, dieAdder, 0, 1, sort);
}

void rollSetting(benchmark::State& state, const clsDiceSetting& setting)
{
    SystemRandomSource source;
    qint64 refused = 0;
    for (auto _ : state) {
        const RollTexts texts = formatRoll(roll(setting, source));
        refused += texts.result.endsWith(QLatin1Char('!'));
        benchmark::DoNotOptimize(texts.result.data());
        benchmark::DoNotOptimize(texts.details.data());
    }
    // A benchmark that measured refusals would measure nothing.
    if (refused != 0)
        state.SkipWithError("the roll was refused");
}

void rollNumberOnly(benchmark::State& state, const clsDiceSetting& setting)
{
    SystemRandomSource source;
    RollOutcome outcome;
    qint64 refused = 0;
    for (auto _ : state) {
        rollInto(setting, source, outcome);
        refused += outcome.refusal.has_value();
        benchmark::DoNotOptimize(outcome.total);
    }
    if (refused != 0)
        state.SkipWithError("the roll was refused");
}

using namespace DieTypeCode;

} // namespace

BENCHMARK_CAPTURE(rollSetting, total_3d6, settingOf(Total, 3, 6));
BENCHMARK_CAPTURE(rollNumberOnly, total_3d6_number_only, settingOf(Total, 3, 6));
BENCHMARK_CAPTURE(rollNumberOnly, total_4d6_number_only, settingOf(Total, 4, 6));
BENCHMARK_CAPTURE(rollSetting, total_9999d6_adder_minus3, settingOf(Total, 9999, 6, 0, -3))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, total_9999d6_adder_minus3_descending,
                  settingOf(Total, 9999, 6, 0, -3, 2))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, highest_9998_of_9999d6_adder_minus3,
                  settingOf(TotalHighest, 9999, 6, 9998, -3))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, open_ended_9999d100_p5_adder_minus50,
                  settingOf(OpenEnded, 9999, 100, 5, -50))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, count_over_9999d10_p8, settingOf(CountOver, 9999, 10, 8))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, averaging_9999d6_p1_adder_minus3,
                  settingOf(Averaging, 9999, 6, 1, -3))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, fudge_9999d6_p2, settingOf(Fudge, 9999, 6, 2))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, series_9999d6_p3_ascending, settingOf(SeriesCount, 9999, 6, 3, 0, 1))
    ->Unit(benchmark::kMicrosecond);
// Over a d6 the quotients of 9999 d20s add up to about 43600, past the 16-bit range; over a
// d20 they stay near 19000.
BENCHMARK_CAPTURE(rollSetting, divided_9999d20_over_d20_ascending,
                  settingOf(Divided, 9999, 20, 20, 0, 1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rollSetting, weg_wild_9999d6_adder_minus3, settingOf(WegWild, 9999, 6, 0, -3))
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
