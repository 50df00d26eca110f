// The dice bar's roll-to-screen path with a full rolls log: the roll, the labels, the log's
// oldest line dropped and the new one appended and selected, and (when shown) the repaint.

#include "engine/SystemRandomSource.h"
#include "persistence/IniFileStore.h"
#include "platform/Clipboard.h"
#include "platform/HelpViewer.h"
#include "platform/Platform.h"
#include "platform/ProgramPaths.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/SoundDevice.h"
#include "ui/dicebar/frmDiceBar.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Seams that do nothing: the benchmark measures the bar, not a device or a desktop.
class QuietPrompts final : public Prompts {
public:
    PromptAnswer message(const QString&, PromptIcon, PromptButtons, const QString&) override
    {
        return PromptAnswer::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    void beep() override {}
};

class SilentSound final : public SoundDevice {
public:
    void open(const QString&) override {}
    void play() override {}
    void prev() override {}
    void close() override {}
};

class NoClipboard final : public Clipboard {
public:
    void setText(const QString&) override {}
};

class NoShell final : public Shell {
public:
    void open(const QString&) override {}
};

class NoHelp final : public HelpViewer {
public:
    void showContents(const QString&) override {}
};

class BenchPaths final : public ProgramPaths {
public:
    QString programFilePath() const override { return QStringLiteral("/opt/tavix/tavix-dice"); }
    QString dataFile(const QString& name) const override
    {
        return QStringLiteral("/opt/tavix/") + name;
    }
};

struct BenchPlatform {
    QuietPrompts prompts;
    // A store of its own that is never saved: rolls change nothing stored.
    QTemporaryDir folder;
    IniFileStore store{folder.filePath(QStringLiteral("bench.conf"))};
    SilentSound sound;
    NoClipboard clipboard;
    NoShell shell;
    NoHelp help;
    BenchPaths paths;

    Platform platform()
    {
        return {prompts, store, sound, clipboard,
                shell,   help,  paths, SystemRandomSource::instance()};
    }
};

// A shown bar whose log already holds its 1000 lines, so every roll drops one and adds one.
void rollWithFullLog(benchmark::State& state, bool logShown)
{
    BenchPlatform doubles;
    frmDiceBar bar(doubles.platform());
    if (logShown)
        bar.ToggleShowRollsLog();
    bar.show();
    for (int roll = 0; roll < 1000; ++roll)
        bar.RollButton(roll % frmDiceBar::ButtonCount);
    QApplication::processEvents();

    int button = 0;
    for (auto _ : state) {
        bar.RollButton(button);
        // Lets the bar paint what the roll changed, as the window system would.
        QApplication::processEvents();
        button = (button + 1) % frmDiceBar::ButtonCount;
    }
    if (bar.rollsLogLineCount() != 1000)
        state.SkipWithError("the rolls log did not stay at 1000 lines");
    bar.hide();
}

void BM_RollToScreen_FullLogShown(benchmark::State& state)
{
    rollWithFullLog(state, true);
}

void BM_RollToScreen_FullLogHidden(benchmark::State& state)
{
    rollWithFullLog(state, false);
}

} // namespace

BENCHMARK(BM_RollToScreen_FullLogShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RollToScreen_FullLogHidden)->Unit(benchmark::kMicrosecond);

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
