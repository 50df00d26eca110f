#include "cli/SettingList.h"

#include "model/SettingFields.h"
#include "model/WholeNumber.h"
#include "notation/NotationText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The number field the key names, whatever its case; nullptr for none (or the label).
const SettingFields::NumberField* numberField(const QString& name)
{
    for (const SettingFields::NumberField& field : SettingFields::Numbers)
        if (name.compare(QLatin1StringView(field.key), Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

// Splits at commas that no backslash escapes, and undoes the escapes.
QStringList entries(const QString& list)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (c == u'\\' && i + 1 < list.size()) {
            parts.back() += list[++i];
        } else if (c == u',') {
            parts.append(QString());
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

QString keyList()
{
    QStringList names{QLatin1StringView(SettingFields::LabelKey)};
    for (const SettingFields::NumberField& field : SettingFields::Numbers)
        names.append(QLatin1StringView(field.key));
    return names.join(u", "_s);
}

} // namespace

SettingListReading readSettingList(const QString& list)
{
    SettingListReading reading;
    clsDiceSetting setting;
    std::optional<QString> label;
    QStringList given;
    for (const QString& entry : entries(list)) {
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0) {
            reading.error = u"\""_s + NotationText::visible(entry, 40) +
                            u"\" is not KEY=VALUE; the keys are "_s + keyList();
            return reading;
        }
        const QString name = entry.first(equals).trimmed();
        const QString value = entry.mid(equals + 1);
        const bool isLabel =
            name.compare(QLatin1StringView(SettingFields::LabelKey), Qt::CaseInsensitive) == 0;
        const SettingFields::NumberField* field = isLabel ? nullptr : numberField(name);
        if (!isLabel && !field) {
            reading.error = u"unknown key \""_s + NotationText::visible(name, 40) +
                            u"\"; the keys are "_s + keyList();
            return reading;
        }
        const QString key = QLatin1StringView(isLabel ? SettingFields::LabelKey : field->key);
        if (given.contains(key)) {
            reading.error = u"the key "_s + key + u" is given twice"_s;
            return reading;
        }
        given.append(key);
        if (isLabel) {
            label = value;
            continue;
        }
        const std::optional<qint16> number = WholeNumber::readInt16(QStringView(value).trimmed());
        if (!number) {
            reading.error = key + u'=' + NotationText::visible(value, 40) +
                            u": the value must be a whole number from -32768 to 32767"_s;
            return reading;
        }
        setting.*field->member = *number;
    }
    if (label) {
        setting.Label = *label;
    } else {
        clsDiceSetting named;
        named.Create(setting.DieSize);
        setting.Label = named.Label;
    }
    reading.setting = setting;
    return reading;
}
