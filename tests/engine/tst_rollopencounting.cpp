/*
 * Data-driven Qt tests of dice that roll on from an extreme face, dice counted or totalled against
 * a threshold, and series that run until a roll passes the parameter. Each row supplies a setting
 * and scripted draws, then states the expected texts and the exact draws requested, which proves
 * where a chain stops. Settings that could not end have empty draw and request lists, since they
 * must be refused before rolling. The other limit is the 16-bit range, where a growing chain,
 * count or total ends in an overflow.
 */
#include "RollTable.h"
#include "model/DieTypeCode.h"

#include <QTest>

using namespace Qt::StringLiterals;

using RollTable::addRow;
using RollTable::Dice;
using RollTable::repeated;

namespace {

const QString OverflowDetails = QStringLiteral("The result does not fit between -32768 and 32767.");
// Expected when the parameter is at least the die size, as the whole die then lies in the range
// that rolls again.
const QString EndlessChain = QStringLiteral(
    "Every roll would be rolled again: the parameter must be smaller than the die size.");
// Expected when the die size plus the die adder is not above the parameter, so that even the best
// roll continues the series.
const QString EndlessSeries = QStringLiteral(
    "No roll can end the series: even the highest face plus the die adder is not above the "
    "parameter.");

constexpr int OpenEnded = DieTypeCode::OpenEnded;
constexpr int OpenHigh = DieTypeCode::OpenHigh;
constexpr int OpenLow = DieTypeCode::OpenLow;
constexpr int CountUnder = DieTypeCode::CountUnder;
constexpr int CountOver = DieTypeCode::CountOver;
constexpr int TotalUnder = DieTypeCode::TotalUnder;
constexpr int TotalOver = DieTypeCode::TotalOver;
constexpr int Series = DieTypeCode::SeriesCount;

} // namespace

