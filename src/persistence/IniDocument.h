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
        // Keys are mostly read and written in the order they stand, so the one after the last
        // found is tried first, and the index (key -> position) is only made when that misses.
        mutable QHash<QString, qsizetype> index;
        mutable bool indexed = false;
        mutable qsizetype next = 0;

        qsizetype positionOf(const QString& key) const;
        void append(const QString& key, const QString& value);
    };

    // Null when the key is absent.
    const QString* find(const QString& section, const QString& key) const;
    void set(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    // Removes the keys named, in one pass however many there are.
    void removeKeys(const QString& section, const QSet<QString>& keys);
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
    static Parsed fromText(const QByteArray& bytes);

private:
    qsizetype sectionPosition(const QString& name) const;
    Section* sectionNamed(const QString& name);
    Section& sectionFor(const QString& name); // made, last, when it is not there
    const Section* sectionNamed(const QString& name) const;

    QList<Section> sections_;
    QHash<QString, qsizetype> sectionIndex_;
    mutable qsizetype lastSection_ = -1; // the section used last, tried before the index
};

struct IniDocument::Parsed {
    IniDocument document;
    bool complete = true;
};
