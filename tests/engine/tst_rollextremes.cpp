/*
 * Data-driven Qt tests compare the engine's dice rolls with an independent calculation of the same
 * rolls. Each row carries a clsDiceSetting to compareWithReference, where Reference works out the
 * expected texts while PatternDraws supplies and records its draws. Those recorded draws then feed
 * a ScriptedRandomSource, so the reference has to run before the engine. Inside Reference, one
 * method per die type fills shared value, text and sum members, and common helpers sort, list and
 * modify them into the final texts. Exceptions carry the two ways a reference roll can stop early:
 * Refused is an expected outcome, ReferenceFault fails the test.
 */
#include "ExtremeFields.h"
#include "MakeSetting.h"
#include "ScriptedRandomSource.h"
#include "engine/DieTypeRegistry.h"
#include "engine/RandomSource.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "engine/RollRefusal.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"

#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

// Every die type with one field at a time at the ends of the 16-bit range, rolled by the engine
// and by a reference written here from the rules with wide arithmetic, each step checked against
// -32768..32767 on its own. The reference makes its draws from a fixed pattern and records them;
// the engine then rolls the same draws from a script, and both must show the same texts: a
// number where every step fits, the overflow refusal where one does not, never a wrapped value.

Q_DECLARE_METATYPE(clsDiceSetting)

namespace {

// The one place this test calls the engine.
struct RolledTexts {
    QString result;
    QString details;
};

RolledTexts rollTexts(const clsDiceSetting& setting, RandomSource& source)
{
    const RollTexts texts = formatRoll(roll(setting, source));
    return {texts.result, texts.details};
}

// A refusal's texts as the engine words them.
RolledTexts refusalTexts(RefusalKind kind)
{
    RollOutcome refused;
    // The assignment goes through the base reference because refused() yields the RollResult part,
    // while formatRoll is given the whole RollOutcome.
    static_cast<RollResult&>(refused) = RollResult::refused(kind);
    const RollTexts texts = formatRoll(refused);
    return {texts.result, texts.details};
}

// ---- the reference ----

// Where a drawn value lies on its die; a pattern of these is handed out in turn, whatever the
// die's size.
enum class Pick { Top, Bottom, Middle, Second };

const std::vector<Pick>& pattern(int which)
{
    // Static, because PatternDraws holds a reference to the chosen pattern rather than a copy.
    static const std::vector<std::vector<Pick>> patterns{
        {Pick::Top, Pick::Top, Pick::Middle, Pick::Bottom, Pick::Top, Pick::Second},
        {Pick::Bottom, Pick::Bottom, Pick::Second, Pick::Middle, Pick::Top, Pick::Bottom},
        {Pick::Second, Pick::Bottom, Pick::Top, Pick::Middle, Pick::Top, Pick::Top, Pick::Bottom},
    };
    return patterns.at(static_cast<std::size_t>(which));
}

// In the order of the patterns above. oneFieldAtAnEdge_data takes the number of patterns from this
// array, so a new pattern needs a name here to be used.
const char* const PatternNames[] = {"high draws", "low draws", "mixed draws"};

// Thrown when the rules refuse the roll; compareWithReference then expects the engine to give this
// same result text.
struct Refused {
    QString result;
};
// Thrown when the reference itself cannot go on, which is a failure of the test and not an
// expected refusal.
struct ReferenceFault {
    QString why;
};

// Draws by the pattern and keeps what it drew and what was asked for, in the script's terms.
class PatternDraws {
public:
    explicit PatternDraws(const std::vector<Pick>& picks) : picks_(picks) {}

    // A face counts from 1 to n and is requested as "f6" for six sides; zeroBased counts from 0 to
    // n - 1 and is requested as "z6". The two must stay apart, because the request texts are
    // compared with the engine's.
    qint64 face(qint64 n) { return 1 + next(n, QStringLiteral("f%1").arg(n)); }
    qint64 zeroBased(qint64 n) { return next(n, QStringLiteral("z%1").arg(n)); }

