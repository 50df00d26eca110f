// The settings store: what a save of every change costs the window's thread and what the writing
// thread does, and a large store's read at start and save at exit.

#include "BenchMain.h"
#include "persistence/IniFileStore.h"
#include "persistence/StoreLayout.h"

#include <QCoreApplication>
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

} // namespace

BENCHMARK(BM_SaveOnWindowThread)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOnWritingThread)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAtStart)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAtExit)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
