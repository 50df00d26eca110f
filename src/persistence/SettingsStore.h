#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// The per-user settings store: sections of keys with text values, held in memory and written to
// where they are kept by save(). Section names may hold any character.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual QString read(const QString& section, const QString& key,
                         const QString& defaultValue) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;

    virtual QStringList sections() const = 0;
    virtual QStringList keys(const QString& section) const = 0;
    virtual void removeKey(const QString& section, const QString& key) = 0;
    // Removes many keys of a section at once.
    virtual void removeKeys(const QString& section, const QStringList& keys)
    {
        for (const QString& key : keys)
            removeKey(section, key);
    }
    // Drops every section not named.
    virtual void retainSections(const QSet<QString>& sections) = 0;

    // A job that writes what the store holds now, runnable on any thread; it returns an empty
    // text when everything landed, or why not. The store itself may change meanwhile.
    using SaveJob = std::function<QString()>;
    virtual SaveJob saveJob() const
    {
        return [] { return QString(); };
    }
    QString save() const { return saveJob()(); }

    // Where the store is kept, for messages.
    virtual QString location() const { return {}; }

    // What start-up found: whether the kept store read without a broken line, and a way to keep
    // a copy of it as it was found before anything replaces it.
    virtual bool readWhole() const { return true; }
    struct Copy {
        QString path;   // the copy, when it was made
        QString reason; // why not, otherwise
    };
    virtual Copy keepCopyAsFound() { return {}; }
    // Why the kept store could not be read at all, if it could not.
    virtual QString readError() const { return {}; }
};
