#pragma once

#include "persistence/SettingsStore.h"

#include <QSettings>

// The dice bar's settings store, opened for reading only: tavix-roll never writes it, so a
// running dice bar (which writes the whole store when it closes) is never disturbed.
// Page sections are named as the bar names them: "%", "/" and "\" in a page name are written
// %25, %2F and %5C, and a page with an empty name has the section "%".
class StoreReader final : public SettingsStore {
public:
    explicit StoreReader(const QString& iniFile);

    // $XDG_CONFIG_HOME/Tavix Dice/Tavix Dice.conf, where the dice bar keeps its store.
    static QString defaultPath();

    // False when the file is there but cannot be read or parsed.
    bool readable() const;

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    // Reading only: a write is dropped.
    void write(const QString& section, const QString& key, const QString& value) override;

private:
    mutable QSettings settings_;
};
