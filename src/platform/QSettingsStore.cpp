#include "platform/QSettingsStore.h"

namespace {
const QString applicationName = QStringLiteral("Tavix Dice");

QString keyPath(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QSettingsStore::QSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, applicationName, applicationName)
{
}

QString QSettingsStore::read(const QString& section, const QString& key,
                             const QString& defaultValue) const
{
    const QVariant value = settings_.value(keyPath(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void QSettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    settings_.setValue(keyPath(section, key), value);
}

void QSettingsStore::flush()
{
    settings_.sync();
}