    // One entry per draw in both lists, in the order drawn. They stay usable after a refusal,
    // holding the draws made up to that point.
    QList<int> draws;
    QStringList requests;

private:
    qint64 next(qint64 n, const QString& request)
    {
        if (n < 1)
            throw ReferenceFault{QStringLiteral("a draw of %1 faces").arg(n)};
        // Turns a chain that never stops into a test failure instead of a hang.
        if (draws.size() > 200000)
            throw ReferenceFault{QStringLiteral("a roll that does not end")};
        // The number of draws so far picks the place in the pattern, so a six-entry pattern starts
        // again at the seventh draw.
        const Pick pick = picks_[static_cast<std::size_t>(draws.size()) % picks_.size()];
        qint64 zeroBased = 0;
        // With n = 6 the picks are 5, 0, 3 and 1, which as faces are 6, 1, 4 and 2. With n = 1
        // every pick gives 0, so no draw leaves the die.
        switch (pick) {
        case Pick::Top: zeroBased = n - 1; break;
        case Pick::Bottom: zeroBased = 0; break;
        case Pick::Middle: zeroBased = n / 2; break;
        case Pick::Second: zeroBased = std::min<qint64>(1, n - 1); break;
        }
        requests << request;
        // The script holds the number as the roll sees it, so a face is stored one higher than the
        // zero-based value returned here.
        draws << int(request.startsWith(QLatin1Char('f')) ? zeroBased + 1 : zeroBased);
        return zeroBased;
    }

    const std::vector<Pick>& picks_;
};

// Every sum, difference and product of a roll is a 16-bit number.
qint64 c16(qint64 value)
{
    // The value arrives in 64 bits, so an out-of-range step is seen before it could wrap. Callers
    // nest these checks because the order matters: 32767 + 1 - 1 is refused at its first step
    // although the end value would fit.
    if (value < -32768 || value > 32767)
        throw Refused{refusalTexts(RefusalKind::Overflow).result};
    return value;
}

QString plain(qint64 n)
{
    return QString::number(n);
}

QString padded(qint64 n)
{
    // The space stands where a minus sign would, so negative and other values line up in a
    // listing.
    return n >= 0 ? QLatin1Char(' ') + plain(n) : plain(n);
}

void trimmed(QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text = text.mid(begin, end - begin);
}

class Reference {
public:
    // Sizes the tables for dice numbered from 1, leaving slot 0 unused. The clamp keeps a negative
    // or huge dice count from sizing them, since this runs before roll() can refuse the setting.
    Reference(const clsDiceSetting& s, PatternDraws& draws)
        : type(s.DieType), numDice(s.NumDice), size(s.DieSize), param(s.DieParam),
          dieAdder(s.DieAdder), totalAdder(s.TotalAdder), multiplier(s.TotalMultiplier),
          sortType(s.SortType), draws_(draws)
    {
        const qint64 positions = std::clamp<qint64>(numDice, 0, MaxRolledDice);
        value_.assign(static_cast<std::size_t>(positions) + 1, 0);
        text_.resize(static_cast<std::size_t>(positions) + 1);
    }

    RolledTexts roll()
    {
        using namespace DieTypeCode;
        // Must come before the type's own method, which relies on these checks for chains that can
        // end, a face table that fits and a divisor that is not zero.
        refuseWhatCannotBeRolled();
        switch (type) {
        case Total: total(); break;
        case TotalHighest: keeping(2); break;
        case TotalLowest: keeping(1); break;
        case DigitDice: digits(); break;
        case OpenEnded: open(true, true); break;
        case OpenHigh: open(false, true); break;
        case OpenLow: open(true, false); break;
        case CountUnder: threshold(true, false); break;
        case CountOver: threshold(false, false); break;
        case TotalUnder: threshold(true, true); break;
        case TotalOver: threshold(false, true); break;
        case Averaging: averaging(); break;
        case Fudge: fudge(); break;
        case ArsMagica: arsMagica(); break;
        case Champions: champions(); break;
        case Exalted: exalted(); break;
        case WegWild: wegWild(); break;
        case SeriesCount: series(); break;
        case Divided: divided(); break;
        default: throw ReferenceFault{QStringLiteral("no reference for type %1").arg(type)};
        }
        // Listings end in a separator, so "3, 5, " loses its space first and then its comma,
        // leaving "3, 5".
        trimmed(details_);
        if (details_.endsWith(QLatin1Char(',')))
            details_.chop(1);
        return {result_, details_};
    }

private:
    // The refusals the program chose where a roll could not be made at all; each comes before
    // the first draw.
    void refuseWhatCannotBeRolled()
    {
        using namespace DieTypeCode;
        const bool oneDie = type == ArsMagica;
        // The order of these checks decides which refusal shows when several apply. ArsMagica is
        // left out because its method never uses the number of dice.
        if (!oneDie && numDice > MaxRolledDice)
            throw Refused{refusalTexts(RefusalKind::TooManyDice).result};
        // ArsMagica and WegWild draw even when the dice count is zero or less, so their size has
        // to be valid all the same.
        const bool draws = oneDie || type == WegWild || numDice >= 1;
        const QString impossible = refusalTexts(RefusalKind::ImpossibleDie).result;
        const QString endless = refusalTexts(RefusalKind::EndlessRoll).result;
        if (draws && size < 1)
            throw Refused{impossible};
        if (numDice < 1)
            return;
        // A chain goes on while a face is above size - param. With param equal to size that limit
        // is 0, which every face exceeds.
        if ((type == OpenEnded || type == OpenHigh || type == OpenLow) && param >= size)
            throw Refused{endless};
        // The highest value a die can reach is size + dieAdder; if even that does not pass param,
        // the series never stops.
        if (type == SeriesCount && size + dieAdder <= param)
            throw Refused{endless};
        // A size of 100 is the most the table in averaging() is built for. The limit on param
        // grows with the size: a six-sided die allows up to 2.
        if (type == Averaging && (size > 100 || param > std::lround(size / 3.0)))
            throw Refused{impossible};
        // Divisors run from 1 + dieAdder to param + dieAdder. With param 6 and adder -3 that is -2
        // to 3, which includes zero, so the roll is refused whatever would be drawn.
        if (type == Divided && (param < 1 || (1 + dieAdder <= 0 && param + dieAdder >= 0)))
            throw Refused{impossible};
    }

