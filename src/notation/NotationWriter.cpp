#include "model/DieTypeCode.h"
#include "model/SettingFields.h"
#include "model/SortOrder.h"
#include "notation/DiceNotation.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

using namespace DieTypeCode;

QString num(qint64 value)
{
    return QString::number(value);
}

QString sizeText(qint16 size)
{
    return size == 100 ? u"%"_s : num(size);
}

// "3d6", "(d%+2)", "4dF", "5d6:4": the dice with their adder, and the parameter when given.
QString dice(const clsDiceSetting& s, std::optional<qint16> param = std::nullopt,
             bool fudgeDie = false)
{
    QString die = u'd' + (fudgeDie ? u"F"_s : sizeText(s.DieSize));
    if (s.DieAdder != 0)
        die = u'(' + die + (s.DieAdder > 0 ? u"+"_s : QString()) + num(s.DieAdder) + u')';
    QString text = (s.NumDice == 1 ? QString() : num(s.NumDice)) + die;
    if (param)
        text += u':' + num(*param);
    return text;
}

// The parameter written after the dice only where it differs from what the reader fills in.
std::optional<qint16> paramUnlessDefault(const clsDiceSetting& s)
{
    if (s.DieParam == defaultDieParam(s.DieType, s.DieSize))
        return std::nullopt;
    return s.DieParam;
}

QStringList openEnded(const clsDiceSetting& s, const QString& word)
{
    const bool standard = s.DieParam == defaultDieParam(s.DieType, s.DieSize);
    QStringList forms{dice(s) + u' ' + word +
                      (standard ? QString() : u'(' + num(s.DieParam) + u')')};
    if (s.DieType == OpenHigh && standard)
        forms.prepend(dice(s) + u'!');
    return forms;
}

// The ways the dice and the die type can be written; each reads back as the same numbers.
// The names of a game's two rolls: parameter 0, parameter 1, and the word after any other
// parameter, which reads as the second roll with that number.
struct GameDieNames {
    QString zero;
    QString one;
    QString paramWord;
};

// A game die's form: its name alone for the one die the game rolls, else followed by the dice.
QStringList gameDieForms(const clsDiceSetting& s, const GameDieNames& names, qint16 gameDieSize)
{
    const QString name =
        s.DieParam == 0   ? names.zero
        : s.DieParam == 1 ? names.one
                          : names.one + u" ("_s + num(s.DieParam) + u' ' + names.paramWord + u')';
    const bool gameDie = s.NumDice == 1 && s.DieSize == gameDieSize && s.DieAdder == 0;
    return {gameDie ? name : name + u' ' + dice(s)};
}

