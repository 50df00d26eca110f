#include "RollTable.h"
#include "model/DieTypeCode.h"

#include <QTest>

using RollTable::addRow;
using RollTable::Dice;
using RollTable::repeated;

namespace {

const QString OverflowDetails = QStringLiteral("The result does not fit between -32768 and 32767.");
const QString EndlessWildDie = QStringLiteral(
    "A wild die of one face always rolls its top face, so its low-open-ended rerolls would never "
    "stop.");

constexpr int Ars = DieTypeCode::ArsMagica;
constexpr int Champions = DieTypeCode::Champions;
constexpr int Exalted = DieTypeCode::Exalted;
constexpr int Weg = DieTypeCode::WegWild;

// A run of ones on a die of two faces: the first roll is zero-based, the rerolls are faces.
QList<int> onesThen(int ones, int last)
{
    QList<int> draws{1};
    draws << QList<int>(ones, 1) << last;
    return draws;
}

} // namespace

class TestRollGameDice : public QObject {
    Q_OBJECT

private slots:
    void rolls_data()
    {
        RollTable::addColumns();

        // The worked examples; the first roll and the botch dice of Ars Magica and the stun
        // multiplier of Champions are zero-based draws.
        addRow("ars magica 7", {Ars, 1, 10, 1}, {7}, "7", "7", "z10");
        addRow("ars magica 7 with die adder", {Ars, 1, 10, 1, 5}, {7}, "7", "12", "z10");
        addRow("ars magica doubles twice", {Ars, 1, 10, 1}, {1, 1, 7}, "1 1 7", "28",
               "z10 f10 f10");
        addRow("ars magica one botch", {Ars, 1, 10, 2}, {0, 0, 5}, "0 [0 5]", "Botch!",
               "z10 z10 z10");
        addRow("ars magica two botches", {Ars, 1, 10, 2}, {0, 0, 0}, "0 [0 0]", "Botch! (2)",
               "z10 z10 z10");
        addRow("ars magica no botch", {Ars, 1, 10, 1}, {0, 4}, "0 [4]", "0", "z10 z10");
        addRow("ars magica quality zero", {Ars, 1, 10, 0}, {0}, "10", "10", "z10");
        addRow("champions normal 4d6", {Champions, 4, 6, 1}, {1, 6, 3, 4}, "1,  6,  3,  4",
               "4 b, 14 s", "f6 f6 f6 f6");
        addRow("champions killing 2d6", {Champions, 2, 6, 0}, {5, 3, 2}, "5,  3,  [stun mult 2]",
               "8 b, 16 s", "f6 f6 z6");
        addRow("exalted 5d10", {Exalted, 5, 10, 7}, {7, 10, 3, 1, 8}, "7, 10, [3], [1], 8", "4",
               repeated(QStringLiteral("f10"), 5));
        addRow("exalted fumble", {Exalted, 3, 10, 7}, {3, 1, 5}, "[3], [1], [5]", "Fumble!",
               "f10 f10 f10");
        addRow("exalted no success", {Exalted, 3, 10, 7}, {3, 2, 5}, "[3], [2], [5]", "0",
               "f10 f10 f10");
        addRow("weg wild exploding", {Weg, 4, 6, 0}, {3, 5, 2, 6, 6, 2}, "3,  5,  2, (6+6+2=14)",
               "24", repeated(QStringLiteral("f6"), 6));
        addRow("weg wild one highlighted", {Weg, 4, 6, 0}, {3, 5, 2, 1}, "3,  5,  2, (1*)", "11",
               "f6 f6 f6 f6");
        addRow("weg wild one removes the highest", {Weg, 4, 6, 1}, {3, 5, 2, 1},
               "3,  5,  2, (1*- 1 - 5=-5)", "5", "f6 f6 f6 f6");
        addRow("weg wild one rolls low", {Weg, 4, 6, 2}, {3, 5, 2, 1, 4}, "3,  5,  2, (1*-4=-3)",
               "7", repeated(QStringLiteral("f6"), 5));
        addRow("weg wild alone", {Weg, 1, 6, 0}, {4}, "(4)", "4", "f6");

        // Ars Magica: one die whatever NumDice and SortType hold, never too many dice.
        addRow("ars magica ignores dice and sort",
               {.type = Ars, .numDice = 5, .size = 10, .param = 1, .sort = 2}, {7}, "7", "7",
               "z10");
        addRow("ars magica with ten thousand dice", {Ars, 10000, 10, 1}, {8}, "8", "8", "z10");
        addRow("ars magica with the most dice", {Ars, 32767, 10, 1}, {8}, "8", "8", "z10");
        addRow("ars magica with negative dice", {Ars, -32768, 10, 1}, {8}, "8", "8", "z10");
        addRow("ars magica quality die doubles too", {Ars, 1, 10, 0}, {1, 3}, "1 3", "6",
               "z10 f10");
        addRow("ars magica top face counts itself on a reroll", {Ars, 1, 10, 1}, {1, 10}, "1 10",
               "20", "z10 f10");
        addRow("ars magica lists every botch die", {Ars, 1, 10, 3}, {0, 9, 0, 4}, "0 [9 0 4]",
               "Botch!", "z10 z10 z10 z10");
        addRow("ars magica modifiers without a botch", {Ars, 1, 10, 1, 2, 1, 3}, {0, 4}, "0 [4]",
               "7", "z10 z10");
        addRow("ars magica quality zero with modifiers", {Ars, 1, 10, 0, 2, -1, 2}, {0}, "10", "23",
               "z10");
        addRow("ars magica zero with negative parameter", {Ars, 1, 10, -1}, {0}, "0", "0", "z10");
        addRow("ars magica die of one face botches every die", {Ars, 1, 1, 2}, {0, 0, 0}, "0 [0 0]",
               "Botch! (2)", "z1 z1 z1");
        addRow("ars magica largest doubling that fits", {Ars, 1, 2, 1}, onesThen(12, 2),
               "1 " + QStringLiteral("1 ").repeated(12) + "2", "16384",
               "z2 " + repeated(QStringLiteral("f2"), 13));
        addRow("ars magica product overflows", {Ars, 1, 2, 1}, onesThen(13, 2), OverflowDetails,
               "Overflow!", "z2 " + repeated(QStringLiteral("f2"), 14));
        addRow("ars magica multiplier overflows", {Ars, 1, 2, 1}, onesThen(14, 2).mid(0, 15),
               OverflowDetails, "Overflow!", "z2 " + repeated(QStringLiteral("f2"), 14));
        addRow("ars magica adder overflows", {Ars, 1, 10, 1, 32767}, {5}, OverflowDetails,
               "Overflow!", "z10");

        // Champions.
        addRow("champions killing multiplier 0", {Champions, 2, 6, 0}, {5, 3, 0},
               "5,  3,  [stun mult 0]", "8 b, 0 s", "f6 f6 z6");
        addRow("champions modifiers on both numbers", {Champions, 2, 6, 1, 0, 1, 2}, {6, 1},
               "6,  1", "5 b, 15 s", "f6 f6");
        addRow("champions body judged with the adder", {Champions, 3, 6, 2, 1}, {1, 3, 6},
               "2,  4,  7", "3 b, 13 s", "f6 f6 f6");
        addRow("champions killing ascending",
               {.type = Champions, .numDice = 3, .param = 0, .sort = 1}, {5, 3, 6, 1},
               "3,  5,  6,  [stun mult 1]", "14 b, 14 s", "f6 f6 f6 z6");
        addRow("champions killing without dice still draws the multiplier",
               {.type = Champions, .numDice = 0, .param = 0, .totalAdder = 2}, {3}, "[stun mult 3]",
               "2 b, 2 s", "z6");
        addRow("champions normal without dice", {.type = Champions, .numDice = 0, .param = 1}, {},
               "", "0 b, 0 s", "");
        addRow("champions stun overflows", {Champions, 1, 32767, 0}, {32767, 2}, OverflowDetails,
               "Overflow!", "f32767 z6");
        addRow("champions stun times multiplier overflows", {Champions, 1, 6, 1, 0, 0, 10000}, {6},
               OverflowDetails, "Overflow!", "f6");

        // Exalted.
        addRow("exalted adder once on the top face", {Exalted, 2, 10, 7, 1}, {10, 7}, "10, 7", "5",
               "f10 f10");
        addRow("exalted total adder turns a fumble into a number", {Exalted, 3, 10, 7, 0, 2},
               {3, 1, 5}, "[3], [1], [5]", "2", "f10 f10 f10");
        addRow("exalted a success with a one", {Exalted, 2, 10, 7}, {7, 1}, "7, [1]", "1",
               "f10 f10");
        addRow("exalted modifiers bringing the result to 0 fumble", {Exalted, 2, 10, 7, 0, -1},
               {7, 1}, "7, [1]", "Fumble!", "f10 f10");
        addRow("exalted descending",
               {.type = Exalted, .numDice = 5, .size = 10, .param = 7, .sort = 2}, {7, 10, 3, 1, 8},
               "10, 8, 7, [3], [1]", "4", repeated(QStringLiteral("f10"), 5));
        addRow("exalted without dice", {.type = Exalted, .numDice = 0, .param = 7}, {}, "", "0",
               "");
        addRow("exalted count overflows", {Exalted, 2, 6, 1, 32766}, {2, 2}, OverflowDetails,
               "Overflow!", "f6 f6");

        // WEG Wild.
        addRow("weg wild descending sorts the normal dice only",
               {.type = Weg, .numDice = 4, .param = 0, .sort = 2}, {3, 5, 2, 4}, "5,  3,  2, (4)",
               "14", "f6 f6 f6 f6");
        addRow("weg wild removes one of the tied highest", {Weg, 4, 6, 1}, {5, 5, 2, 1},
               "5,  5,  2, (1*- 1 - 5=-5)", "7", "f6 f6 f6 f6");
        addRow("weg wild removes nothing without normal dice", {Weg, 1, 6, 1}, {1}, "(1*- 1 - 0=0)",
               "0", "f6");
        addRow("weg wild removes a negative highest", {Weg, 3, 6, 1, -3}, {1, 2, 1},
               "-2, -1, (1*- 1 - -1=1)", "-5", "f6 f6 f6");
        addRow("weg wild rolls low while the top face comes up", {Weg, 1, 6, 2}, {1, 6, 6, 3},
               "(1*-6-6-3=-14)", "-14", "f6 f6 f6 f6");
        addRow("weg wild explodes with the adder once", {Weg, 2, 6, 0, 1}, {4, 6, 6, 1},
               "5, (6+6+1=13)", "19", "f6 f6 f6 f6");
        addRow("weg wild without dice still rolls the wild die",
               {.type = Weg, .numDice = 0, .param = 1, .totalAdder = 1}, {4}, "(4)", "5", "f6");
        addRow("weg wild with negative dice", {Weg, -5, 6, 0}, {6, 2}, "(6+2=8)", "8", "f6 f6");
        addRow("weg wild other parameters count the 1", {Weg, 2, 6, 3}, {4, 1}, "4, (1*)", "5",
               "f6 f6");
        addRow("weg wild die of one face", {Weg, 2, 1, 1}, {1, 1}, "1, (1*- 1 - 1=-1)", "0",
               "f1 f1");
        addRow("weg wild die of one face rolling low", {Weg, 2, 1, 2}, {}, EndlessWildDie,
               "Endless roll!", "");
        addRow("weg wild die of one face rolling low without dice", {Weg, 0, 1, 2}, {},
               EndlessWildDie, "Endless roll!", "");
        addRow("weg wild explosion overflows", {Weg, 1, 32767, 0}, {32767, 32767}, OverflowDetails,
               "Overflow!", "f32767 f32767");
        addRow("weg wild removal of the largest die fits", {Weg, 2, 32767, 1, 0}, {32767, 1},
               "32767, (1*- 1 - 32767=-32767)", "0", "f32767 f32767");
        addRow("weg wild adder on the wild die overflows", {Weg, 1, 6, 0, 32767}, {3},
               OverflowDetails, "Overflow!", "f6");
    }

    void rolls() { RollTable::checkRow(); }
};

QTEST_GUILESS_MAIN(TestRollGameDice)
#include "tst_rollgamedice.moc"
