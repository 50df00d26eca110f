#include "cli/RollLine.h"

#include "engine/RollFormatter.h"
#include "model/DieTypeCode.h"
#include "model/SettingFields.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

QString kindName(ResultKind kind)
{
    switch (kind) {
    case ResultKind::Nothing: return u"nothing"_s;
    case ResultKind::Number:
    case ResultKind::SignedNumber: return u"number"_s;
    case ResultKind::Digits: return u"digits"_s;
    case ResultKind::BodyAndStun: return u"bodyAndStun"_s;
    case ResultKind::Botch: return u"botch"_s;
    case ResultKind::Fumble: return u"fumble"_s;
    case ResultKind::Refused: return u"refused"_s;
    }
    return {};
}

QString refusalName(RefusalKind kind)
{
    switch (kind) {
    case RefusalKind::Overflow: return u"overflow"_s;
    case RefusalKind::TooManyDice: return u"tooManyDice"_s;
    case RefusalKind::ImpossibleDie: return u"impossibleDie"_s;
    case RefusalKind::EndlessRoll: return u"endlessRoll"_s;
    }
    return {};
}

QString chainName(DieChain chain)
{
    switch (chain) {
    case DieChain::None: return {};
    case DieChain::Adds: return u"adds"_s;
    case DieChain::Subtracts: return u"subtracts"_s;
    case DieChain::Series: return u"series"_s;
    case DieChain::Divisor: return u"divisor"_s;
    case DieChain::Doubling: return u"doubling"_s;
    case DieChain::BotchDice: return u"botchDice"_s;
    case DieChain::RemovesHighest: return u"removesHighest"_s;
    }
    return {};
}

QJsonObject dieObject(const RollOutcome& outcome, const RolledDie& die)
{
    QJsonObject object{{u"face"_s, die.face}, {u"value"_s, die.value}, {u"kept"_s, die.kept}};
    if (die.chain != DieChain::None) {
        object.insert(u"chain"_s, chainName(die.chain));
        QJsonArray draws;
        for (const qint16 draw : outcome.chainOf(die))
            draws.append(draw);
        object.insert(u"draws"_s, draws);
    }
    if (die.wild)
        object.insert(u"wild"_s, true);
    return object;
}

// The members of one JSON object written into out, in the order given.
class JsonMembers {
public:
    explicit JsonMembers(QString& out) : out_(out) {}

    void key(QAnyStringView name)
    {
        out_ += first_ ? u'{' : u',';
        first_ = false;
        out_ += u'"';
        out_ += name.toString();
        out_ += u"\":"_s;
    }
    void string(QAnyStringView name, const QString& text)
    {
        key(name);
        out_ += jsonString(text);
    }
    void number(QAnyStringView name, int value)
    {
        key(name);
        out_ += QString::number(value);
    }
    void boolean(QAnyStringView name, bool value)
    {
        key(name);
        out_ += value ? u"true"_s : u"false"_s;
    }
    void null(QAnyStringView name)
    {
        key(name);
        out_ += u"null"_s;
    }
    void end()
    {
        if (first_)
            out_ += u'{';
        out_ += u'}';
    }

private:
    QString& out_;
    bool first_ = true;
};

} // namespace