QStringList diceAndTypeForms(const clsDiceSetting& s)
{
    const QString P = num(s.DieParam);
    switch (s.DieType) {
    case Total: return {dice(s, paramUnlessDefault(s))};
    case TotalHighest:
        return {dice(s) + u'k' + (s.DieParam == 1 ? QString() : P), dice(s) + u"kh"_s + P,
                dice(s) + u" highest "_s + P};
    case TotalLowest:
        return {dice(s) + u"kl"_s + (s.DieParam == 1 ? QString() : P), dice(s) + u" lowest "_s + P};
    case DigitDice: return {dice(s, paramUnlessDefault(s)) + u" digit dice"_s};
    case OpenEnded: return openEnded(s, u"open-ended"_s);
    case OpenHigh: return openEnded(s, u"high-open-ended"_s);
    case OpenLow: return openEnded(s, u"low-open-ended"_s);
    case CountUnder: {
        QStringList forms{dice(s) + u'<' + P, dice(s) + u" count under "_s + P};
        if (s.DieParam >= 1)
            forms.append(dice(s) + u"<="_s + num(s.DieParam - 1));
        return forms;
    }
    case CountOver: {
        QStringList forms{dice(s) + u">="_s + P, dice(s) + u" count over "_s + P};
        if (s.DieParam >= 1)
            forms.append(dice(s) + u'>' + num(s.DieParam - 1));
        return forms;
    }
    case TotalUnder: return {dice(s) + u" total under "_s + P};
    case TotalOver: return {dice(s) + u" total over "_s + P};
    case Averaging: return {dice(s, paramUnlessDefault(s)) + u" averaging dice"_s};
    case Fudge: {
        QStringList forms{u"FUDGE "_s + dice(s, paramUnlessDefault(s)) + u" dice"_s,
                          u"FUDGE "_s + dice(s, paramUnlessDefault(s))};
        if (s.DieSize == 6)
            forms.append(dice(s, paramUnlessDefault(s), true));
        return forms;
    }
    case ArsMagica:
        return gameDieForms(s, {u"Ars Magica quality"_s, u"Ars Magica stress"_s, u"botch"_s}, 10);
    case Champions:
        return gameDieForms(s, {u"Champions killing"_s, u"Champions stunning"_s, u"sides"_s}, 6);
    case Exalted: {
        QStringList forms{u"Exalted "_s + dice(s, paramUnlessDefault(s))};
        if (s.DieSize == 10 && s.DieParam == 7 && s.DieAdder == 0)
            forms.prepend(u"Exalted ("_s + num(s.NumDice) + u')');
        return forms;
    }
    case WegWild: {
        const bool named = s.DieParam == 1 || s.DieParam == 2;
        const QString tail = s.DieParam == 1   ? u" (drop)"_s
                             : s.DieParam == 2 ? u" (low)"_s
                                               : QString();
        // Only 0, 1 and 2 have words; any other parameter is written after the dice.
        const bool spelled = named || s.DieParam == 0;
        QStringList forms{u"WEG Wild "_s + (spelled ? dice(s) : dice(s, s.DieParam)) + tail};
        if (s.DieSize == 6 && s.DieAdder == 0 && spelled)
            forms.prepend(u"WEG Wild ("_s + num(s.NumDice) + u')' + tail);
        return forms;
    }
    case SeriesCount: return {dice(s) + u" series under "_s + P};
    case Divided: {
        const QString count = s.NumDice == 1 ? QString() : num(s.NumDice);
        const QString denominator = u"/d"_s + sizeText(s.DieParam);
        if (s.DieAdder == 0)
            return {count + u'd' + sizeText(s.DieSize) + denominator};
        return {count + u"(d"_s + sizeText(s.DieSize) + (s.DieAdder > 0 ? u"+"_s : QString()) +
                num(s.DieAdder) + u')' + denominator};
    }
    default: return {};
    }
}

// Parts are run together, with a blank only where two words would otherwise merge.
void append(QString& text, const QString& part)
{
    if (!text.isEmpty() && !part.isEmpty() && (text.back().isLetter() || part.front().isLetter()))
        text += u' ';
    text += part;
}

QString totalModifiers(const clsDiceSetting& s)
{
    QString text;
    if (s.TotalMultiplier != 1)
        text += u'*' + num(s.TotalMultiplier);
    if (s.TotalAdder != 0)
        text += (s.TotalAdder > 0 ? u"+"_s : QString()) + num(s.TotalAdder);
    return text;
}

QString sortSuffix(const clsDiceSetting& s)
{
    if (s.SortType == defaultSortType(s.DieType))
        return {};
    switch (s.SortType) {
    case SortOrder::None: return u"unsorted"_s;
    case SortOrder::Ascending: return u"sa"_s;
    default: return u"sd"_s;
    }
}

} // namespace

QString notationOf(const clsDiceSetting& setting)
{
    if (setting.NumDice < 0 || setting.DieSize < 0 || setting.DieParam < 0 ||
        setting.SortType < SortOrder::None || setting.SortType > SortOrder::Descending)
        return {};
    QString best;
    for (const QString& form : diceAndTypeForms(setting)) {
        QString text = form;
        append(text, totalModifiers(setting));
        append(text, sortSuffix(setting));
        if (!best.isEmpty() && text.size() >= best.size())
            continue;
        // Every form is read back, so a text is only ever offered when it is exact.
        const NotationReading reading = readNotation(text);
        if (reading.setting && SettingFields::SameNumbers(*reading.setting, setting))
            best = text;
    }
    return best;
}
