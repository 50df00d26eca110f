#pragma once

// Seams that do nothing, shared by the benchmarks of the windows: they measure the program, not
// a device or a desktop.

#include "engine/SystemRandomSource.h"
#include "persistence/SettingsStore.h"
#include "platform/Clipboard.h"
#include "platform/HelpViewer.h"
#include "platform/Platform.h"
#include "platform/ProgramPaths.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/SoundDevice.h"

#include <QHash>
#include <QString>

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

// Hashed by section and then by key rather than sorted, so that a store of many pages costs the
// bar's own work and not the store's.
class MemoryStore final : public SettingsStore {
public:
    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override
    {
        const auto found = sections_.constFind(section);
        return found == sections_.cend() ? defaultValue : found->value(key, defaultValue);
    }
    void write(const QString& section, const QString& key, const QString& value) override
    {
        sections_[section].insert(key, value);
    }

private:
    QHash<QString, QHash<QString, QString>> sections_;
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
    MemoryStore store;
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
