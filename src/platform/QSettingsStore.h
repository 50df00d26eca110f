#pragma once

#include "persistence/SettingsStore.h"

#include <QSettings>

// The program's store: QSettings in its native format under the organization and application
// name "Tavix Dice" (on Linux $XDG_CONFIG_HOME/Tavix Dice/Tavix Dice.conf).
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore();

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    void write(const QString& section, const QString& key, const QString& value) override;
    void flush() override;

    QString fileName() const { return settings_.fileName(); }

private:
    mutable QSettings settings_;
};