    qint64 dice() const { return std::max<qint64>(numDice, 0); }
    qint64 value(qint64 i) const
    {
        // Positions beyond the rolled dice read as 0. keeping() relies on this when param exceeds
        // the number of dice, and wegWild() when there are no normal dice.
        return i >= 1 && i < qint64(value_.size()) ? value_[std::size_t(i)] : 0;
    }
    qint64 dieWithAdder() { return c16(draws_.face(size) + dieAdder); }
    void set(qint64 i, qint64 v, const QString& text)
    {
        value_[std::size_t(i)] = v;
        text_[std::size_t(i)] = text;
    }

    // The selection sort, step by step.
    void sortRolls(qint64 count, qint64 order)
    {
        // Order 1 sorts upwards, 2 downwards, and other values change nothing. Equal values can
        // carry different texts, so the exact swaps matter: 5a, 5b, 3 sorted upwards becomes 3,
        // 5b, 5a, which a stable sort would not give.
        for (qint64 i = 1; i <= count - 1; ++i) {
            qint64 best = i;
            for (qint64 j = i + 1; j <= count; ++j)
                if ((order == 1 && value(j) < value(best)) ||
                    (order == 2 && value(j) > value(best)))
                    best = j;
            if (best != i) {
                std::swap(value_[std::size_t(i)], value_[std::size_t(best)]);
                std::swap(text_[std::size_t(i)], text_[std::size_t(best)]);
            }
        }
    }
    void listing(qint64 count, const QString& separator)
    {
        for (qint64 i = 1; i <= count; ++i)
            details_ += text_[std::size_t(i)] + separator;
    }
    void commonListing(const QString& separator = QStringLiteral(", "))
    {
        if (sortType != 0)
            sortRolls(dice(), sortType);
        listing(dice(), separator);
    }
    // Multiplies before adding, and each step must fit by itself: a sum of 10 with multiplier 2
    // and adder 1 gives 21.
    qint64 modified(qint64 v) const { return c16(c16(v * multiplier) + totalAdder); }
    void commonResult() { result_ = plain(modified(sum_)); }

    void total()
    {
        for (qint64 i = 1; i <= dice(); ++i) {
            const qint64 v = dieWithAdder();
            set(i, v, padded(v));
            // The sum is checked after each die in rolled order, so a partial sum out of range
            // refuses the roll even if later dice would bring it back.
            sum_ = c16(sum_ + v);
        }
        commonListing();
        commonResult();
    }

    void keeping(qint64 order)
    {
        // Without dice nothing is listed, not even the brackets.
        if (dice() == 0) {
            commonResult();
            return;
        }
        for (qint64 i = 1; i <= dice(); ++i)
            set(i, dieWithAdder(), {});
        // Sorting puts the dice to keep first: order 2 for the highest, order 1 for the lowest.
        // Values 6, 4, 2, 1 with param 2 and order 2 show as "6, 4, [2 1]" and sum to 10.
        sortRolls(dice(), order);
        // A param above the number of dice lists and adds zeros for the missing positions.
        for (qint64 i = 1; i <= param; ++i) {
            details_ += plain(value(i)) + QStringLiteral(", ");
            sum_ = c16(sum_ + value(i));
        }
        trimmed(details_);
        details_ += QStringLiteral(" [");
        // A negative parameter keeps nothing, and drops only the dice that were rolled.
        const qint64 firstDropped = std::max<qint64>(c16(param + 1), 1);
        // Empty when all dice are kept, which leaves "[]". A param of 32767 does not get here,
        // because param + 1 is refused first.
        for (qint64 i = firstDropped; i <= dice(); ++i)
            details_ += plain(value(i)) + QLatin1Char(' ');
        trimmed(details_);
        details_ += QLatin1Char(']');
        commonResult();
    }

