// The settings store: what a save of every change costs the window's thread and what the writing
// thread does, how soon a change is in the file, and a large store's read at start and save at
// exit.

#include "BenchMain.h"
#include "persistence/IniFileStore.h"
#include "persistence/StoreLayout.h"
#include "persistence/StoreSaver.h"
#include "persistence/StoreUpdater.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct StoredPages {
    PageCollection pages;
    StoreLayout::ExitState state;

    explicit StoredPages(int count)
    {
        for (int n = 1; n <= count; ++n) {
            auto page = std::make_unique<clsPage>();
            page->Create();
            page->Label = QStringLiteral("Page %1").arg(n);
            pages.append(std::move(page));
        }
        for (int i = 0; i < pages.count(); ++i)
            state.pagesInListOrder.append(&pages.at(i));
        state.currentPage = pages.at(0).Label;
    }
};

// What the window's thread does for a save: the state into the store, and the job handed over.
void BM_SaveOnWindowThread(benchmark::State& state)
{
    QTemporaryDir folder;
    IniFileStore store(folder.filePath(QStringLiteral("store.conf")));
    const StoredPages stored(int(state.range(0)));
    for (auto _ : state) {
        StoreLayout::save(store, stored.state);
        benchmark::DoNotOptimize(store.saveJob());
    }
}

// What the writing thread does: the text made, written, synced and put in place.
void BM_SaveOnWritingThread(benchmark::State& state)
{
    QTemporaryDir folder;
    IniFileStore store(folder.filePath(QStringLiteral("store.conf")));
    const StoredPages stored(int(state.range(0)));
    StoreLayout::save(store, stored.state);
    const SettingsStore::SaveJob job = store.saveJob();
    for (auto _ : state)
        if (!job().isEmpty())
            state.SkipWithError("the save failed");
}

// Start-up's part: the file read and its pages made.
void BM_ReadAtStart(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("store.conf"));
    {
        IniFileStore store(file);
        const StoredPages stored(int(state.range(0)));
        StoreLayout::save(store, stored.state);
        if (!store.save().isEmpty())
            state.SkipWithError("the store could not be written");
    }
    for (auto _ : state) {
        const IniFileStore store(file);
        benchmark::DoNotOptimize(StoreLayout::loadPages(store));
    }
}

// Exit's part: the whole state written and saved at once.
void BM_SaveAtExit(benchmark::State& state)
{
    QTemporaryDir folder;
    IniFileStore store(folder.filePath(QStringLiteral("store.conf")));
    const StoredPages stored(int(state.range(0)));
    for (auto _ : state) {
        StoreLayout::save(store, stored.state);
        if (!store.save().isEmpty())
            state.SkipWithError("the save failed");
    }
}

// A store of many pages as the bar keeps it, in which one button's label changes at a time.
struct ChangingStore {
    QTemporaryDir folder;
    IniFileStore store{folder.filePath(QStringLiteral("store.conf"))};
    StoredPages stored;
    int changes = 0;

    explicit ChangingStore(int count) : stored(count)
    {
        collect();
        store.save();
    }
    void change()
    {
        const int n = changes++;
        clsPage& page = stored.pages.at(n % stored.pages.count());
        page.Button(1 + n % clsPage::ButtonCount).Label = QStringLiteral("Change %1").arg(n);
    }
    // What the bar's keeper does on its own thread before a save.
    void collect() { updater.update(store, stored.state); }

    StoreUpdater updater;
};

// A saved change, the window thread's part: the state into the store and the job handed over.
void BM_SavedChange_WindowThread(benchmark::State& state)
{
    ChangingStore changing(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        changing.change();
        state.ResumeTiming();
        changing.collect();
        benchmark::DoNotOptimize(changing.store.saveJob());
    }
}

// A saved change, the writing thread's part: the file's text made, written and put in place.
void BM_SavedChange_Writer(benchmark::State& state)
{
    ChangingStore changing(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        changing.change();
        changing.collect();
        const SettingsStore::SaveJob job = changing.store.saveJob();
        state.ResumeTiming();
        if (!job().isEmpty())
            state.SkipWithError("the save failed");
    }
}

// From a change to its save in the file, through the saver as the bar runs it.
void BM_SavedChange_InTheFile(benchmark::State& state)
{
    ChangingStore changing(int(state.range(0)));
    StoreSaver saver(changing.store, [&changing] { changing.collect(); });
    QSignalSpy saved(&saver, &StoreSaver::saved);
    for (auto _ : state) {
        state.PauseTiming();
        // Apart from the last save, as a change made by hand would be.
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < StoreSaver::IntervalMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        const qsizetype before = saved.count();
        state.ResumeTiming();
        changing.change();
        saver.schedule();
        while (saved.count() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

// A saved change to a page whose other button has a label of 100 MB: both threads' parts.
void BM_HugeLabel_SavedChange(benchmark::State& state)
{
    ChangingStore changing(1);
    changing.stored.pages.at(0).Button(8).Label =
        QStringLiteral("Fireball, 8d6 ").repeated(100'000'000 / 14);
    changing.collect();
    for (auto _ : state) {
        changing.change();
        changing.collect();
        if (!changing.store.saveJob()().isEmpty())
            state.SkipWithError("the save failed");
    }
}

} // namespace

BENCHMARK(BM_HugeLabel_SavedChange)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SavedChange_WindowThread)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavedChange_Writer)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavedChange_InTheFile)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_SaveOnWindowThread)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOnWritingThread)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAtStart)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAtExit)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
