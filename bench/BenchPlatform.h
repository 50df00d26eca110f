#pragma once

// Seams that do nothing, shared by the benchmarks of the windows: they measure the program, not
// a device or a desktop.

#include "engine/SystemRandomSource.h"
#include "persistence/IniFileStore.h"
#include "platform/Clipboard.h"
#include "platform/HelpViewer.h"
#include "platform/Platform.h"
#include "platform/ProgramPaths.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/SoundDevice.h"

#include <QString>
#include <QTemporaryDir>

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
    bool open(const QString&) override { return true; }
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
    // The program's own store, in a folder of its own.
    QTemporaryDir folder;
    QString storeFile = folder.filePath(QStringLiteral("Tavix Dice.conf"));
    IniFileStore store{storeFile};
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