    void digits()
    {
        for (qint64 i = 1; i <= dice(); ++i) {
            // Here param shifts the zero-based draw, so size 10 with param 0 gives the digits 0 to
            // 9.
            const qint64 v = c16(c16(draws_.zeroBased(size) + param) + dieAdder);
            set(i, v, padded(v));
        }
        if (sortType != 0)
            sortRolls(dice(), sortType);
        for (qint64 i = 1; i <= dice(); ++i) {
            details_ += text_[std::size_t(i)] + QStringLiteral(", ");
            // The digits are joined rather than summed, in their sorted order: 9, 9, 5 sorted
            // upwards reads "599". Multiplier and total adder play no part, and without dice the
            // result stays empty.
            result_ += plain(value(i));
        }
    }

    void open(bool lowRerolls, bool highRerolls)
    {
        for (qint64 i = 1; i <= dice(); ++i) {
            const qint64 first = draws_.face(size);
            qint64 sum = first;
            QString text = plain(first);
            // Rolls on while the new face is high, whichever direction it counts. With size 20 and
            // param 2, faces 20, 20, 11 give "20+20+11=51"; the die adder comes later and is not
            // in this text.
            const auto chain = [&](qint64 sign) {
                qint64 next = 0;
                do {
                    next = draws_.face(size);
                    text += (sign > 0 ? QLatin1Char('+') : QLatin1Char('-')) + plain(next);
                    sum = c16(sum + sign * next);
                } while (next > c16(size - param));
                text += QLatin1Char('=') + plain(sum);
            };
            // The low test comes first, so a face that is both low and high counts downwards. The
            // limit is worked out only when needed: param -32768 overflows in OpenHigh, but
            // OpenLow never reaches that subtraction.
            if (lowRerolls && first <= param)
                chain(-1);
            else if (highRerolls && first > c16(size - param))
                chain(+1);
            const qint64 v = c16(sum + dieAdder);
            set(i, v, text);
        }
        // Summed only after all dice are drawn and before sorting, so the partial sums follow the
        // rolled order.
        for (qint64 i = 1; i <= dice(); ++i)
            sum_ = c16(sum_ + value(i));
        commonListing();
        commonResult();
    }

    void threshold(bool under, bool addsFace)
    {
        for (qint64 i = 1; i <= dice(); ++i) {
            const qint64 face = draws_.face(size);
            // Under is strict and over includes param, so each face counts for exactly one of the
            // two.
            if (under ? face < param : face >= param) {
                set(i, face, plain(face));
                // The die adder goes in once per counted die and is not shown on the face. Faces
                // 6, 6, 4, 1 counted over 4 with adder 1 give 3 * (1 + 1) = 6, or 16 + 3 = 19 when
                // faces are added.
                sum_ = c16(c16(sum_ + (addsFace ? face : 1)) + dieAdder);
            } else {
                set(i, face, QLatin1Char('[') + plain(face) + QLatin1Char(']'));
            }
        }
        commonListing();
        commonResult();
    }

    void series()
    {
        for (qint64 i = 1; i <= dice(); ++i) {
            qint64 count = 0;
            QString text;
            qint64 v = 0;
            // Counts the draws before the first one above param. With param 3, values 2, 1, 5 are
            // counted as three, then reduced by one for the draw that ended the series, and show
            // as "2 1 5=2".
            do {
                v = dieWithAdder();
                text += plain(v) + QLatin1Char(' ');
                count = c16(count + 1);
            } while (v <= param);
            count = c16(count - 1);
            trimmed(text);
            set(i, count, text + QLatin1Char('=') + plain(count));
            sum_ = c16(sum_ + count);
        }
        commonListing();
        commonResult();
    }

