#include "cli/SettingList.h"

#include "notation/NotationText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

enum class Key {
    Label,
    NumDice,
    DieType,
    DieSize,
    DieParam,
    DieAdder,
    TotalAdder,
    TotalMultiplier,
    SortType
};

struct KeyName {
    QStringView name;
    Key key;
};

constexpr KeyName KeyNames[] = {
    {u"Label", Key::Label},           {u"NumDice", Key::NumDice},
    {u"DieType", Key::DieType},       {u"DieSize", Key::DieSize},
    {u"DieParam", Key::DieParam},     {u"DieAdder", Key::DieAdder},
    {u"TotalAdder", Key::TotalAdder}, {u"TotalMultiplier", Key::TotalMultiplier},
    {u"SortType", Key::SortType},
};

qint16& member(clsDiceSetting& s, Key key)
{
    switch (key) {
    case Key::NumDice: return s.NumDice;
    case Key::DieType: return s.DieType;
    case Key::DieSize: return s.DieSize;
    case Key::DieParam: return s.DieParam;
    case Key::DieAdder: return s.DieAdder;
    case Key::TotalAdder: return s.TotalAdder;
    case Key::TotalMultiplier: return s.TotalMultiplier;
    default: return s.SortType;
    }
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

// An optional sign and digits, within -32768..32767.
std::optional<qint16> int16Of(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype digits = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            ++digits;
        else if (!(i == 0 && (t[i] == u'-' || t[i] == u'+')))
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const short value = t.toShort(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString keyList()
{
    QStringList names;
    for (const KeyName& k : KeyNames)
        names.append(k.name.toString());
    return names.join(u", "_s);
}

} // namespace

SettingListReading readSettingList(const QString& list)
{
    SettingListReading reading;
    clsDiceSetting setting;
    setting.Create(6);
    std::optional<QString> label;
    QList<Key> given;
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
        const KeyName* key = nullptr;
        for (const KeyName& k : KeyNames)
            if (name.compare(k.name, Qt::CaseInsensitive) == 0)
                key = &k;
        if (!key) {
            reading.error = u"unknown key \""_s + NotationText::visible(name, 40) +
                            u"\"; the keys are "_s + keyList();
            return reading;
        }
        if (given.contains(key->key)) {
            reading.error = u"the key "_s + key->name.toString() + u" is given twice"_s;
            return reading;
        }
        given.append(key->key);
        if (key->key == Key::Label) {
            label = value;
            continue;
        }
        const std::optional<qint16> number = int16Of(value);
        if (!number) {
            reading.error = key->name.toString() + u'=' + NotationText::visible(value, 40) +
                            u": the value must be a whole number from -32768 to 32767"_s;
            return reading;
        }
        member(setting, key->key) = *number;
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