class TestRollOpenCounting : public QObject {
    Q_OBJECT

private slots:
    void rolls_data()
    {
        RollTable::addColumns();
        // Two chains of three rolls each, so the d100 is requested six times.
        const QString d100x6 = repeated(QStringLiteral("f100"), 6);

        // The worked examples.
        addRow("open-ended 2d100", {OpenEnded, 2, 100, 5}, {98, 97, 12, 3, 99, 50},
               u"98+97+12=207, 3-99-50=-146"_s, u"61"_s, d100x6, u"98(97,12)=207 3(99,50)=-146"_s);
        // The adder counts once per chain, not per roll: 207 + 10 and -146 + 10 give 81. The dice
        // text leaves it out and the last text includes it.
        addRow("open-ended 2d100 with die adder", {OpenEnded, 2, 100, 5, 10},
               {98, 97, 12, 3, 99, 50}, u"98+97+12=207, 3-99-50=-146"_s, u"81"_s, d100x6,
               u"98(97,12)=217 3(99,50)=-136"_s);
        // Whole chains are sorted by their sums, and the rolls inside a chain keep their order.
        addRow("open-ended 2d100 ascending",
               {.type = OpenEnded, .numDice = 2, .size = 100, .param = 5, .sort = 1},
               {98, 97, 12, 3, 99, 50}, u"3-99-50=-146, 98+97+12=207"_s, u"61"_s, d100x6,
               u"3(99,50)=-146 98(97,12)=207"_s);
        // With parameter 5 a d100 rolls on from 1 to 5 and from 96 to 100; 45 is in neither range.
        addRow("open-ended without reroll", {OpenEnded, 1, 100, 5}, {45}, u"45"_s, u"45"_s,
               u"f100"_s);
        addRow("open-ended low roll", {OpenEnded, 1, 100, 5}, {4, 30}, u"4-30=-26"_s, u"-26"_s,
               u"f100 f100"_s);
        addRow("open-high 2d20", {OpenHigh, 2, 20, 1}, {20, 20, 7, 20, 1}, u"20+20+7=47, 20+1=21"_s,
               u"68"_s, repeated(QStringLiteral("f20"), 5), u"20(20,7)=47 20(1)=21"_s);
        // A low first roll starts subtracting, and the chain goes on while the rerolls are high:
        // 96 and 96 continue, 40 ends it, and 5 - 96 - 96 - 40 = -227.
        addRow("open-low 1d100", {OpenLow, 1, 100, 5}, {5, 96, 96, 40}, u"5-96-96-40=-227"_s,
               u"-227"_s, repeated(QStringLiteral("f100"), 4));
        addRow("count over 5d10", {CountOver, 5, 10, 8}, {3, 9, 8, 10, 1}, u"[3], 9, 8, 10, [1]"_s,
               u"3"_s, repeated(QStringLiteral("f10"), 5), u"[3] 9 8 10 [1]"_s);
        addRow("count over 5d10 descending",
               {.type = CountOver, .numDice = 5, .size = 10, .param = 8, .sort = 2},
               {3, 9, 8, 10, 1}, u"10, 9, 8, [3], [1]"_s, u"3"_s,
               repeated(QStringLiteral("f10"), 5), u"10 9 8 [3] [1]"_s);
        // Each of the three counted dice is worth 1 plus the adder 1, which makes 6.
        addRow("count over 5d10 with die adder", {CountOver, 5, 10, 8, 1}, {3, 9, 8, 10, 1},
               u"[3], 9, 8, 10, [1]"_s, u"6"_s, repeated(QStringLiteral("f10"), 5));
        addRow("count under 4d6", {CountUnder, 4, 6, 3}, {1, 3, 2, 6}, u"1, [3], 2, [6]"_s, u"2"_s,
               repeated(QStringLiteral("f6"), 4));
        addRow("total over 3d6", {TotalOver, 3, 6, 5}, {5, 2, 6}, u"5, [2], 6"_s, u"11"_s,
               u"f6 f6 f6"_s);
        addRow("total under 3d6", {TotalUnder, 3, 6, 3}, {1, 4, 2}, u"1, [4], 2"_s, u"3"_s,
               u"f6 f6 f6"_s);
        // A series counts the rolls before the one that ends it. 2 and 1 are not above 3 and 5 is,
        // giving 2; the opening 6 ends its series at 0.
        addRow("series count 2d6", {Series, 2, 6, 3}, {2, 1, 5, 6}, u"2 1 5=2, 6=0"_s, u"2"_s,
               u"f6 f6 f6 f6"_s, u"2(1,5) 6=0"_s);

        // Where chains start and how they go on.
        addRow("open-ended parameter 0 never rerolls", {OpenEnded, 2, 6, 0}, {1, 6}, u"1, 6"_s,
               u"7"_s, u"f6 f6"_s);
        addRow("open-ended negative parameter never rerolls", {OpenEnded, 2, 6, -4}, {1, 6},
               u"1, 6"_s, u"7"_s, u"f6 f6"_s);
        addRow("open-ended first roll of exactly the parameter", {OpenEnded, 1, 100, 5}, {5, 50},
               u"5-50=-45"_s, u"-45"_s, u"f100 f100"_s);
        addRow("open-low first roll of exactly the parameter", {OpenLow, 1, 100, 5}, {5, 50},
               u"5-50=-45"_s, u"-45"_s, u"f100 f100"_s);
        // The high range starts just above size minus parameter, so 95 stops and 96 in the next
        // row rolls on.
        addRow("open-ended top of the middle does not reroll", {OpenEnded, 1, 100, 5}, {95},
               u"95"_s, u"95"_s, u"f100"_s);
        addRow("open-ended bottom of the high end rerolls", {OpenEnded, 1, 100, 5}, {96, 3},
               u"96+3=99"_s, u"99"_s, u"f100 f100"_s);
        // The direction is set by the first roll. A low reroll after 98 neither subtracts nor
        // continues the chain.
        addRow("low reroll in an adding chain is just added", {OpenEnded, 1, 100, 5}, {98, 2},
               u"98+2=100"_s, u"100"_s, u"f100 f100"_s);
        addRow("open-high ignores a low first roll", {OpenHigh, 1, 100, 5}, {3}, u"3"_s, u"3"_s,
               u"f100"_s);
        addRow("open-low ignores a high first roll", {OpenLow, 1, 100, 5}, {99}, u"99"_s, u"99"_s,
               u"f100"_s);
        // The multiplier comes before the total adder: (44 - 1) * -2 + 3 = -83.
        addRow("open-ended with modifiers", {OpenEnded, 1, 20, 2, -1, 3, -2}, {19, 20, 5},
               u"19+20+5=44"_s, u"-83"_s, u"f20 f20 f20"_s);

        // Thresholds.
        addRow("count over counts the parameter itself", {CountOver, 2, 6, 3}, {3, 2}, u"3, [2]"_s,
               u"1"_s, u"f6 f6"_s);
        // The parameter itself passes the over types and fails the under types, so one face cannot
        // count for both.
        addRow("total over totals the parameter itself", {TotalOver, 2, 6, 3}, {3, 3}, u"3, 3"_s,
               u"6"_s, u"f6 f6"_s);
        addRow("count under skips the parameter itself", {CountUnder, 2, 6, 3}, {3, 3},
               u"[3], [3]"_s, u"0"_s, u"f6 f6"_s);
        addRow("total under skips the parameter itself", {TotalUnder, 2, 6, 3}, {3, 2}, u"[3], 2"_s,
               u"2"_s, u"f6 f6"_s);
        // Failed dice bring no die adder, so 0 * 5 + 4 leaves just the total adder.
        addRow("every die failing gives the total adder", {CountOver, 3, 10, 8, 2, 4, 5}, {1, 2, 3},
               u"[1], [2], [3]"_s, u"4"_s, u"f10 f10 f10"_s);
        // Two dice count, each reduced by 2: (4 - 2) + (6 - 2) = 6.
        addRow("total over adds the die adder per counted die", {TotalOver, 3, 6, 4, -2}, {4, 1, 6},
               u"4, [1], 6"_s, u"6"_s, u"f6 f6 f6"_s);
        addRow("total under ascending moves brackets with faces",
               {.type = TotalUnder, .numDice = 3, .size = 6, .param = 4, .sort = 1}, {5, 1, 4},
               u"1, [4], [5]"_s, u"1"_s, u"f6 f6 f6"_s);

        // Series.
        addRow("series ended by its first roll", {Series, 1, 6, 3}, {5}, u"5=0"_s, u"0"_s, u"f6"_s);
        // Series compare and show rolls with the adder included: 5 - 2 = 3 continues and 6 - 2 = 4
        // ends, for a count of 1.
        addRow("series with die adder", {Series, 1, 6, 3, -2}, {5, 6}, u"3 4=1"_s, u"1"_s,
               u"f6 f6"_s);
        addRow("series with negative rolls", {Series, 1, 6, 0, -3}, {1, 3, 6}, u"-2 0 3=2"_s,
               u"2"_s, u"f6 f6 f6"_s);
        // Equal counts carrying different texts take the selection sort's order, which is not a
        // stable sort's.
        addRow("series ascending keeps the selection order",
               {.type = Series, .numDice = 3, .size = 6, .param = 3, .sort = 1}, {2, 5, 1, 4, 6},
               u"6=0, 1 4=1, 2 5=1"_s, u"2"_s, repeated(QStringLiteral("f6"), 5));
        // The counts come up as 1, 1, 2. Swapping the first with the last puts 1 4 ahead of 2 5,
        // where a stable sort would keep 2 5 first.
        addRow("series descending keeps the selection order",
               {.type = Series, .numDice = 3, .size = 6, .param = 3, .sort = 2},
               {2, 5, 1, 4, 1, 2, 6}, u"1 2 6=2, 1 4=1, 2 5=1"_s, u"4"_s,
               repeated(QStringLiteral("f6"), 7));

        // Chains and series that could never end are refused before any draw.
        addRow("open-ended parameter equal to the die size", {OpenEnded, 1, 6, 6}, {}, EndlessChain,
               u"Endless roll!"_s, u""_s);
        addRow("open-high parameter above the die size", {OpenHigh, 3, 6, 7}, {}, EndlessChain,
               u"Endless roll!"_s, u""_s);
        addRow("open-low largest parameter", {OpenLow, 1, 1, 32767}, {}, EndlessChain,
               u"Endless roll!"_s, u""_s);
        addRow("open-ended die of one face", {OpenEnded, 1, 1, 1}, {}, EndlessChain,
               u"Endless roll!"_s, u""_s);
        // Each first roll starts a chain here, but a reroll of 1 can end it, so the setting is
        // allowed. 3 lies in both the low and the high range and is treated as low, hence 3 - 1.
        addRow("open-ended one face below the parameter still rolls", {OpenEnded, 1, 6, 5}, {3, 1},
               u"3-1=2"_s, u"2"_s, u"f6 f6"_s);
        // Without dice no chain starts, so a parameter that would be refused otherwise is
        // accepted.
        addRow("open-ended without dice is not refused",
               {.type = OpenEnded, .numDice = 0, .size = 6, .param = 6, .totalAdder = 2}, {}, u""_s,
               u"2"_s, u""_s);
        addRow("series parameter at the top face", {Series, 1, 6, 6}, {}, EndlessSeries,
               u"Endless roll!"_s, u""_s);
        // The highest face gives 6 - 3 = 3, which is not above the parameter 3.
        addRow("series die adder keeps every roll low", {Series, 2, 6, 3, -3}, {}, EndlessSeries,
               u"Endless roll!"_s, u""_s);
        // A single face can end this series: 6 - 3 = 3 is above 2. That is enough for the setting
        // to be accepted.
        addRow("series one above the parameter can end", {Series, 1, 6, 2, -3}, {6}, u"3=0"_s,
               u"0"_s, u"f6"_s);
        addRow("series without dice is not refused", {Series, 0, 6, 32767}, {}, u""_s, u"0"_s,
               u""_s);

        // Growing chains, counts and totals end in an overflow.
        addRow("adding chain overflows", {OpenHigh, 1, 32767, 1}, {32767, 32767}, OverflowDetails,
               u"Overflow!"_s, u"f32767 f32767"_s);
        // The first subtraction gives -32766 and fits. As 32767 is a high reroll the chain goes
        // on, and the next subtraction leaves the range.
        addRow("subtracting chain overflows", {OpenLow, 1, 32767, 2}, {1, 32767, 32767},
               OverflowDetails, u"Overflow!"_s, u"f32767 f32767 f32767"_s);
        addRow("chain sum with die adder overflows", {OpenEnded, 1, 100, 5, 32767}, {50},
               OverflowDetails, u"Overflow!"_s, u"f100"_s);
        // The first die already gives 1 + 32767, so the second is not requested.
        addRow("count plus die adder checked left to right", {CountOver, 2, 6, 1, 32767}, {1},
               OverflowDetails, u"Overflow!"_s, u"f6"_s);
        addRow("total of faces overflows", {TotalOver, 2, 32767, 1}, {32767, 1}, OverflowDetails,
               u"Overflow!"_s, u"f32767 f32767"_s);
        // The count may reach 32767, so it takes 32768 continuing rolls to overflow it. The
        // request list proves that the series stops at exactly that roll.
        addRow("series count overflows", {Series, 1, 32767, 32766}, QList<int>(32768, 1),
               OverflowDetails, u"Overflow!"_s, repeated(QStringLiteral("f32767"), 32768));
        addRow("series roll with adder overflows", {Series, 1, 32767, 3, 1}, {32767},
               OverflowDetails, u"Overflow!"_s, u"f32767"_s);
        // The count 2 fits, but 2 * 32767 = 65534 does not.
        addRow("series total times multiplier overflows", {Series, 1, 6, 3, 0, 0, 32767}, {1, 1, 6},
               OverflowDetails, u"Overflow!"_s, u"f6 f6 f6"_s);
    }

    // Takes the current row's columns through the shared checker, so all the expectations stay in
    // the data slot.
    void rolls() { RollTable::checkRow(); }
};

// Needs no GUI, and the moc file is included last because the Q_OBJECT class is local to this
// source.
QTEST_GUILESS_MAIN(TestRollOpenCounting)
#include "tst_rollopencounting.moc"
