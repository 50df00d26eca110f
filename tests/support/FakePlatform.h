#pragma once

#include "ScriptedPrompts.h"
#include "ScriptedRandomSource.h"
#include "engine/SystemRandomSource.h"
#include "persistence/SettingsStore.h"
#include "platform/Clipboard.h"
#include "platform/HelpViewer.h"
#include "platform/Platform.h"
#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "platform/SoundDevice.h"

#include <QMap>
#include <QPair>
#include <QStringList>

// An in-memory settings store that records every write in order as "section/key=value" and
// counts its saves; a test makes saves fail by giving the reason they fail with.
class MemoryStore final : public SettingsStore {
public:
    QMap<QPair<QString, QString>, QString> values;
    QStringList writes;
    QString saveFailure;
    mutable int saves = 0;

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override
    {
        return values.value({section, key}, defaultValue);
    }
    void write(const QString& section, const QString& key, const QString& value) override
    {
        values.insert({section, key}, value);
        writes << section + QLatin1Char('/') + key + QLatin1Char('=') + value;
    }
    QStringList sections() const override
    {
        QStringList names;
        for (auto it = values.keyBegin(); it != values.keyEnd(); ++it)
            if (!names.contains(it->first))
                names << it->first;
        return names;
    }
    QStringList keys(const QString& section) const override
    {
        QStringList names;
        for (auto it = values.keyBegin(); it != values.keyEnd(); ++it)
            if (it->first == section)
                names << it->second;
        return names;
    }
    void removeKey(const QString& section, const QString& key) override
    {
        values.remove({section, key});
    }
    void retainSections(const QSet<QString>& kept) override
    {
        values.removeIf([&kept](auto it) { return !kept.contains(it.key().first); });
    }
    SaveJob saveJob() const override
    {
        ++saves;
        return [failure = saveFailure] { return failure; };
    }
    QString location() const override { return QStringLiteral("/home/player/Tavix Dice.conf"); }

    bool whole = true;
    int copiesKept = 0;
    bool readWhole() const override { return whole; }
    Copy keepCopyAsFound() override
    {
        ++copiesKept;
        return Copy{location() + QStringLiteral(".damaged"), {}};
    }
};

// Records the sound commands in order: "Open <file>", "Play", "Prev", "Close".
class RecordingSound final : public SoundDevice {
public:
    QStringList commands;
    void open(const QString& waveFile) override { commands << QStringLiteral("Open ") + waveFile; }
    void play() override { commands << QStringLiteral("Play"); }
    void prev() override { commands << QStringLiteral("Prev"); }
    void close() override { commands << QStringLiteral("Close"); }
};

class RecordingClipboard final : public Clipboard {
public:
    QStringList texts;
    void setText(const QString& text) override { texts << text; }
};

class RecordingShell final : public Shell {
public:
    QStringList opened;
    bool opens = true;
    bool open(const QString& target) override
    {
        opened << target;
        return opens;
    }
};

class RecordingHelp final : public HelpViewer {
public:
    QStringList shown;
    void showContents(const QString& helpFile) override { shown << helpFile; }
};

class FakePaths final : public ProgramPaths {
public:
    QString folder = QStringLiteral("/opt/tavix");
    QString programFilePath() const override { return folder + QStringLiteral("/tavix-dice"); }
    QString dataFile(const QString& name) const override
    {
        return folder + QLatin1Char('/') + name;
    }
};

// Draws from the program's own source until a test scripts the draws.
class SwitchableRandom final : public RandomSource {
public:
    ScriptedRandomSource scripted;
    bool useScript = false;

    void reseed() override { current().reseed(); }
    int face(int n) override { return current().face(n); }
    int zeroBased(int n) override { return current().zeroBased(n); }

private:
    RandomSource& current()
    {
        return useScript ? static_cast<RandomSource&>(scripted) : SystemRandomSource::instance();
    }
};

// One of each test double, bundled as the Platform the windows take. Rolls draw from the
// program's own source unless a test scripts them through useScriptedRandom().
struct FakePlatform {
    ScriptedPrompts prompts;
    MemoryStore store;
    RecordingSound sound;
    RecordingClipboard clipboard;
    RecordingShell shell;
    RecordingHelp help;
    FakePaths paths;
    SwitchableRandom random;

    // From now on rolls take these draws in order (see ScriptedRandomSource).
    ScriptedRandomSource& useScriptedRandom(QList<int> draws)
    {
        random.scripted.setDraws(std::move(draws));
        random.useScript = true;
        return random.scripted;
    }

    Platform platform()
    {
        return Platform{prompts, store, sound, clipboard, shell, help, paths, random};
    }
};
