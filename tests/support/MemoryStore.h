#pragma once

#include "persistence/SettingsStore.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>

// An in-memory settings store that records every write in order as "section/key=value" and
// counts its saves; a test makes saves fail by giving the reason they fail with.
class MemoryStore final : public SettingsStore {
    // A text as the record of writes holds it: whole up to a length no test compares beyond,
    // else its start and its length, so that writing labels of millions of characters stays
    // cheap in the record.
    static QString recorded(const QString& text)
    {
        constexpr qsizetype whole = 4096;
        if (text.size() <= whole)
            return text;
        return text.left(64) + QStringLiteral("\u2026(%1 characters)").arg(text.size());
    }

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
        writes << recorded(section) + QLatin1Char('/') + key + QLatin1Char('=') + recorded(value);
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
