// Start-up and exit of the dice bar with a store of 10,000 pages: reading the pages, filling the
// page list and showing the first window; and the exit that writes them all back.

#include "BenchPlatform.h"
#include "persistence/StoreLayout.h"
#include "ui/dicebar/frmDiceBar.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int PageCount = 10000;

// Every page as the bar writes it at exit: eight buttons of nine keys each, and its entry in
// the page list.
void storeManyPages(SettingsStore& store)
{
    PageCollection pages;
    StoreLayout::ExitState state;
    for (int n = 1; n <= PageCount; ++n) {
        auto page = std::make_unique<clsPage>();
        page->Create();
        page->Label = QStringLiteral("Campaign page %1").arg(n);
        state.pagesInListOrder.append(page.get());
        pages.append(std::move(page));
    }
    state.currentPage = pages.at(PageCount / 2).Label;
    StoreLayout::save(store, state);
}

void BM_StartUp_TenThousandPages(benchmark::State& state)
{
    BenchPlatform doubles;
    storeManyPages(doubles.store);
    for (auto _ : state) {
        auto bar = std::make_unique<frmDiceBar>(doubles.platform());
        bar->show();
        // The first paint of the shown window.
        QApplication::processEvents();
        state.PauseTiming();
        if (bar->ptrPages.count() != PageCount)
            state.SkipWithError("the pages were not all read");
        bar.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ExitSave_TenThousandPages(benchmark::State& state)
{
    BenchPlatform doubles;
    storeManyPages(doubles.store);
    for (auto _ : state) {
        state.PauseTiming();
        auto bar = std::make_unique<frmDiceBar>(doubles.platform());
        bar->show();
        QApplication::processEvents();
        state.ResumeTiming();

        bar->close();

        state.PauseTiming();
        bar.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_StartUp_TenThousandPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExitSave_TenThousandPages)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A window system is needed for the widgets, not for the figures.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