    void averaging()
    {
        // Indexed by face from 1, with room for size 100 and a spare slot at each end.
        std::array<qint64, 102> faces{};
        // Without dice the size has not been checked against 100, so the table must not be filled.
        if (dice() >= 1) {
            for (qint64 j = 1; j <= size; ++j)
                faces[std::size_t(j)] = j;
            qint64 k = 0;
            qint64 cycle = 2;
            // Each round pulls the faces towards the middle. For size 6 the first round starts at
            // lo = 3 and hi = 4 and turns 1 2 3 4 5 6 into 2 3 3 4 4 5.
            for (qint64 round = 0; round < param; ++round) {
                k = k + 1;
                // k runs 1, 2, then 1, 2, 3, then 1, 2, 3, 4 and so on, and sets how many steps
                // outward from the middle the round begins.
                if (k > cycle) {
                    cycle = cycle + 1;
                    k = 1;
                }
                qint64 lo = size % 2 == 1 ? size / 2 + 1 : size / 2;
                qint64 hi = size % 2 == 1 ? lo : size / 2 + 1;
                for (qint64 step = 0; step < k - 1; ++step) {
                    // Skips a run of equal faces, so that one step outward reaches a different
                    // value; the bound stops it near the end of the die.
                    while (faces[std::size_t(lo - 1)] == faces[std::size_t(lo)] && lo > 2)
                        lo = lo - 1;
                    lo = lo - 1;
                    while (faces[std::size_t(hi + 1)] == faces[std::size_t(hi)] && hi < size - 1)
                        hi = hi + 1;
                    hi = hi + 1;
                }
                // Copies inwards in this direction so that each face takes its neighbour's old
                // value; the loop below runs the other way for the same reason.
                for (qint64 j = 1; j <= lo - 1; ++j)
                    faces[std::size_t(j)] = faces[std::size_t(j + 1)];
                for (qint64 j = size; j >= hi + 1; --j)
                    faces[std::size_t(j)] = faces[std::size_t(j - 1)];
            }
        }
        for (qint64 i = 1; i <= dice(); ++i) {
            const qint64 v = c16(faces[std::size_t(draws_.face(size))] + dieAdder);
            set(i, v, padded(v));
            sum_ = c16(sum_ + v);
        }
        commonListing();
        commonResult();
    }

    void fudge()
    {
        for (qint64 i = 1; i <= dice(); ++i) {
            const qint64 face = draws_.face(size);
            // With size 6 and param 2, faces 1 and 2 are minus, 3 and 4 are zero, 5 and 6 are
            // plus. The minus test wins if the ranges overlap.
            if (face <= param) {
                set(i, face, QStringLiteral("-"));
                sum_ = c16(sum_ - 1);
            } else if (face > c16(size - param)) {
                set(i, face, QStringLiteral("+"));
                sum_ = c16(sum_ + 1);
            } else {
                set(i, face, QStringLiteral("0"));
            }
            // Added for every die, blank ones included.
            sum_ = c16(sum_ + dieAdder);
        }
        commonListing(QStringLiteral(" "));
        const qint64 t = modified(sum_);
        result_ = t > 0 ? QLatin1Char('+') + plain(t) : plain(t);
    }

    void divided()
    {
        for (qint64 i = 1; i <= dice(); ++i) {
            const qint64 num = dieWithAdder();
            // The numerator is drawn before the divisor, and the script depends on that order. The
            // die adder goes into both.
            const qint64 den = c16(draws_.face(param) + dieAdder);
            // Rounds halves upwards, also below zero: 7/2 becomes 4 and -5/2 becomes -2.
            const qint64 q = c16(qint64(std::floor(double(num) / double(den) + 0.5)));
            set(i, q, plain(num) + QLatin1Char('/') + plain(den) + QLatin1Char('=') + plain(q));
            sum_ = c16(sum_ + q);
        }
        commonListing();
        commonResult();
    }

    QString arsResult(qint64 v) const { return plain(modified(c16(v + dieAdder))); }