QJsonObject outcomeObject(const RollOutcome& outcome)
{
    QJsonObject object;
    object.insert(u"kind"_s, kindName(outcome.kind));
    object.insert(u"total"_s,
                  outcome.total ? QJsonValue(int(*outcome.total)) : QJsonValue(QJsonValue::Null));
    object.insert(u"refusal"_s, outcome.refusal ? QJsonValue(refusalName(*outcome.refusal))
                                                : QJsonValue(QJsonValue::Null));
    QJsonArray dice;
    for (const RolledDie& die : outcome.dice)
        dice.append(dieObject(outcome, die));
    object.insert(u"dice"_s, dice);
    if (outcome.refusal)
        return object;
    switch (outcome.dieType) {
    case DieTypeCode::Champions:
        object.insert(u"body"_s, outcome.body);
        object.insert(u"stun"_s, outcome.stun);
        object.insert(u"stunMultiplier"_s, outcome.stunMultiplier
                                               ? QJsonValue(int(*outcome.stunMultiplier))
                                               : QJsonValue(QJsonValue::Null));
        break;
    case DieTypeCode::Exalted:
        object.insert(u"successes"_s, outcome.successes);
        object.insert(u"fumble"_s, outcome.kind == ResultKind::Fumble);
        break;
    case DieTypeCode::ArsMagica: object.insert(u"botches"_s, outcome.botches); break;
    case DieTypeCode::DigitDice: {
        QJsonArray digits;
        for (const qint16 digit : outcome.digits)
            digits.append(digit);
        object.insert(u"digits"_s, digits);
        break;
    }
    default: break;
    }
    return object;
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

QJsonObject settingObject(const clsDiceSetting& setting)
{
    QJsonObject object{{QLatin1StringView(SettingFields::LabelKey), setting.Label}};
    for (const SettingFields::NumberField& field : SettingFields::Numbers)
        object.insert(QLatin1StringView(field.key), setting.*field.member);
    return object;
}

QString jsonLine(const std::optional<QString>& notation, const clsDiceSetting& setting,
                 const RollOutcome& outcome)
{
    // Written directly rather than through QJsonObject: a bot's line mode answers each line
    // with one of these, and building a document for each costs many times the roll.
    const RollTexts texts = formatRoll(outcome);
    QString out;
    out.reserve(320 + 64 * static_cast<qsizetype>(outcome.dice.size()) + texts.details.size());
    JsonMembers o(out);
    o.string(u"kind", kindName(outcome.kind));
    if (outcome.total)
        o.number(u"total", *outcome.total);
    else
        o.null(u"total");
    if (outcome.refusal)
        o.string(u"refusal", refusalName(*outcome.refusal));
    else
        o.null(u"refusal");
    o.string(u"result", texts.result);
    o.string(u"details", texts.details);
    if (notation)
        o.string(u"notation", *notation);
    else
        o.null(u"notation");
    o.key(u"setting");
    {
        JsonMembers s(out);
        s.string(QLatin1StringView(SettingFields::LabelKey), setting.Label);
        for (const SettingFields::NumberField& field : SettingFields::Numbers)
            s.number(QLatin1StringView(field.key), setting.*field.member);
        s.end();
    }
    o.key(u"dice");
    out += u'[';
    for (const RolledDie& die : outcome.dice) {
        if (out.back() != u'[')
            out += u',';
        JsonMembers d(out);
        d.number(u"face", die.face);
        d.number(u"value", die.value);
        d.boolean(u"kept", die.kept);
        if (die.chain != DieChain::None) {
            d.string(u"chain", chainName(die.chain));
            d.key(u"draws");
            out += u'[';
            bool first = true;
            for (const qint16 draw : outcome.chainOf(die)) {
                if (!first)
                    out += u',';
                first = false;
                out += QString::number(draw);
            }
            out += u']';
        }
        if (die.wild)
            d.boolean(u"wild", true);
        d.end();
    }
    out += u']';
    if (!outcome.refusal) {
        switch (outcome.dieType) {
        case DieTypeCode::Champions:
            o.number(u"body", outcome.body);
            o.number(u"stun", outcome.stun);
            if (outcome.stunMultiplier)
                o.number(u"stunMultiplier", *outcome.stunMultiplier);
            else
                o.null(u"stunMultiplier");
            break;
        case DieTypeCode::Exalted:
            o.number(u"successes", outcome.successes);
            o.boolean(u"fumble", outcome.kind == ResultKind::Fumble);
            break;
        case DieTypeCode::ArsMagica: o.number(u"botches", outcome.botches); break;
        case DieTypeCode::DigitDice: {
            o.key(u"digits");
            out += u'[';
            bool first = true;
            for (const qint16 digit : outcome.digits) {
                if (!first)
                    out += u',';
                first = false;
                out += QString::number(digit);
            }
            out += u']';
            break;
        }
        default: break;
        }
    }
    o.end();
    return out;
}

QString expressionJsonLine(QStringView text, const RollExpression& expression,
                           const ExpressionOutcome& outcome)
{
    QJsonObject object;
    object.insert(u"kind"_s, kindName(outcome.result.kind));
    object.insert(u"total"_s, outcome.result.total ? QJsonValue(int(*outcome.result.total))
                                                   : QJsonValue(QJsonValue::Null));
    object.insert(u"refusal"_s, outcome.result.refusal
                                    ? QJsonValue(refusalName(*outcome.result.refusal))
                                    : QJsonValue(QJsonValue::Null));
    object.insert(u"notation"_s, expression.notation);
    object.insert(u"label"_s,
                  expression.label.isEmpty() ? QJsonValue(QJsonValue::Null) : expression.label);
    QJsonArray groups;
    qint64 adder = 0;
    std::size_t rolled = 0;
    for (const ExpressionTerm& term : expression.terms) {
        if (const qint32* constant = term.constant()) {
            adder += qint64{term.sign} * *constant;
            continue;
        }
        // A refused group ends the roll, so the groups after it have no outcome.
        if (rolled >= outcome.groups.size())
            break;
        const RollOutcome& group = outcome.groups[rolled++];
        QJsonObject entry = outcomeObject(group);
        entry.insert(u"sign"_s, term.sign);
        entry.insert(u"notation"_s, text.sliced(term.at, term.length).toString());
        entry.insert(u"setting"_s, settingObject(*term.dice()));
        const RollTexts texts = formatRoll(group);
        entry.insert(u"result"_s, texts.result);
        entry.insert(u"details"_s, texts.details);
        groups.append(entry);
    }
    object.insert(u"groups"_s, groups);
    object.insert(u"adder"_s, static_cast<qint64>(adder));
    object.insert(u"result"_s, outcome.texts.result);
    object.insert(u"details"_s, outcome.texts.details);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString errorJsonLine(const QString& message, qsizetype position)
{
    const QJsonObject object{{u"error"_s, message}, {u"position"_s, static_cast<qint64>(position)}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
