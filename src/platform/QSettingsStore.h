#pragma once

#include "persistence/SettingsStore.h"

#include <QSettings>

// The program's store: QSettings in its native format under the organization and application
// name "Tavix Dice" (on Linux $XDG_CONFIG_HOME/Tavix Dice/Tavix Dice.conf).
// Section names are page names, which may hold anything; QSettings would split them at "/" and
// "\", so those characters and the escape mark itself are written as %2F, %5C and %25.
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore();
    // A store held in the given INI file.
    explicit QSettingsStore(const QString& iniFile);

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    void write(const QString& section, const QString& key, const QString& value) override;
    void flush() override;

    QString fileName() const { return settings_.fileName(); }

    static QString encodeSection(const QString& section);

private:
    mutable QSettings settings_;
};