    void arsMagica()
    {
        const qint64 first = draws_.zeroBased(size);
        // Needs a size of at least 2, so the face rolls that follow can always produce something
        // other than 1.
        if (first == 1) {
            details_ = QStringLiteral("1 ");
            qint64 doubling = 2;
            qint64 r = draws_.face(size);
            while (r == 1) {
                // Each further 1 doubles again: 1, 1, 6 multiplies the 6 by 4 and gives 24 before
                // the adders and multiplier.
                doubling = c16(doubling * 2);
                details_ += QStringLiteral("1 ");
                r = draws_.face(size);
            }
            details_ += plain(r);
            result_ = arsResult(c16(r * doubling));
        } else if (first == 0 && param > 0) {
            details_ = QStringLiteral("0 [");
            qint64 botches = 0;
            for (qint64 i = 0; i < param; ++i) {
                const qint64 b = draws_.zeroBased(size);
                details_ += plain(b) + QLatin1Char(' ');
                if (b == 0)
                    botches = c16(botches + 1);
            }
            trimmed(details_);
            details_ += QLatin1Char(']');
            // Zeros among the extra dice decide the result. Botch texts replace the number
            // altogether, so no adder or multiplier touches them.
            if (botches == 0)
                result_ = arsResult(0);
            else if (botches == 1)
                result_ = QStringLiteral("Botch!");
            else
                result_ = QStringLiteral("Botch! (") + plain(botches) + QLatin1Char(')');
        } else if (first == 0 && param == 0) {
            details_ = QStringLiteral("10");
            result_ = arsResult(10);
        } else {
            // Also taken by a first draw of 0 when param is negative, which then counts as plain
            // 0.
            details_ = plain(first);
            result_ = arsResult(first);
        }
    }

    void champions()
    {
        qint64 body = 0;
        qint64 stun = 0;
        for (qint64 i = 1; i <= dice(); ++i) {
            const qint64 v = dieWithAdder();
            set(i, v, padded(v));
            // With param 0 the dice add up to body and stun follows from an extra draw. Otherwise
            // stun is the sum and each die gives 0, 1 or 2 body.
            if (param == 0) {
                body = c16(body + v);
            } else {
                stun = c16(stun + v);
                // Judged on the value with its adder. Size 6, param 1 and adder 1 turn faces 6, 6,
                // 4 into 7, 7, 5: stun 19 and body 2 + 2 + 1 = 5.
                if (v <= param)
                    body = c16(body + 0);
                else if (v <= c16(size - param))
                    body = c16(body + 1);
                else
                    body = c16(body + 2);
            }
        }
        commonListing();
        if (param == 0) {
            // Drawn after all the dice, as a number from 0 to 5. The comma of the last die stays
            // in front of this bracket, because roll() removes one only at the very end.
            const qint64 m = draws_.zeroBased(6);
            stun = c16(m * body);
            details_ += QStringLiteral(" [stun mult ") + plain(m) + QLatin1Char(']');
        }
        result_ = plain(c16(c16(multiplier * body) + totalAdder)) + QStringLiteral(" b, ") +
                  plain(c16(c16(multiplier * stun) + totalAdder)) + QStringLiteral(" s");
    }

    void exalted()
    {
        bool anyOne = false;
        for (qint64 i = 1; i <= dice(); ++i) {
            const qint64 face = draws_.face(size);
            anyOne = anyOne || face == 1;
            if (face >= param) {
                set(i, face, plain(face));
                sum_ = c16(c16(sum_ + 1) + dieAdder);
                // The highest face counts once more: with size 10, param 7 and adder 0, an 8 adds
                // 1 and a 10 adds 2.
                if (face == size)
                    sum_ = c16(sum_ + 1);
            } else {
                set(i, face, QLatin1Char('[') + plain(face) + QLatin1Char(']'));
            }
        }
        commonListing();
        commonResult();
        // Tested on the finished text, so the multiplier and total adder have their say first; a
        // zero without any 1 stays "0".
        if (result_ == QLatin1String("0") && anyOne)
            result_ = QStringLiteral("Fumble!");
    }

    void wegWild()
    {
        // One die of the count is the wild die. A count of zero or less leaves no normal dice, but
        // the wild die is still rolled.
        const qint64 normal = c16(numDice - 1);
        // A one-sided wild die always shows 1, and with param 2 its chain would repeat for ever.
        // Other params are fine, since the test for 1 comes before the test for the top face.
        if (param == 2 && size == 1)
            throw Refused{refusalTexts(RefusalKind::EndlessRoll).result};
        for (qint64 i = 1; i <= normal; ++i) {
            const qint64 v = dieWithAdder();
            set(i, v, padded(v));
            sum_ = c16(sum_ + v);
        }
        if (sortType != 0)
            sortRolls(normal, sortType);
        listing(normal, QStringLiteral(", "));
        // Drawn after the normal dice and never sorted in with them.
        const qint64 w = draws_.face(size);
        qint64 sum = w;
        details_ += QLatin1Char('(') + plain(w);
        const auto chain = [&](qint64 sign) {
            qint64 f = 0;
            // Goes on while the top face appears: 6, 6, 3 on a six-sided die shows "(6+6+3=15)".
            do {
                f = draws_.face(size);
                details_ += (sign > 0 ? QLatin1Char('+') : QLatin1Char('-')) + plain(f);
                sum = c16(sum + sign * f);
            } while (f == size);
            details_ += QLatin1Char('=') + plain(sum);
        };
        if (w == 1) {
            details_ += QLatin1Char('*');
            if (param == 1) {
                details_ += QStringLiteral("- 1 - ");
                qint64 highest = value(1);
                for (qint64 i = 2; i <= normal; ++i)
                    if (value(i) > highest)
                        highest = value(i);
                // Takes away both the wild 1 and the highest normal die. With a highest of 5 the
                // sum is 1 - 1 - 5 = -5, shown as "(1*- 1 - 5=-5)". The highest already includes
                // its die adder.
                sum = c16(c16(sum - 1) - highest);
                details_ += plain(highest) + QLatin1Char('=') + plain(sum);
            } else if (param == 2) {
                chain(-1);
            }
        } else if (w == size) {
            chain(+1);
        }
        // The wild die gets its adder here, once, after any chain.
        sum_ = c16(c16(sum_ + sum) + dieAdder);
        details_ += QLatin1Char(')');
        commonResult();
    }

