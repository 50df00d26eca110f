#pragma once

#include <QString>

// The per-user settings store: sections of keys with text values. The program only reads
// (with a default for an absent key) and writes; it never lists or deletes.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual QString read(const QString& section, const QString& key,
                         const QString& defaultValue) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
    // Makes what was written durable (the program's store writes its file here).
    virtual void flush() {}
};
