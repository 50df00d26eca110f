#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The settings store's file in memory: named sections of named text values, both in the order
// they were first written, with lookups that stay fast for stores of many thousand pages.
// Its text form is the INI dialect that QSettings reads and writes, so stores written by either
// read back in the other.
class IniDocument {
public:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> index; // key -> position in entries
    };

    // Null when the key is absent.
    const QString* find(const QString& section, const QString& key) const;
    void set(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    // Drops every section not named, in one pass however many there are.
    void retainSections(const QSet<QString>& names);

    QStringList sectionNames() const;
    QStringList keys(const QString& section) const;
    bool isEmpty() const { return sections_.isEmpty(); }

    QByteArray toText() const;

    struct Parsed;
    // Reads everything that can be read; `complete` says whether the text held nothing broken
    // (a cut last line, a section header without its bracket, a line that is no key and value,
    // a NUL byte).
    static Parsed fromText(const QByteArray& text);

private:
    Section* sectionNamed(const QString& name);
    const Section* sectionNamed(const QString& name) const;

    QList<Section> sections_;
    QHash<QString, qsizetype> sectionIndex_;
};

struct IniDocument::Parsed {
    IniDocument document;
    bool complete = true;
};