    // Held in 64 bits so that products and sums are exact until c16 judges them.
    const qint64 type, numDice, size, param, dieAdder, totalAdder, multiplier, sortType;
    PatternDraws& draws_;
    std::vector<qint64> value_;
    std::vector<QString> text_;
    qint64 sum_ = 0;
    QString details_;
    QString result_;
};

// ---- the table ----

// A setting of each type that rolls cleanly, with every field away from the edges.
clsDiceSetting saneSetting(qint16 type)
{
    using namespace DieTypeCode;
    // type, dice, size, param, die adder, total adder, multiplier, sort
    switch (type) {
    case Total: return makeSetting(type, 3, 6, 1, 1, 1, 2, 1);
    case TotalHighest:
    case TotalLowest: return makeSetting(type, 4, 6, 2, 1, 1, 2, 0);
    case DigitDice: return makeSetting(type, 3, 10, 0, 0, 1, 2, 1);
    case OpenEnded:
    case OpenHigh:
    case OpenLow: return makeSetting(type, 3, 20, 2, 1, 1, 2, 1);
    case CountUnder:
    case CountOver:
    case TotalUnder:
    case TotalOver: return makeSetting(type, 4, 6, 4, 1, 1, 2, 1);
    case Averaging: return makeSetting(type, 3, 6, 1, 1, 1, 2, 1);
    case Fudge: return makeSetting(type, 4, 6, 2, 0, 1, 2, 1);
    case ArsMagica: return makeSetting(type, 1, 10, 1, 1, 1, 2, 0);
    case Champions: return makeSetting(type, 3, 6, 1, 1, 1, 2, 1);
    case Exalted: return makeSetting(type, 5, 10, 7, 0, 0, 2, 1);
    case WegWild: return makeSetting(type, 4, 6, 2, 1, 1, 2, 1);
    case SeriesCount: return makeSetting(type, 3, 6, 3, 0, 1, 2, 1);
    case Divided: return makeSetting(type, 3, 20, 6, 0, 1, 2, 1);
    // Zero dice marks a type that has no row here, which everyTypeHasASaneSetting looks for.
    default: return makeSetting(type, 0, 0, 0);
    }
}

// Every number of a setting but DieType, which picks the row's type.
const QList<SettingFields::NumberField>& Fields = numberFieldsButDieType();
// The size is part of the type, so a list of a different length would not compile.
constexpr const qint16 (&Extremes)[7] = SixteenBitExtremes;

bool isRefusal(const QString& result)
{
    return result == refusalTexts(RefusalKind::Overflow).result ||
           result == refusalTexts(RefusalKind::TooManyDice).result ||
           result == refusalTexts(RefusalKind::ImpossibleDie).result ||
           result == refusalTexts(RefusalKind::EndlessRoll).result;
}

// Rolls setting by the reference on the pattern's draws, then by the engine on the same draws.
void compareWithReference(const clsDiceSetting& setting, int patternIndex)
{
    // Declared outside the try block, because the recorded draws are needed after the reference
    // has finished or thrown.
    PatternDraws draws(pattern(patternIndex));
    RolledTexts expected;
    bool refused = false;
    try {
        expected = Reference(setting, draws).roll();
    } catch (const Refused& refusal) {
        expected.result = refusal.result;
        refused = true;
    } catch (const ReferenceFault& fault) {
        // QFAIL and the checks below return only from this function, so callers should do nothing
        // further after it.
        QFAIL(qPrintable(QStringLiteral("the reference cannot roll this: ") + fault.why));
    }

    ScriptedRandomSource source(draws.draws);
    const RolledTexts rolled = rollTexts(setting, source);
    QCOMPARE(rolled.result, expected.result);
    if (!refused) {
        // Guards against an expected text that itself reads like a refusal.
        QVERIFY(!isRefusal(rolled.result));
        QCOMPARE(rolled.details, expected.details);
        // The engine must ask for the same dice in the same order and use up the script. This is
        // checked only for completed rolls.
        QCOMPARE(source.requests(), draws.requests);
        QCOMPARE(source.remaining(), 0);
    } else if (expected.result == refusalTexts(RefusalKind::Overflow).result) {
        QCOMPARE(rolled.details, refusalTexts(RefusalKind::Overflow).details);
    } else if (expected.result == refusalTexts(RefusalKind::TooManyDice).result) {
        QCOMPARE(rolled.details, refusalTexts(RefusalKind::TooManyDice).details);
    } else {
        // The other refusals say why in a text of their own.
        QVERIFY(!rolled.details.isEmpty());
    }
}

} // namespace

