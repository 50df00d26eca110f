#include "model/DieTypeCode.h"
#include "notation/DiceNotation.h"
#include "notation/NotationText.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

using namespace DieTypeCode;

constexpr qint64 Int16Min = std::numeric_limits<qint16>::min();
constexpr qint64 Int16Max = std::numeric_limits<qint16>::max();

struct ParseError {
    QString problem;
    qsizetype at; // index into the text
};

// What the text has said so far; a field left empty gets its fill-in at the end.
struct Parsed {
    std::optional<qint16> numDice;
    std::optional<qint16> dieSize;
    std::optional<qint16> dieAdder;
    std::optional<qint16> dieParam;
    std::optional<qint16> dieType;
    std::optional<qint16> multiplier;
    std::optional<qint16> sortType;
    qint64 totalAdder = 0;
    bool hasTotalAdder = false;
};

bool isBlank(QChar c)
{
    return c.isSpace();
}

bool isLetter(QChar c)
{
    return c.isLetter();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A die type word that follows the dice, with the code it selects and how its parameter is
// given. Longer words come before the shorter words they begin with.
enum class ParamForm { None, Required, Optional, InParens, ThresholdPlusOne };
struct Suffix {
    QStringView phrase;
    qint16 dieType;
    ParamForm param;
};
constexpr Suffix Suffixes[] = {
    {u"high-open-ended", OpenHigh, ParamForm::InParens},
    {u"low-open-ended", OpenLow, ParamForm::InParens},
    {u"open-ended", OpenEnded, ParamForm::InParens},
    {u"highest", TotalHighest, ParamForm::Required},
    {u"lowest", TotalLowest, ParamForm::Required},
    {u"kh", TotalHighest, ParamForm::Optional},
    {u"kl", TotalLowest, ParamForm::Optional},
    {u"k", TotalHighest, ParamForm::Optional},
    {u"digit dice", DigitDice, ParamForm::None},
    {u"count under", CountUnder, ParamForm::Required},
    {u"count over", CountOver, ParamForm::Required},
    {u"total under", TotalUnder, ParamForm::Required},
    {u"total over", TotalOver, ParamForm::Required},
    {u"averaging dice", Averaging, ParamForm::None},
    {u"series under", SeriesCount, ParamForm::Required},
    {u"!", OpenHigh, ParamForm::None},
    {u">=", CountOver, ParamForm::Required},
    {u">", CountOver, ParamForm::ThresholdPlusOne},
    {u"<=", CountUnder, ParamForm::ThresholdPlusOne},
    {u"<", CountUnder, ParamForm::Required},
};

// The die type names that stand before the dice.
constexpr QStringView Prefixes[] = {u"fudge", u"ars magica", u"champions", u"exalted", u"weg wild"};

struct SortWord {
    QStringView phrase;
    qint16 sortType;
};
constexpr SortWord SortWords[] = {
    {u"sorted ascending", 1}, {u"sorted descending", 2}, {u"unsorted", 0}, {u"sa", 1}, {u"sd", 2},
};

class Reader {
public:
    explicit Reader(QStringView text) : text_(text) {}

    clsDiceSetting read()
    {
        readDiceAndType();
        readTotalModifiers();
        return finish();
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
    Parsed parsed_;

    [[noreturn]] void fail(const QString& problem, qsizetype at) const
    {
        throw ParseError{problem, at};
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(text_[pos_]))
            ++pos_;
    }

    // The phrase at the current place, letters in any case; a blank in the phrase stands for
    // any number of blanks, and a phrase ending in a letter must not run on into another letter.
    bool matches(QStringView phrase)
    {
        skipBlanks();
        qsizetype at = pos_;
        QChar previous = u' ';
        for (const QChar wanted : phrase) {
            // Blanks may part words and signs (">= 8", "> = 8", "high - open - ended"), never
            // the letters of one word.
            const bool parted = !isLetter(wanted) || !isLetter(previous);
            previous = wanted;
            if (parted) {
                while (at < text_.size() && isBlank(text_[at]))
                    ++at;
                if (wanted == u' ')
                    continue;
            }
            if (at >= text_.size() || text_[at].toCaseFolded() != wanted)
                return false;
            ++at;
        }
        if (isLetter(phrase.back()) && at < text_.size() && isLetter(text_[at]))
            return false;
        pos_ = at;
        return true;
    }

    bool accept(QChar c)
    {
        skipBlanks();
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    void expect(QChar c, const QString& after)
    {
        if (!accept(c))
            fail(u"expected \""_s + c + u"\" "_s + after, pos_);
    }

    // The letters (and inner hyphens) of a word at the current place, for a message.
    QString wordAt(qsizetype at) const
    {
        qsizetype end = at;
        while (end < text_.size() &&
               (isLetter(text_[end]) ||
                (text_[end] == u'-' && end + 1 < text_.size() && isLetter(text_[end + 1]))))
            ++end;
        return text_.sliced(at, end - at).toString();
    }

    // Digits at the current place, read as a number from lowest to highest; anything beyond
    // is refused, never wrapped.
    qint64 number(qint64 lowest, qint64 highest, bool negative, const QString& what)
    {
        skipBlanks();
        const qsizetype start = pos_;
        if (!isDigit(peek()))
            fail(u"expected "_s + what, pos_);
        qint64 magnitude = 0;
        while (isDigit(peek())) {
            magnitude = qMin<qint64>(magnitude * 10 + (peek().unicode() - u'0'), Int16Max + 2);
            ++pos_;
        }
        const qint64 value = negative ? -magnitude : magnitude;
        if (value < lowest || value > highest) {
            const QString digits = NotationText::shortened(text_.sliced(start, pos_ - start), 12);
            fail(u"the number "_s + (negative ? u"-"_s : QString()) + digits + u" is outside "_s +
                     QString::number(lowest) + u".."_s + QString::number(highest),
                 start);
        }
        return value;
    }

    qint16 unsignedNumber(const QString& what)
    {
        return static_cast<qint16>(number(0, Int16Max, false, what));
    }

    // An optional sign, then digits.
    qint16 signedNumber(const QString& what)
    {
        skipBlanks();
        bool negative = false;
        if (peek() == u'-' || peek() == u'+') {
            negative = peek() == u'-';
            ++pos_;
        }
        return static_cast<qint16>(number(Int16Min, Int16Max, negative, what));
    }

    void setDieType(qint16 code, qsizetype at)
    {
        if (parsed_.dieType && *parsed_.dieType != code)
            fail(u"a second die type \""_s +
                     NotationText::visible(text_.sliced(at, pos_ - at), 40) + u'"',
                 at);
        parsed_.dieType = code;
    }

    void setDieParam(qint16 value, qsizetype at)
    {
        if (parsed_.dieParam)
            fail(u"the parameter is given twice"_s, at);
        parsed_.dieParam = value;
    }

    bool startsDice()
    {
        skipBlanks();
        const QChar c = peek();
        return isDigit(c) || c == u'(' || c == u'd' || c == u'D';
    }

    // "(4)" after "Exalted" or "WEG Wild": the number of dice alone.
    bool parenthesisedCount()
    {
        skipBlanks();
        const qsizetype start = pos_;
        if (!accept(u'('))
            return false;
        skipBlanks();
        if (!isDigit(peek())) {
            pos_ = start;
            return false;
        }
        parsed_.numDice = unsignedNumber(u"the number of dice"_s);
        expect(u')', u"after the number of dice"_s);
        return true;
    }

    // "(2 botch)" or "(3 sides)": the parameter with its word.
    bool parenthesisedParam(QStringView word)
    {
        skipBlanks();
        const qsizetype start = pos_;
        if (!accept(u'('))
            return false;
        skipBlanks();
        if (!isDigit(peek())) {
            pos_ = start;
            return false;
        }
        const qsizetype at = pos_;
        const qint16 value = unsignedNumber(u"a number"_s);
        if (!matches(word))
            fail(u"expected \""_s + word.toString() + u"\" after the number"_s, pos_);
        expect(u')', u"after \""_s + word.toString() + u'"');
        setDieParam(value, at);
        return true;
    }

    // "%", "F" or digits after a "d".
    void dieSize(bool allowFudge)
    {
        skipBlanks();
        const qsizetype at = pos_;
        if (accept(u'%')) {
            parsed_.dieSize = 100;
        } else if (allowFudge && (peek() == u'f' || peek() == u'F') &&
                   !(pos_ + 1 < text_.size() && isLetter(text_[pos_ + 1]))) {
            ++pos_;
            parsed_.dieSize = 6;
            setDieType(Fudge, at);
        } else {
            parsed_.dieSize = unsignedNumber(u"a die size after \"d\""_s);
        }
    }

    void expectD(const QString& what)
    {
        skipBlanks();
        if (peek() != u'd' && peek() != u'D')
            fail(u"expected "_s + what, pos_);
        ++pos_;
    }

    // "/d6" of a divided die: the size of the denominator die is the parameter.
    void fraction()
    {
        const qsizetype at = pos_;
        expect(u'/', {});
        expectD(u"\"d\" after \"/\""_s);
        const std::optional<qint16> numerator = parsed_.dieSize;
        dieSize(false);
        const qint16 denominator = *parsed_.dieSize;
        parsed_.dieSize = numerator;
        setDieType(Divided, at);
        setDieParam(denominator, at);
    }

    // "3d6", "d%", "4dF", "3(d6+2)", "(d%-1)", "3(d20/d6)", "d20/d6", "5d6:4".
    void dice()
    {
        skipBlanks();
        const bool hasCount = isDigit(peek());
        if (hasCount)
            parsed_.numDice = unsignedNumber(u"the number of dice"_s);
        skipBlanks();
        if (accept(u'(')) {
            expectD(u"\"d\" after \"(\""_s);
            dieSize(true);
            skipBlanks();
            if (peek() == u'+' || peek() == u'-') {
                const bool negative = peek() == u'-';
                ++pos_;
                parsed_.dieAdder =
                    static_cast<qint16>(number(Int16Min, Int16Max, negative, u"the die adder"_s));
            }
            skipBlanks();
            if (peek() == u'/')
                fraction();
            expect(u')', u"to close the dice"_s);
        } else {
            expectD(hasCount ? u"\"d\" after the number of dice"_s : u"dice such as \"3d6\""_s);
            dieSize(true);
        }
        skipBlanks();
        if (peek() == u'/' && parsed_.dieType != Divided)
            fraction();
        skipBlanks();
        if (peek() == u':') {
            const qsizetype at = pos_;
            ++pos_;
            setDieParam(unsignedNumber(u"the parameter after \":\""_s), at);
        }
    }

    void arsMagica()
    {
        const qsizetype at = pos_;
        if (matches(u"quality")) {
            setDieParam(0, at);
        } else if (matches(u"stress")) {
            if (!parenthesisedParam(u"botch"))
                setDieParam(1, at);
        } else {
            fail(u"expected \"quality\" or \"stress\" after \"Ars Magica\""_s, pos_);
        }
        parsed_.numDice = 1;
        parsed_.dieSize = 10;
        if (startsDice())
            dice();
    }

    void champions()
    {
        const qsizetype at = pos_;
        if (matches(u"killing")) {
            setDieParam(0, at);
        } else if (matches(u"stunning")) {
            if (!parenthesisedParam(u"sides"))
                setDieParam(1, at);
        } else {
            fail(u"expected \"killing\" or \"stunning\" after \"Champions\""_s, pos_);
        }
        parsed_.numDice = 1;
        parsed_.dieSize = 6;
        if (startsDice())
            dice();
    }

    void wegWild()
    {
        if (parenthesisedCount())
            parsed_.dieSize = 6;
        else
            dice();
        skipBlanks();
        const qsizetype at = pos_;
        if (accept(u'(')) {
            if (matches(u"drop"))
                setDieParam(1, at);
            else if (matches(u"low"))
                setDieParam(2, at);
            else
                fail(u"expected \"(drop)\" or \"(low)\""_s, at);
            expect(u')', u"after \"drop\" or \"low\""_s);
        }
    }

    void suffix()
    {
        skipBlanks();
        const qsizetype at = pos_;
        for (const Suffix& s : Suffixes) {
            if (!matches(s.phrase))
                continue;
            setDieType(s.dieType, at);
            const QString after = u"a number after \""_s + s.phrase.toString() + u'"';
            switch (s.param) {
            case ParamForm::None: break;
            case ParamForm::Required: setDieParam(unsignedNumber(after), at); break;
            case ParamForm::Optional:
                skipBlanks();
                if (isDigit(peek()))
                    setDieParam(unsignedNumber(after), at);
                break;
            case ParamForm::InParens:
                skipBlanks();
                if (accept(u'(')) {
                    setDieParam(unsignedNumber(u"a number after \"(\""_s), at);
                    expect(u')', u"after the parameter"_s);
                }
                break;
            case ParamForm::ThresholdPlusOne: {
                // Over 7 is 8 or more, at most 7 is under 8.
                skipBlanks();
                const qsizetype numberAt = pos_;
                const qint16 threshold = unsignedNumber(after);
                if (threshold == Int16Max)
                    fail(u"the number 32767 is outside 0..32766 here"_s, numberAt);
                setDieParam(static_cast<qint16>(threshold + 1), at);
                break;
            }
            }
            return;
        }
    }

    void readDiceAndType()
    {
        const qsizetype at = pos_;
        if (matches(u"fudge")) {
            setDieType(Fudge, at);
            dice();
            matches(u"dice");
        } else if (matches(u"ars magica")) {
            setDieType(ArsMagica, at);
            arsMagica();
        } else if (matches(u"champions")) {
            setDieType(Champions, at);
            champions();
        } else if (matches(u"exalted")) {
            setDieType(Exalted, at);
            if (parenthesisedCount()) {
                parsed_.dieSize = 10;
                setDieParam(7, at);
            } else {
                dice();
            }
        } else if (matches(u"weg wild")) {
            setDieType(WegWild, at);
            wegWild();
        } else {
            dice();
            suffix();
        }
    }

    // A die type word where only total modifiers may stand: say what is wrong with it.
    void refuseMisplacedDieType()
    {
        const qsizetype at = pos_;
        bool suffix = false;
        bool prefix = false;
        for (const Suffix& s : Suffixes)
            suffix = suffix || matches(s.phrase);
        for (const QStringView p : Prefixes)
            prefix = prefix || (!suffix && matches(p));
        if (!suffix && !prefix)
            return;
        const QString word = NotationText::visible(text_.sliced(at, pos_ - at), 40);
        if (parsed_.dieType)
            fail(u"a second die type \""_s + word + u'"', at);
        fail(u"the die type \""_s + word +
                 (prefix ? u"\" must come before the dice"_s
                         : u"\" must come right after the dice"_s),
             at);
    }

    void readTotalModifiers()
    {
        for (;;) {
            skipBlanks();
            if (atEnd())
                return;
            const qsizetype at = pos_;
            const QChar c = peek();
            if (c == u'*') {
                if (parsed_.multiplier)
                    fail(u"a second multiplier"_s, at);
                if (parsed_.hasTotalAdder)
                    fail(u"the multiplier must come before the total adder"_s, at);
                ++pos_;
                parsed_.multiplier = signedNumber(u"a number after \"*\""_s);
                continue;
            }
            if (c == u'+' || c == u'-') {
                ++pos_;
                qint64 value = 0;
                if (c == u'+')
                    value = signedNumber(u"a number after \"+\""_s);
                else
                    value = number(Int16Min, Int16Max, true, u"a number after \"-\""_s);
                parsed_.totalAdder += value;
                parsed_.hasTotalAdder = true;
                if (parsed_.totalAdder < Int16Min || parsed_.totalAdder > Int16Max)
                    fail(u"the total adder leaves -32768..32767"_s, at);
                skipBlanks();
                if (peek() == u'd' || peek() == u'D' || peek() == u'(')
                    fail(u"only one kind of dice can be rolled at a time"_s, at);
                continue;
            }
            bool sorted = false;
            for (const SortWord& s : SortWords) {
                if (!matches(s.phrase))
                    continue;
                if (parsed_.sortType)
                    fail(u"the sort order is given twice"_s, at);
                parsed_.sortType = s.sortType;
                sorted = true;
                break;
            }
            if (sorted)
                continue;
            refuseMisplacedDieType();
            if (isLetter(c))
                fail(u"unknown modifier \""_s + NotationText::visible(wordAt(at), 40) + u'"', at);
            if (isDigit(c))
                fail(u"unexpected number"_s, at);
            const bool pair =
                c.isHighSurrogate() && at + 1 < text_.size() && text_[at + 1].isLowSurrogate();
            fail(u"unexpected \""_s + NotationText::visible(text_.sliced(at, pair ? 2 : 1)) + u'"',
                 at);
        }
    }

    clsDiceSetting finish() const
    {
        clsDiceSetting setting;
        setting.Label = text_.trimmed().toString();
        setting.DieType = parsed_.dieType.value_or(Total);
        setting.DieSize = parsed_.dieSize.value_or(6);
        setting.NumDice = parsed_.numDice.value_or(1);
        setting.DieAdder = parsed_.dieAdder.value_or(0);
        setting.DieParam =
            parsed_.dieParam.value_or(defaultDieParam(setting.DieType, setting.DieSize));
        setting.TotalMultiplier = parsed_.multiplier.value_or(1);
        setting.TotalAdder = static_cast<qint16>(parsed_.totalAdder);
        setting.SortType = parsed_.sortType.value_or(defaultSortType(setting.DieType));
        return setting;
    }
};

} // namespace

qint16 defaultDieParam(qint16 dieType, qint16 dieSize)
{
    switch (dieType) {
    // Digit dice of 10 count from 0, as d% does; others from 1, as the Toon and In Nomine dice.
    case DigitDice: return dieSize == 10 ? 0 : 1;
    // The standard open-ended dice: d% rerolls on five values, every other die on one.
    case OpenEnded:
    case OpenHigh:
    case OpenLow: return dieSize == 100 ? 5 : 1;
    // A third of the faces read -1 and a third +1, as on the FUDGE d6 (2) and the Tavix d20 (7).
    case Fudge: return static_cast<qint16>((2 * qint64{dieSize} + 3) / 6);
    case Exalted: return 7;
    case WegWild: return 0;
    default: return 1;
    }
}

qint16 defaultSortType(qint16 dieType)
{
    switch (dieType) {
    case TotalHighest: return 2;
    case TotalLowest: return 1;
    default: return 0;
    }
}

NotationReading readNotation(QStringView text)
{
    NotationReading reading;
    if (text.trimmed().isEmpty()) {
        reading.error = u"the notation is empty"_s;
        return reading;
    }
    try {
        reading.setting = Reader(text).read();
    } catch (const ParseError& error) {
        reading.position = NotationText::characterNumber(text, error.at);
        reading.error = NotationText::visible(text, 60) + u": "_s + error.problem;
        if (error.at < text.size())
            reading.error += u" at character "_s + QString::number(reading.position);
        else
            reading.error += u" at the end"_s;
    }
    return reading;
}
