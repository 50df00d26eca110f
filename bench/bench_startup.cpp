// Start-up and exit of the dice bar with a store of 10,000 pages: reading the pages, filling the
// page list and showing the first window; the exit that writes them all back; and the export
// and import of the same pages through the settings file.

#include "BenchMain.h"
#include "BenchPlatform.h"
#include "persistence/StoreLayout.h"
#include "ui/dicebar/frmDiceBar.h"

#include <QApplication>
#include <QTemporaryDir>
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
    store.save();
}

void BM_StartUp_TenThousandPages(benchmark::State& state)
{
    BenchPlatform doubles;
    storeManyPages(doubles.store);
    for (auto _ : state) {
        // Start-up reads the file.
        doubles.store = IniFileStore(doubles.storeFile);
        auto bar = std::make_unique<frmDiceBar>(doubles.platform());
        bar->show();
        // The first paint of the shown window.
        QApplication::processEvents();
        state.PauseTiming();
        if (bar->pages().count() != PageCount)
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

// Answers every question with Yes and every file dialog with one path.
class FilePrompts final : public Prompts {
public:
    explicit FilePrompts(QString path) : path_(std::move(path)) {}
    PromptAnswer message(const QString&, PromptIcon, PromptButtons buttons, const QString&) override
    {
        ++messages;
        return buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return path_; }
    QString openFileName(const FileDialogRequest&) override { return path_; }
    void beep() override {}

    int messages = 0;

private:
    QString path_;
};

// A bar started from the store of many pages, whose file commands use path.
struct FileBar {
    BenchPlatform doubles;
    FilePrompts prompts;
    std::unique_ptr<frmDiceBar> bar;

    explicit FileBar(const QString& path) : prompts(path)
    {
        storeManyPages(doubles.store);
        const Platform faked = doubles.platform();
        bar = std::make_unique<frmDiceBar>(Platform{prompts, faked.store, faked.sound,
                                                    faked.clipboard, faked.shell, faked.help,
                                                    faked.paths, faked.random});
        bar->show();
        QApplication::processEvents();
    }
};

void BM_ExportSettings_TenThousandPages(benchmark::State& state)
{
    const QTemporaryDir folder;
    FileBar file(folder.filePath(QStringLiteral("pages.tavix")));
    for (auto _ : state)
        file.bar->ExportSettings();
    if (file.prompts.messages != 0)
        state.SkipWithError("the export failed");
}

void BM_ImportSettings_TenThousandPages(benchmark::State& state)
{
    const QTemporaryDir folder;
    FileBar file(folder.filePath(QStringLiteral("pages.tavix")));
    file.bar->ExportSettings();
    for (auto _ : state) {
        file.bar->ImportSettings();
        // The refilled page list shown.
        QApplication::processEvents();
    }
    // One question (import over the current settings?) per import, and no error.
    if (file.prompts.messages != static_cast<int>(state.iterations()) ||
        file.bar->pages().count() != PageCount)
        state.SkipWithError("the import failed");
}

} // namespace

BENCHMARK(BM_ExportSettings_TenThousandPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSettings_TenThousandPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_TenThousandPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExitSave_TenThousandPages)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
