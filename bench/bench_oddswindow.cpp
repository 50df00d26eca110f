// The odds window's first paint once the odds are known: the table, the chart and the texts
// brought up to date and the window drawn, for a small roll and for one of thousands of results;
// the chart alone with its axes and labels for the 2,432 bars of 9999d6; and a change of palette
// with the bar, the dice settings dialog and an odds window open, until each is drawn anew.

#include "BenchMain.h"
#include "BenchPlatform.h"
#include "MakeSetting.h"
#include "TestPalettes.h"
#include "model/DieTypeCode.h"
#include "odds/Odds.h"
#include "ui/dicebar/frmDiceBar.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/odds/OddsChart.h"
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

// The chart alone, its axes and labels included, for the 2,432 results of 9999d6 less 3 a die.
void BM_OddsChart_FirstPaint_9999d6(benchmark::State& state)
{
    const clsDiceSetting setting = makeSetting(DieTypeCode::Total, 9999, 6, 0, -3);
    const OddsDistribution odds = computeOdds(setting);
    RecordingClipboard clipboard;
    frmOdds window(clipboard);
    window.resize(900, 520);
    window.show();
    window.showKnownOdds(setting, odds);
    QApplication::processEvents();
    auto* chart = window.findChild<OddsChart*>(QStringLiteral("chtOdds"));
    for (auto _ : state) {
        chart->setOdds(odds, RollResult::number(5000));
        chart->repaint();
    }
    state.counters["bars"] = double(odds.outcomes.size());
    state.counters["marks"] = double(chart->resultAxisLabels().size());
}

void BM_PaletteChange_AllWindows(benchmark::State& state)
{
    BenchPlatform platform;
    frmDiceBar bar(platform.platform());
    bar.show();
    bar.RollButton(0);
    frmDiceSettings dialog(platform.prompts, &bar);
    dialog.show();
    frmOdds odds(platform.clipboard, &bar);
    const clsDiceSetting setting = makeSetting(DieTypeCode::Total, 3, 6, 0);
    odds.show();
    odds.showKnownOdds(setting, computeOdds(setting));
    QApplication::processEvents();
    const QPalette palettes[] = {TestPalettes::dark(), TestPalettes::light()};
    int next = 0;
    for (auto _ : state) {
        QApplication::setPalette(palettes[next]);
        next = 1 - next;
        QApplication::sendPostedEvents();
        for (QWidget* window : {static_cast<QWidget*>(&bar), static_cast<QWidget*>(&dialog),
                                static_cast<QWidget*>(&odds)})
            window->repaint();
    }
}

} // namespace

BENCHMARK(BM_OddsWindow_FirstPaint_3d6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OddsWindow_FirstPaint_9999d6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OddsChart_FirstPaint_9999d6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteChange_AllWindows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
