/*
 * Looks up the dice bar's values by section and key through one QSettings object. The section name
 * is escaped before the lookup, so a slash in a page name cannot split the path into deeper
 * groups. A value that is absent or has no text form comes back as the caller's default.
 */
#include "cli/StoreReader.h"

#include <QStandardPaths>
#include <QStringList>

namespace {

// "A/B 5%" becomes "A%2FB 5%25". Because "%" is itself escaped, no page with a name can end up as
// the lone "%" that stands for the empty name.
QString encodeSection(const QString& section)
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
    return encoded.isEmpty() ? QStringLiteral("%") : encoded;
}

} // namespace

StoreReader::StoreReader(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

QString StoreReader::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavix Dice/Tavix Dice.conf");
}

bool StoreReader::readable() const
{
    settings_.value(QStringLiteral("Startup/NumPages")); // the file is read at the first look
    return settings_.status() == QSettings::NoError;
}

QString StoreReader::read(const QString& section, const QString& key,
                          const QString& defaultValue) const
{
    // Only the section is escaped; the key goes in as given.
    const QVariant value = settings_.value(encodeSection(section) + QLatin1Char('/') + key);
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with a comma outside quotes reads as a list of its parts.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    if (!value.canConvert<QString>())
        return defaultValue;
    return value.toString();
}

void StoreReader::write(const QString&, const QString&, const QString&) {}