// Qt Test fills the rows of a slot from the slot of the same name ending in _data.
class TestRollExtremes : public QObject {
    Q_OBJECT

private slots:
    void everyTypeHasASaneSetting();
    // One field at a time at each extreme, on each pattern of draws.
    void oneFieldAtAnEdge_data();
    void oneFieldAtAnEdge();
    // Every pair of fields at their extremes together, on one pattern.
    void twoFieldsAtEdges_data();
    void twoFieldsAtEdges();
};

// A type added to the registry needs a sane setting here before its extremes are tried.
void TestRollExtremes::everyTypeHasASaneSetting()
{
    for (const DieTypeEntry& entry : DieTypeEntries()) {
        const clsDiceSetting setting = saneSetting(entry.code);
        QVERIFY2(setting.NumDice != 0, entry.listText);
        // Only the reference rolls here. It must succeed on the unchanged setting, or the rows
        // built from it would not show what an extreme field does.
        PatternDraws draws(pattern(0));
        try {
            const RolledTexts texts = Reference(setting, draws).roll();
            QVERIFY2(!isRefusal(texts.result), entry.listText);
        } catch (const Refused&) {
            QFAIL(entry.listText);
        } catch (const ReferenceFault&) {
            QFAIL(entry.listText);
        }
    }
}

void TestRollExtremes::oneFieldAtAnEdge_data()
{
    QTest::addColumn<clsDiceSetting>("setting");
    QTest::addColumn<int>("pattern");
    for (const DieTypeEntry& entry : DieTypeEntries())
        for (const SettingFields::NumberField& field : Fields)
            for (const qint16 value : Extremes)
                for (int p = 0; p < int(std::size(PatternNames)); ++p) {
                    // Starts afresh for each row, so that a single field differs from the sane
                    // setting.
                    clsDiceSetting setting = saneSetting(entry.code);
                    setting.*field.member = value;
                    QTest::addRow("%s %s %d, %s", entry.listText, field.key, value, PatternNames[p])
                        << setting << p;
                }
}

void TestRollExtremes::oneFieldAtAnEdge()
{
    QFETCH(clsDiceSetting, setting);
    QFETCH(int, pattern);
    compareWithReference(setting, pattern);
}

void TestRollExtremes::twoFieldsAtEdges_data()
{
    QTest::addColumn<clsDiceSetting>("setting");
    const int fields = int(Fields.size());
    for (const DieTypeEntry& entry : DieTypeEntries())
        for (int a = 0; a < fields; ++a)
            for (int b = a + 1; b < fields; ++b)
                for (const qint16 first : Extremes)
                    for (const qint16 second : Extremes) {
                        clsDiceSetting setting = saneSetting(entry.code);
                        setting.*Fields.at(a).member = first;
                        setting.*Fields.at(b).member = second;
                        QTest::addRow("%s %s %d %s %d", entry.listText, Fields.at(a).key, first,
                                      Fields.at(b).key, second)
                            << setting;
                    }
}

void TestRollExtremes::twoFieldsAtEdges()
{
    QFETCH(clsDiceSetting, setting);
    // Pattern 2 is the mixed draws, which bring low, middle and high faces into the same roll.
    compareWithReference(setting, 2);
}

// Provides a main function that needs no display. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRollExtremes)
#include "tst_rollextremes.moc"
