/*
 * Data-driven Qt tests of four game systems whose results are more than a sum: doubling and
 * botches, body and stun, success counts and fumbles, and a wild die that explodes or turns
 * against the roll. The table gives each row a setting, scripted draws, the expected texts and the
 * draws that should be requested, so the order and kind of draws are checked along with the
 * result. A separate test calls the roll directly and inspects the typed outcome, where the text
 * alone would not tell which field was filled.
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
// Expected text when a wild die of size 1 has parameter 2. Its 1 starts the subtracting rerolls,
// and as 1 is also the top face, each reroll would demand another.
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
    // The list starts with one extra 1, so onesThen(12, 2) holds thirteen ones and a 2, fourteen
    // draws in all.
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
        addRow("ars magica 7", {Ars, 1, 10, 1}, {7}, u"7"_s, u"7"_s, u"z10"_s);
        // The dice text keeps the bare roll 7, and the die adder shows up in the total alone.
        addRow("ars magica 7 with die adder", {Ars, 1, 10, 1, 5}, {7}, u"7"_s, u"12"_s, u"z10"_s);
        // Each 1 doubles the multiplier and rolls again: two ones make 4, and 4 * 7 = 28. The
        // first draw is zero-based and the rerolls are faces.
        addRow("ars magica doubles twice", {Ars, 1, 10, 1}, {1, 1, 7}, u"1 1 7"_s, u"28"_s,
               u"z10 f10 f10"_s, u"1(1,7)=28"_s);
        // A first roll of 0 draws as many botch dice as the parameter says. Each 0 among them is a
        // botch, and the count is written out when there are two.
        addRow("ars magica one botch", {Ars, 1, 10, 2}, {0, 0, 5}, u"0 [0 5]"_s, u"Botch!"_s,
               u"z10 z10 z10"_s, u"0(0,5)"_s);
        addRow("ars magica two botches", {Ars, 1, 10, 2}, {0, 0, 0}, u"0 [0 0]"_s, u"Botch! (2)"_s,
               u"z10 z10 z10"_s);
        addRow("ars magica no botch", {Ars, 1, 10, 1}, {0, 4}, u"0 [4]"_s, u"0"_s, u"z10 z10"_s);
        // Parameter 0 reads the 0 as 10 and draws no botch dice.
        addRow("ars magica quality zero", {Ars, 1, 10, 0}, {0}, u"10"_s, u"10"_s, u"z10"_s,
               u"0=10"_s);
        // Stun is the sum of the faces, 14. For body a 1 gives 0, a top face gives 2 and the
        // others give 1: 0 + 2 + 1 + 1 = 4.
        addRow("champions normal 4d6", {Champions, 4, 6, 1}, {1, 6, 3, 4}, u"1,  6,  3,  4"_s,
               u"4 b, 14 s"_s, u"f6 f6 f6 f6"_s);
        // Parameter 0 makes the sum the body and draws a stun multiplier after the dice: 5 + 3 = 8
        // body and 8 * 2 = 16 stun.
        addRow("champions killing 2d6", {Champions, 2, 6, 0}, {5, 3, 2}, u"5,  3,  [stun mult 2]"_s,
               u"8 b, 16 s"_s, u"f6 f6 z6"_s, u"5 3"_s);
        // Faces from the parameter up are successes, and the top face counts twice: 7, 10 and 8
        // give 1 + 2 + 1 = 4.
        addRow("exalted 5d10", {Exalted, 5, 10, 7}, {7, 10, 3, 1, 8}, u"7, 10, [3], [1], 8"_s,
               u"4"_s, repeated(QStringLiteral("f10"), 5), u"7 10 [3] [1] 8"_s);
        // A fumble needs a 1 as well as no success; the next row has no 1 and ends with a plain 0.
        addRow("exalted fumble", {Exalted, 3, 10, 7}, {3, 1, 5}, u"[3], [1], [5]"_s, u"Fumble!"_s,
               u"f10 f10 f10"_s);
        addRow("exalted no success", {Exalted, 3, 10, 7}, {3, 2, 5}, u"[3], [2], [5]"_s, u"0"_s,
               u"f10 f10 f10"_s);
        // The last die is the wild one. Its top face adds another roll for as long as it comes up:
        // 6 + 6 + 2 = 14, plus 10 from the normal dice.
        addRow("weg wild exploding", {Weg, 4, 6, 0}, {3, 5, 2, 6, 6, 2}, u"3,  5,  2, (6+6+2=14)"_s,
               u"24"_s, repeated(QStringLiteral("f6"), 6), u"3 5 2 6(6,2)=14*"_s);
        addRow("weg wild one highlighted", {Weg, 4, 6, 0}, {3, 5, 2, 1}, u"3,  5,  2, (1*)"_s,
               u"11"_s, u"f6 f6 f6 f6"_s);
        // With parameter 1 a wild 1 cancels itself and the highest normal die: 1 - 1 - 5 = -5, so
        // 10 becomes 5.
        addRow("weg wild one removes the highest", {Weg, 4, 6, 1}, {3, 5, 2, 1},
               u"3,  5,  2, (1*- 1 - 5=-5)"_s, u"5"_s, u"f6 f6 f6 f6"_s, u"3 [5] 2 [1=-5*]"_s);
        // With parameter 2 a wild 1 is followed by a roll that is subtracted: 1 - 4 = -3, and 10 -
        // 3 = 7.
        addRow("weg wild one rolls low", {Weg, 4, 6, 2}, {3, 5, 2, 1, 4}, u"3,  5,  2, (1*-4=-3)"_s,
               u"7"_s, repeated(QStringLiteral("f6"), 5), u"3 5 2 1(4)=-3*"_s);
        addRow("weg wild alone", {Weg, 1, 6, 0}, {4}, u"(4)"_s, u"4"_s, u"f6"_s, u"4*"_s);

        // Ars Magica: one die whatever NumDice and SortType hold, never too many dice.
        addRow("ars magica ignores dice and sort",
               {.type = Ars, .numDice = 5, .size = 10, .param = 1, .sort = 2}, {7}, u"7"_s, u"7"_s,
               u"z10"_s);
        addRow("ars magica with ten thousand dice", {Ars, 10000, 10, 1}, {8}, u"8"_s, u"8"_s,
               u"z10"_s);
        addRow("ars magica with the most dice", {Ars, 32767, 10, 1}, {8}, u"8"_s, u"8"_s, u"z10"_s);
        addRow("ars magica with negative dice", {Ars, -32768, 10, 1}, {8}, u"8"_s, u"8"_s,
               u"z10"_s);
        addRow("ars magica quality die doubles too", {Ars, 1, 10, 0}, {1, 3}, u"1 3"_s, u"6"_s,
               u"z10 f10"_s);
        // A reroll is a face from 1 to 10, so the 10 counts as ten, is doubled by the first 1 and
        // cannot botch.
        addRow("ars magica top face counts itself on a reroll", {Ars, 1, 10, 1}, {1, 10}, u"1 10"_s,
               u"20"_s, u"z10 f10"_s);
        addRow("ars magica lists every botch die", {Ars, 1, 10, 3}, {0, 9, 0, 4}, u"0 [9 0 4]"_s,
               u"Botch!"_s, u"z10 z10 z10 z10"_s);
        // The modifiers still apply to a 0 that did not botch: (0 + 2) * 3 + 1 = 7.
        addRow("ars magica modifiers without a botch", {Ars, 1, 10, 1, 2, 1, 3}, {0, 4}, u"0 [4]"_s,
               u"7"_s, u"z10 z10"_s);
        addRow("ars magica quality zero with modifiers", {Ars, 1, 10, 0, 2, -1, 2}, {0}, u"10"_s,
               u"23"_s, u"z10"_s);
        // A negative parameter neither turns the 0 into 10 nor draws botch dice.
        addRow("ars magica zero with negative parameter", {Ars, 1, 10, -1}, {0}, u"0"_s, u"0"_s,
               u"z10"_s);
        addRow("ars magica die of one face botches every die", {Ars, 1, 1, 2}, {0, 0, 0},
               u"0 [0 0]"_s, u"Botch! (2)"_s, u"z1 z1 z1"_s);
        // Thirteen ones give the multiplier 8192, and 8192 * 2 = 16384 still fits.
        addRow("ars magica largest doubling that fits", {Ars, 1, 2, 1}, onesThen(12, 2),
               u"1 "_s + QStringLiteral("1 ").repeated(12) + u"2"_s, u"16384"_s,
               u"z2 "_s + repeated(QStringLiteral("f2"), 13));
        // One more 1 makes the multiplier 16384, which fits, but its product with the final 2 is
        // 32768.
        addRow("ars magica product overflows", {Ars, 1, 2, 1}, onesThen(13, 2), OverflowDetails,
               u"Overflow!"_s, u"z2 "_s + repeated(QStringLiteral("f2"), 14));
        // Cutting the list to 15 draws removes the final 2. The fifteenth 1 takes the multiplier
        // itself to 32768, so the roll must stop there without asking for another draw.
        addRow("ars magica multiplier overflows", {Ars, 1, 2, 1}, onesThen(14, 2).mid(0, 15),
               OverflowDetails, u"Overflow!"_s, u"z2 "_s + repeated(QStringLiteral("f2"), 14));
        addRow("ars magica adder overflows", {Ars, 1, 10, 1, 32767}, {5}, OverflowDetails,
               u"Overflow!"_s, u"z10"_s);

        // Champions.
        addRow("champions killing multiplier 0", {Champions, 2, 6, 0}, {5, 3, 0},
               u"5,  3,  [stun mult 0]"_s, u"8 b, 0 s"_s, u"f6 f6 z6"_s);
        // Multiplier and adder apply to body and stun separately: 2 * 2 + 1 = 5 and 7 * 2 + 1 =
        // 15.
        addRow("champions modifiers on both numbers", {Champions, 2, 6, 1, 0, 1, 2}, {6, 1},
               u"6,  1"_s, u"5 b, 15 s"_s, u"f6 f6"_s);
        addRow("champions body judged with the adder", {Champions, 3, 6, 2, 1}, {1, 3, 6},
               u"2,  4,  7"_s, u"3 b, 13 s"_s, u"f6 f6 f6"_s);
        // The sort covers the damage dice; the stun multiplier is drawn last and stays last.
        addRow("champions killing ascending",
               {.type = Champions, .numDice = 3, .param = 0, .sort = 1}, {5, 3, 6, 1},
               u"3,  5,  6,  [stun mult 1]"_s, u"14 b, 14 s"_s, u"f6 f6 f6 z6"_s);
        addRow("champions killing without dice still draws the multiplier",
               {.type = Champions, .numDice = 0, .param = 0, .totalAdder = 2}, {3},
               u"[stun mult 3]"_s, u"2 b, 2 s"_s, u"z6"_s);
        addRow("champions normal without dice", {.type = Champions, .numDice = 0, .param = 1}, {},
               u""_s, u"0 b, 0 s"_s, u""_s);
        // The multiplier die has six sides whatever the size of the damage dice. Body 32767 fits,
        // but doubled for stun it does not.
        addRow("champions stun overflows", {Champions, 1, 32767, 0}, {32767, 2}, OverflowDetails,
               u"Overflow!"_s, u"f32767 z6"_s);
        addRow("champions stun times multiplier overflows", {Champions, 1, 6, 1, 0, 0, 10000}, {6},
               OverflowDetails, u"Overflow!"_s, u"f6"_s);

        // Exalted.
        addRow("exalted adder once on the top face", {Exalted, 2, 10, 7, 1}, {10, 7}, u"10, 7"_s,
               u"5"_s, u"f10 f10"_s);
        addRow("exalted total adder turns a fumble into a number", {Exalted, 3, 10, 7, 0, 2},
               {3, 1, 5}, u"[3], [1], [5]"_s, u"2"_s, u"f10 f10 f10"_s);
        addRow("exalted a success with a one", {Exalted, 2, 10, 7}, {7, 1}, u"7, [1]"_s, u"1"_s,
               u"f10 f10"_s);
        // The fumble is judged after the modifiers: one success - 1 = 0, and a 1 was rolled.
        // Judging by successes alone would miss it.
        addRow("exalted modifiers bringing the result to 0 fumble", {Exalted, 2, 10, 7, 0, -1},
               {7, 1}, u"7, [1]"_s, u"Fumble!"_s, u"f10 f10"_s);
        addRow("exalted descending",
               {.type = Exalted, .numDice = 5, .size = 10, .param = 7, .sort = 2}, {7, 10, 3, 1, 8},
               u"10, 8, 7, [3], [1]"_s, u"4"_s, repeated(QStringLiteral("f10"), 5));
        addRow("exalted without dice", {.type = Exalted, .numDice = 0, .param = 7}, {}, u""_s,
               u"0"_s, u""_s);
        // The die adder counts with each success, so the first die gives 1 + 32766 = 32767 and the
        // second one overflows.
        addRow("exalted count overflows", {Exalted, 2, 6, 1, 32766}, {2, 2}, OverflowDetails,
               u"Overflow!"_s, u"f6 f6"_s);

        // WEG Wild.
        addRow("weg wild descending sorts the normal dice only",
               {.type = Weg, .numDice = 4, .param = 0, .sort = 2}, {3, 5, 2, 4},
               u"5,  3,  2, (4)"_s, u"14"_s, u"f6 f6 f6 f6"_s);
        addRow("weg wild removes one of the tied highest", {Weg, 4, 6, 1}, {5, 5, 2, 1},
               u"5,  5,  2, (1*- 1 - 5=-5)"_s, u"7"_s, u"f6 f6 f6 f6"_s);
        // With no normal dice the highest counts as 0, leaving 1 - 1 - 0 = 0.
        addRow("weg wild removes nothing without normal dice", {Weg, 1, 6, 1}, {1},
               u"(1*- 1 - 0=0)"_s, u"0"_s, u"f6"_s);
        // Removing the highest die, -1, raises the wild die to 1. The total is -2 - 1 + 1, then
        // the wild die's own adder -3, which makes -5.
        addRow("weg wild removes a negative highest", {Weg, 3, 6, 1, -3}, {1, 2, 1},
               u"-2, -1, (1*- 1 - -1=1)"_s, u"-5"_s, u"f6 f6 f6"_s);
        addRow("weg wild rolls low while the top face comes up", {Weg, 1, 6, 2}, {1, 6, 6, 3},
               u"(1*-6-6-3=-14)"_s, u"-14"_s, u"f6 f6 f6 f6"_s);
        // The adder joins the explosion once and stays out of the brackets: 5 + 13 + 1 = 19.
        addRow("weg wild explodes with the adder once", {Weg, 2, 6, 0, 1}, {4, 6, 6, 1},
               u"5, (6+6+1=13)"_s, u"19"_s, u"f6 f6 f6 f6"_s);
        // The wild die is rolled whatever the number of dice, even when that is 0 or negative.
        addRow("weg wild without dice still rolls the wild die",
               {.type = Weg, .numDice = 0, .param = 1, .totalAdder = 1}, {4}, u"(4)"_s, u"5"_s,
               u"f6"_s);
        addRow("weg wild with negative dice", {Weg, -5, 6, 0}, {6, 2}, u"(6+2=8)"_s, u"8"_s,
               u"f6 f6"_s);
        addRow("weg wild other parameters count the 1", {Weg, 2, 6, 3}, {4, 1}, u"4, (1*)"_s,
               u"5"_s, u"f6 f6"_s);
        // The single face is both 1 and the top face. The 1 is handled first, so the die does not
        // explode.
        addRow("weg wild die of one face", {Weg, 2, 1, 1}, {1, 1}, u"1, (1*- 1 - 1=-1)"_s, u"0"_s,
               u"f1 f1"_s);
        addRow("weg wild die of one face rolling low", {Weg, 2, 1, 2}, {}, EndlessWildDie,
               u"Endless roll!"_s, u""_s);
        // Zero dice does not avoid the refusal, because the wild die would still be rolled.
        addRow("weg wild die of one face rolling low without dice", {Weg, 0, 1, 2}, {},
               EndlessWildDie, u"Endless roll!"_s, u""_s);
        addRow("weg wild explosion overflows", {Weg, 1, 32767, 0}, {32767, 32767}, OverflowDetails,
               u"Overflow!"_s, u"f32767 f32767"_s);
        addRow("weg wild removal of the largest die fits", {Weg, 2, 32767, 1, 0}, {32767, 1},
               u"32767, (1*- 1 - 32767=-32767)"_s, u"0"_s, u"f32767 f32767"_s);
        addRow("weg wild adder on the wild die overflows", {Weg, 1, 6, 0, 32767}, {3},
               OverflowDetails, u"Overflow!"_s, u"f6"_s);
    }

    void rolls() { RollTable::checkRow(); }

    // The parts of the game dice that the result text does not show on their own.
    void gamePartsAreTyped()
    {
        // Each roll gets its own script, holding just the draws it uses; the last one here is the
        // stun multiplier.
        ScriptedRandomSource killing({5, 3, 2});
        const RollOutcome champions = roll(Dice{Champions, 2, 6, 0}.setting(), killing);
        QCOMPARE(champions.stunMultiplier, std::optional<qint16>(2));
        QCOMPARE(champions.body, qint16(8));
        QCOMPARE(champions.stun, qint16(16));
        ScriptedRandomSource normal({1, 6, 3, 4});
        // Normal damage leaves the multiplier empty, which differs from a killing roll with
        // multiplier 0.
        QVERIFY(!roll(Dice{Champions, 4, 6, 1}.setting(), normal).stunMultiplier);

        ScriptedRandomSource successes({7, 10, 3, 1, 8});
        // Successes stay unmodified while the total takes the modifiers: 4 * 3 + 2 = 14.
        const RollOutcome exalted = roll(Dice{Exalted, 5, 10, 7, 0, 2, 3}.setting(), successes);
        QCOMPARE(exalted.successes, qint16(4));
        QCOMPARE(exalted.total, std::optional<qint16>(14));
        ScriptedRandomSource fumble({3, 1, 5});
        const RollOutcome fumbled = roll(Dice{Exalted, 3, 10, 7}.setting(), fumble);
        QCOMPARE(fumbled.kind, ResultKind::Fumble);
        QCOMPARE(fumbled.successes, qint16(0));
        // A fumble has no number, so the total is empty instead of 0.
        QVERIFY(!fumbled.total);

        // The first 0 is the roll itself. The other three are botch dice, two of them 0.
        ScriptedRandomSource botches({0, 0, 9, 0});
        const RollOutcome ars = roll(Dice{Ars, 1, 10, 3}.setting(), botches);
        QCOMPARE(ars.kind, ResultKind::Botch);
        QCOMPARE(ars.botches, qint16(2));
        // The botch dice belong to the one rolled die as its chain and do not count as dice of
        // their own.
        QCOMPARE(ars.dice.size(), std::size_t(1));
        QCOMPARE(ars.dice.front().chain, DieChain::BotchDice);
    }
};

QTEST_GUILESS_MAIN(TestRollGameDice)
#include "tst_rollgamedice.moc"
