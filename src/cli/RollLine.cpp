#include "cli/RollLine.h"

#include "model/SettingFields.h"

using namespace Qt::StringLiterals;

QString plainLine(const QString& result, const QString& details)
{
    return result + u" ("_s + details + u')';
}

QString jsonString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        const bool paired =
            (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ||
            (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate());
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (u == u'\n') {
            out += u"\\n"_s;
        } else if (u == u'\t') {
            out += u"\\t"_s;
        } else if (u < 0x20 || (c.isSurrogate() && !paired)) {
            out += u"\\u"_s + QString::number(u, 16).rightJustified(4, u'0');
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

QString settingJson(const clsDiceSetting& setting)
{
    QString json = u"{\""_s + QLatin1StringView(SettingFields::LabelKey) + u"\": "_s +
                   jsonString(setting.Label);
    for (const SettingFields::NumberField& field : SettingFields::Numbers)
        json += u", \""_s + QLatin1StringView(field.key) + u"\": "_s +
                QString::number(setting.*field.member);
    return json + u'}';
}

QString jsonLine(const std::optional<QString>& notation, const clsDiceSetting& setting,
                 const QString& result, const QString& details)
{
    return u"{\"notation\": "_s + (notation ? jsonString(*notation) : u"null"_s) +
           u", \"setting\": "_s + settingJson(setting) + u", \"result\": "_s + jsonString(result) +
           u", \"details\": "_s + jsonString(details) + u'}';
}
