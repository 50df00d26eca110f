/*
 * Rolls thousands of generated dice settings through roll and formatRoll and checks that each ends
 * as a well-formed result, a refusal with a matching reason, or empty texts for an unknown type.
 * SettingMaker supplies the settings and SeededSource the die faces, each from its own generator
 * with a fixed seed. The test sorts every outcome by die type and result text, hands it to the
 * matching check and counts it. The counts are verified after the loop, so the run also fails if a
 * kind of outcome is missing.
 */
#include "engine/DieTypeRegistry.h"
#include "engine/NumberForms.h"
#include "engine/RandomSource.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <random>

// Any setting at all, as an imported file or a hand-edited store can bring it, rolls to a clear
// result: a number in range, a game text or a refusal with its reason, in bounded time.

namespace {

// Values where the rules change: the ends of the 16-bit range, the dice limit, the averaging
// table, the small dice and parameters.
constexpr qint16 Edges[] = {-32768, -32767, -9999, -100, -3,   -2,    -1,    0,     1,    2,
                            3,      4,      5,     6,    7,    8,     10,    12,    20,   99,
                            100,    101,    1000,  9998, 9999, 10000, 16384, 32766, 32767};

// A fixed-seed generator behind the seam, so a failure reproduces. It refuses a draw of no
// faces, which would name no whole number, and stops a roll that runs away.
class SeededSource final : public RandomSource {
public:
    struct RunawayRoll {};
    // Spread over 9999 dice, the most that the refusal text allows, this leaves about 400 draws a
    // die, so rerolls have ample room before the cap ends the roll.
    static constexpr qint64 MaxDrawsPerRoll = 4'000'000;

    explicit SeededSource(std::uint64_t seed) : generator_(seed) {}

    // Restarts the draw count but not the generator, so the faces run on from one roll to the
    // next. The cap holds per roll only because roll reseeds once for each setting, which the test
    // checks by total at its end. drawOfNoFaces is not cleared here.
    void reseed() override
    {
        ++reseeds;
        draws = 0;
    }
    int face(int n) override { return 1 + draw(n); }
    int zeroBased(int n) override { return draw(n); }

    int reseeds = 0;
    qint64 draws = 0;
    bool drawOfNoFaces = false;

private:
    int draw(int n)
    {
        // uniform_int_distribution needs a lower bound not above its upper one, and n = 0 would
        // ask for 0 to -1. The flag records the request and the roll goes on, so the test can fail
        // with the full setting and result.
        if (n < 1) {
            drawOfNoFaces = true;
            return 0;
        }
        if (++draws > MaxDrawsPerRoll)
            throw RunawayRoll{};
        return std::uniform_int_distribution<int>(0, n - 1)(generator_);
    }

    std::mt19937_64 generator_;
};

// Makes random settings that mix ordinary, borderline and absurd values. Everything comes from one
// generator, so adding, removing or reordering a draw changes the settings after it.
class SettingMaker {
public:
    explicit SettingMaker(std::uint64_t seed) : generator_(seed) {}

    clsDiceSetting make()
    {
        clsDiceSetting s;
        const int pick = below(100);
        const auto types = DieTypeEntries();
        // Of 100 picks, 70 take a registered type, 15 an edge value and 15 any 16-bit value; the
        // last two may still hit a registered code by chance.
        s.DieType = pick < 70 ? types[below(types.size())].code : pick < 85 ? edge() : anyValue();
        s.NumDice = member(12);
        s.DieSize = member(20);
        s.DieParam = member(12);
        s.DieAdder = member(6);
        s.TotalAdder = member(10);
        s.TotalMultiplier = member(3);
        s.SortType = below(100) < 80 ? qint16(below(3)) : anyValue();
        return s;
    }

private:
    // Spread over the whole range, the edges, and the small values most rules act on.
    qint16 member(int small)
    {
        const int pick = below(100);
        if (pick < 30)
            return anyValue();
        if (pick < 60)
            return edge();
        // For small = 12 this draws 0 to 24 and shifts it to -12 to 12, both ends included.
        return static_cast<qint16>(below(2 * small + 1) - small);
    }
    qint16 edge() { return Edges[below(std::size(Edges))]; }
    qint16 anyValue() { return static_cast<qint16>(below(65536) - 32768); }
    int below(std::size_t n)
    {
        return std::uniform_int_distribution<int>(0, int(n) - 1)(generator_);
    }

