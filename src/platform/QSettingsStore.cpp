#include "platform/QSettingsStore.h"

#include <QStringList>

namespace {
const QString applicationName = QStringLiteral("Tavix Dice");

QString keyPath(const QString& section, const QString& key)
{
    return QSettingsStore::encodeSection(section) + QLatin1Char('/') + key;
}
} // namespace

QSettingsStore::QSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, applicationName, applicationName)
{
}

QSettingsStore::QSettingsStore(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

QString QSettingsStore::encodeSection(const QString& section)
{
    QString encoded;
    encoded.reserve(section.size());
    for (const QChar c : section) {
        if (c == u'%')
            encoded += QStringLiteral("%25");
        else if (c == u'/')
            encoded += QStringLiteral("%2F");
        else if (c == u'\\')
            encoded += QStringLiteral("%5C");
        else
            encoded += c;
    }
    // An empty name would put the page's keys at the top level; give it a section of its own.
    return encoded.isEmpty() ? QStringLiteral("%") : encoded;
}

QString QSettingsStore::read(const QString& section, const QString& key,
                             const QString& defaultValue) const
{
    const QVariant value = settings_.value(keyPath(section, key));
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with a comma outside quotes reads as a list of its parts.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    if (!value.canConvert<QString>())
        return defaultValue;
    return value.toString();
}

void QSettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    settings_.setValue(keyPath(section, key), value);
}

void QSettingsStore::flush()
{
    settings_.sync();
}