    std::mt19937_64 generator_;
};

bool isKnownType(qint16 code)
{
    return FindDieTypeEntry(code) != nullptr;
}

// A 16-bit number written in plain form, with an optional "+" in front where the type signs it.
bool isNumberInRange(QStringView text, bool signedPositive = false)
{
    // Only one "+" is taken off, and neither zero nor a minus sign may follow it: "+3" passes,
    // "+0" and "+-3" fail.
    if (signedPositive && text.startsWith(u'+')) {
        text = text.sliced(1);
        if (text == u"0" || text.startsWith(u'-'))
            return false;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt also accepts spellings such as 007; writing the value again and comparing rejects
    // those.
    return ok && value >= -32768 && value <= 32767 && plainForm(value) == text;
}

// Why a die is impossible or a roll endless: the engine's own reasons, numbers aside.
bool isRefusalReason(const QString& result, const QString& details)
{
    static const QRegularExpression overflow(
        QStringLiteral("^The result does not fit between -32768 and 32767\\.$"));
    static const QRegularExpression tooMany(
        QStringLiteral("^At most 9999 dice can be rolled at once\\.$"));
    // The outer group lets the anchors hold for every alternative; without it ^ would bind only
    // the first sentence and $ only the last.
    static const QRegularExpression impossible(QStringLiteral(
        "^(A die needs at least one face, and this one has -?\\d+\\."
        "|An averaging die has at most 100 faces, and this one has \\d+\\."
        "|An averaging die of size \\d+ can replace at most \\d+ extreme values, and the "
        "parameter asks for \\d+\\."
        "|The dividing die needs at least one face, and the parameter gives it -?\\d+\\."
        "|The dividing die can come out 0 \\(from -?\\d+ to -?\\d+ with the die adder\\), and "
        "nothing can be divided by 0\\.)$"));
    static const QRegularExpression endless(QStringLiteral(
        "^(Every roll would be rolled again: the parameter must be smaller than the die size\\."
        "|No roll can end the series: even the highest face plus the die adder is not above the "
        "parameter\\."
        "|A wild die of one face always rolls its top face, so its low-open-ended rerolls would "
        "never stop\\.)$"));
    if (result == u"Overflow!")
        return overflow.match(details).hasMatch();
    if (result == u"Too many dice!")
        return tooMany.match(details).hasMatch();
    if (result == u"Impossible die!")
        return impossible.match(details).hasMatch();
    if (result == u"Endless roll!")
        return endless.match(details).hasMatch();
    return false;
}

bool isRefusal(const QString& result)
{
    return result == u"Overflow!" || result == u"Too many dice!" || result == u"Impossible die!" ||
           result == u"Endless roll!";
}

// The entries of a common listing, one per die.
qsizetype listedDice(const clsDiceSetting& s, const QString& details)
{
    // Entries are counted by their separators: "3, 1, 6" has two, so three dice. An empty text has
    // no separator either but lists no die, hence the early return.
    if (details.isEmpty())
        return 0;
    return details.count(s.DieType == DieTypeCode::Fudge ? u" " : u", ") + 1;
}

// What a roll that was not refused must give, type by type; empty when it is fine.
QString checkOutcome(const clsDiceSetting& s, const QString& result, const QString& details)
{
    using namespace DieTypeCode;
    // A negative number of dice counts as none: for NumDice = -5 a listing compared with dice has
    // to be empty.
    const int dice = std::max<int>(s.NumDice, 0);
    switch (s.DieType) {
    case DigitDice: {
        // The values as listed, read one after the other.
        QString digits;
        if (!details.isEmpty())
            for (QStringView entry : QStringView(details).split(u", "))
                digits += entry.trimmed();
        // For the listing "3, 1, 6" the result must read 316. It is compared as text, since many
        // dice give more digits than a 16-bit number holds.
        if (result != digits || listedDice(s, details) != dice)
            return QStringLiteral("digits do not read the listing");
        return {};
    }
    case Fudge:
        if (!isNumberInRange(result, true) || listedDice(s, details) != dice)
            return QStringLiteral("fudge result or listing");
        return {};
    case ArsMagica: {
        static const QRegularExpression botches(QStringLiteral("^Botch! \\((\\d+)\\)$"));
        const auto match = botches.match(result);
        if (isNumberInRange(result) || result == u"Botch!")
            return {};
        // A count is accepted only from two up to DieParam: with DieParam = 3, "Botch! (2)" and
        // "Botch! (3)" pass, "Botch! (1)" and "Botch! (4)" fail.
        if (match.hasMatch() && match.captured(1).toInt() >= 2 &&
            match.captured(1).toInt() <= s.DieParam)
            return {};
        return QStringLiteral("ars magica result");
    }
    case Champions: {
        static const QRegularExpression bodyStun(QStringLiteral("^(\\S+) b, (\\S+) s$"));
        const auto match = bodyStun.match(result);
        if (!match.hasMatch() || !isNumberInRange(match.capturedView(1)) ||
            !isNumberInRange(match.capturedView(2)))
            return QStringLiteral("champions result");
        return {};
    }
    case Exalted:
        if ((!isNumberInRange(result) && result != u"Fumble!") || listedDice(s, details) != dice)
            return QStringLiteral("exalted result or listing");
        return {};
    case WegWild:
        // The listing must close with a parenthesis even when NumDice is zero or less, so the wild
        // die is expected in every roll that was not refused.
        if (!isNumberInRange(result) || !details.endsWith(u')'))
            return QStringLiteral("weg wild result or wild die");
        return {};
    case TotalHighest:
    case TotalLowest:
        if (!isNumberInRange(result) || (dice > 0 && !details.endsWith(u']')))
            return QStringLiteral("kept dice result or listing");
        return {};
    default:
        if (!isNumberInRange(result) || listedDice(s, details) != dice)
            return QStringLiteral("result or listing");
        return {};
    }
}

QString describe(const clsDiceSetting& s)
{
    return QStringLiteral("type %1, %2 dice of %3, param %4, die adder %5, total adder %6, "
                          "multiplier %7, sort %8")
        .arg(s.DieType)
        .arg(s.NumDice)
        .arg(s.DieSize)
        .arg(s.DieParam)
        .arg(s.DieAdder)
        .arg(s.TotalAdder)
        .arg(s.TotalMultiplier)
        .arg(s.SortType);
}

} // namespace

class TestRollProperty : public QObject {
    Q_OBJECT

private slots:
    void anySettingRollsToAClearResult()
    {
        constexpr int Settings = 12000;
        // The two generators are separate, so the number of faces a roll draws has no effect on
        // the settings that follow.
        SettingMaker maker(20261216);
        SeededSource source(7);
        std::array<int, 4> outcomes{}; // numbers, other texts, refusals, unknown types
        for (int n = 0; n < Settings; ++n) {
            const clsDiceSetting setting = maker.make();
            const clsDiceSetting before = setting;
            QString details = QStringLiteral("stale");
            QString result;
            RollOutcome outcome;
            try {
                outcome = roll(setting, source);
                const RollTexts texts = formatRoll(outcome);
                result = texts.result;
                details = texts.details;
            } catch (const SeededSource::RunawayRoll&) {
                QFAIL(qPrintable(QStringLiteral("runaway roll: ") + describe(setting)));
            }
            const QString where = describe(setting) + QStringLiteral(" -> ") + result +
                                  QStringLiteral(" (") + details.left(200) + QStringLiteral(")");
            QVERIFY2(!source.drawOfNoFaces, qPrintable(where));
            QCOMPARE(setting, before);

            // Unknown types are sorted out first: they must give two empty texts, which the checks
            // for a number would reject.
            if (!isKnownType(setting.DieType)) {
                QVERIFY2(result.isEmpty() && details.isEmpty(), qPrintable(where));
                ++outcomes[3];
            } else if (isRefusal(result)) {
                QVERIFY2(isRefusalReason(result, details), qPrintable(where));
                // A refusal must also show in the outcome itself, with no dice and no total left
                // beside it.
                QVERIFY2(outcome.refusal && outcome.dice.empty() && !outcome.total,
                         qPrintable(where));
                ++outcomes[2];
            } else {
                const QString fault = checkOutcome(setting, result, details);
                QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(": ") + where));
                // Slot 1 takes whatever is no 16-bit number, such as "Fumble!" but also a long run
                // from digit dice like 666666.
                ++outcomes[isNumberInRange(result) ? 0 : 1];
            }
        }
        QCOMPARE(source.reseeds, Settings);
        // The spread reaches every kind of outcome, not only refusals.
        QVERIFY(outcomes[0] > Settings / 10);
        QVERIFY(outcomes[1] > 0);
        QVERIFY(outcomes[2] > Settings / 10);
        QVERIFY(outcomes[3] > 0);
    }
};

QTEST_GUILESS_MAIN(TestRollProperty)
#include "tst_rollproperty.moc"
