/*
 * Data-driven Qt tests of the dice whose draws are turned into something else before they are
 * totalled: digits, plus and minus symbols, averaged faces and quotients. Each row of the roll
 * table holds a dice setting, the scripted draws, the expected dice text and total, and the draws
 * the roll should request, where z10 is a zero-based draw and f6 a face from 1. Some rows add a
 * text that also shows the raw faces. The averaging tests bypass the roll and call the face table
 * builder and its parameter limit directly, so a wrong table can be told from a wrong roll.
 */
#include "RollTable.h"
#include "engine/BuildAveragingFaces.h"
#include "model/DieTypeCode.h"

#include <QTest>

#include <array>

using namespace Qt::StringLiterals;

using RollTable::addRow;
using RollTable::Dice;
using RollTable::repeated;

namespace {

const QString OverflowDetails = QStringLiteral("The result does not fit between -32768 and 32767.");
// Expected total of a refused setting. Its rows have no draws and no requests, because the refusal
// comes before the first die is rolled.
const QString Impossible = QStringLiteral("Impossible die!");

constexpr int Digits = DieTypeCode::DigitDice;
constexpr int Averaging = DieTypeCode::Averaging;
constexpr int Fudge = DieTypeCode::Fudge;
constexpr int Divided = DieTypeCode::Divided;

// The bounds are the die adder plus 1 and the die adder plus the parameter. With parameter 6,
// adder -1 gives 0 to 5 and adder -6 gives -5 to 0.
QString denominatorCanBeZero(int lowest, int highest)
{
    return QStringLiteral("The dividing die can come out 0 (from %1 to %2 with the die adder), "
                          "and nothing can be divided by 0.")
        .arg(lowest)
        .arg(highest);
}

// Builds the table for one die and joins its faces into text, so that a failing comparison prints
// both whole tables. The size must be below AveragingFaceTableSize, as the loop reads up to
// faces[size].
QString faceTable(int size, int param)
{
    std::array<qint16, AveragingFaceTableSize> faces{};
    BuildAveragingFaces(faces, size, param);
    QStringList list;
    // Faces are indexed by the drawn number, so reading starts at 1 and index 0 is left out.
    for (int j = 1; j <= size; ++j)
        list << QString::number(faces[j]);
    return list.join(u", ");
}

} // namespace

class TestRollFaceChanging : public QObject {
    Q_OBJECT

private slots:
    void rolls_data()
    {
        // Qt Test needs the columns before the first row is added.
        RollTable::addColumns();

        // The worked examples; digit dice draw zero-based, so the faces 8 and 1 are draws 7, 0.
        addRow("digit dice 2d10", {Digits, 2, 10, 0}, {7, 0}, u"7,  0"_s, u"70"_s, u"z10 z10"_s,
               u"7 0"_s);
        // Sorting comes before the digits are joined, and the leading zero is kept: draws 7 and 0
        // become 07.
        addRow("digit dice 2d10 ascending",
               {.type = Digits, .numDice = 2, .size = 10, .param = 0, .sort = 1}, {7, 0},
               u"0,  7"_s, u"07"_s, u"z10 z10"_s);
        // The parameter is added to the zero-based draw, so draws 2 and 4 become 3 and 5. The
        // total is these digits side by side, not their sum.
        addRow("digit dice 2d6 counting from 1", {Digits, 2, 6, 1}, {2, 4}, u"3,  5"_s, u"35"_s,
               u"z6 z6"_s, u"2=3 4=5"_s);
        // Parameter 2 makes the two lowest faces a minus and the two highest a plus. Draws 6, 3,
        // 1, 2 are therefore +1, 0, -1, -1, which gives -1.
        addRow("fudge 4d6", {Fudge, 4, 6, 2}, {6, 3, 1, 2}, u"+ 0 - -"_s, u"-1"_s,
               u"f6 f6 f6 f6"_s);
        addRow("fudge 4d6 ascending", {.type = Fudge, .numDice = 4, .param = 2, .sort = 1},
               {6, 3, 1, 2}, u"- - 0 +"_s, u"-1"_s, u"f6 f6 f6 f6"_s, u"1 2 3 6"_s);
        // A positive total carries a plus sign, while a total of 0 has none.
        addRow("fudge 4d6 positive", {Fudge, 4, 6, 2}, {5, 6, 4, 1}, u"+ + 0 -"_s, u"+1"_s,
               u"f6 f6 f6 f6"_s);
        addRow("fudge 2d6 blanks", {Fudge, 2, 6, 2}, {3, 4}, u"0 0"_s, u"0"_s, u"f6 f6"_s);
        // With parameter 1 a d6 has the faces 2, 3, 3, 4, 4, 5, so draws 1, 6, 4 become 2, 5, 4.
        // The last text writes an equals sign just for faces that changed.
        addRow("averaging 3d6", {Averaging, 3, 6, 1}, {1, 6, 4}, u"2,  5,  4"_s, u"11"_s,
               u"f6 f6 f6"_s, u"1=2 6=5 4"_s);
        // Draws alternate between a d20 and the dividing die, whose size is the parameter.
        // Quotients are rounded to the nearest integer with halves going up: 7/3 is 2 and 9/2 is
        // 5.
        addRow("divided 2d20 over d6", {Divided, 2, 20, 6}, {7, 3, 9, 2}, u"7/3=2, 9/2=5"_s, u"7"_s,
               u"f20 f6 f20 f6"_s, u"7(3)=2 9(2)=5"_s);

        // Digit dice.
        addRow("digit dice ignore the total modifiers", {Digits, 3, 10, 0, 0, 5, 3}, {0, 0, 7},
               u"0,  0,  7"_s, u"007"_s, u"z10 z10 z10"_s);
        addRow("digit dice descending read another number",
               {.type = Digits, .numDice = 3, .size = 10, .param = 0, .sort = 2}, {3, 9, 0},
               u"9,  3,  0"_s, u"930"_s, u"z10 z10 z10"_s);
        // The total stays empty, neither 0 nor the total adder 4, because there are no digits to
        // join.
        addRow("digit dice without dice", {.type = Digits, .numDice = 0, .totalAdder = 4}, {},
               u""_s, u""_s, u""_s);
        addRow("digit dice values of two digits", {Digits, 2, 10, 0, 5}, {9, 2}, u"14,  7"_s,
               u"147"_s, u"z10 z10"_s);
        // The sign is joined like any other character: -2 and 2 read as -22.
        addRow("digit dice negative value", {Digits, 2, 10, 0, -3}, {1, 5}, u"-2,  2"_s, u"-22"_s,
               u"z10 z10"_s);
        // 1 + 32767 is already out of range, although the later -5 would bring it back to 32763.
        // Adding everything in a wider type before one check would break this row.
        addRow("digit dice parameter and adder checked in turn", {Digits, 1, 10, 32767, -5}, {1},
               OverflowDetails, u"Overflow!"_s, u"z10"_s);

        // FUDGE.
        addRow("fudge parameter 0 reads every face as blank", {Fudge, 2, 6, 0}, {1, 6}, u"0 0"_s,
               u"0"_s, u"f6 f6"_s);
        addRow("fudge total adder shows its sign", {Fudge, 2, 6, 0, 0, 3}, {1, 6}, u"0 0"_s,
               u"+3"_s, u"f6 f6"_s);
        // The adder changes the sum but not the symbols: two blanks count 1 each.
        addRow("fudge die adder counts on every die", {Fudge, 2, 6, 2, 1}, {3, 4}, u"0 0"_s,
               u"+2"_s, u"f6 f6"_s);
        addRow("fudge negative multiplier", {Fudge, 2, 6, 2, 0, 0, -2}, {6, 5}, u"+ +"_s, u"-4"_s,
               u"f6 f6"_s);
        addRow("fudge without dice", {.type = Fudge, .numDice = 0, .totalAdder = -2}, {}, u""_s,
               u"-2"_s, u""_s);
        // With parameter 9 on a d6 the minus and plus ranges both cover the whole die, and the
        // minus reading wins.
        addRow("fudge parameter above the die reads every face as minus", {Fudge, 2, 6, 9}, {6, 1},
               u"- -"_s, u"-2"_s, u"f6 f6"_s);
        addRow("fudge total overflows with the die adders", {Fudge, 2, 6, 2, 32767}, {3, 3},
               OverflowDetails, u"Overflow!"_s, u"f6 f6"_s);
        // Face 1 counts -1, and adding -32768 gives -32769, one below the range.
        addRow("fudge minus then adder checked in turn", {Fudge, 1, 6, 2, -32768}, {1},
               OverflowDetails, u"Overflow!"_s, u"f6"_s);

        // Averaging.
        addRow("averaging d6 parameter 2 is parameter 1", {Averaging, 2, 6, 2}, {1, 6}, u"2,  5"_s,
               u"7"_s, u"f6 f6"_s);
        addRow("averaging negative parameter keeps the faces", {Averaging, 2, 6, -5}, {1, 6},
               u"1,  6"_s, u"7"_s, u"f6 f6"_s);
        // The adder comes after the face change and before the sort: 1, 6, 4 become 2, 5, 4, then
        // -1, 2, 1.
        addRow("averaging with adder descending",
               {.type = Averaging, .numDice = 3, .param = 1, .dieAdder = -3, .sort = 2}, {1, 6, 4},
               u"2,  1, -1"_s, u"2"_s, u"f6 f6 f6"_s);
        addRow("averaging d100 at its parameter limit", {Averaging, 1, 100, 33}, {1}, u"34"_s,
               u"34"_s, u"f100"_s);
        addRow("averaging die of one face", {Averaging, 1, 1, 0}, {1}, u"1"_s, u"1"_s, u"f1"_s);
        // The size is refused even though parameter 1 is well within what a die this large could
        // replace.
        addRow("averaging more than 100 faces", {Averaging, 1, 101, 1}, {},
               u"An averaging die has at most 100 faces, and this one has 101."_s, Impossible,
               u""_s);
        addRow("averaging the largest die", {Averaging, 3, 32767, 0}, {},
               u"An averaging die has at most 100 faces, and this one has 32767."_s, Impossible,
               u""_s);
        addRow("averaging parameter over the limit", {Averaging, 2, 6, 3}, {},
               u"An averaging die of size 6 can replace at most 2 extreme values, and the "
               "parameter asks for 3."_s,
               Impossible, u""_s);
        addRow("averaging d100 one over the limit", {Averaging, 1, 100, 34}, {},
               u"An averaging die of size 100 can replace at most 33 extreme values, and the "
               "parameter asks for 34."_s,
               Impossible, u""_s);
        addRow("averaging die of one face with a parameter", {Averaging, 1, 1, 1}, {},
               u"An averaging die of size 1 can replace at most 0 extreme values, and the "
               "parameter asks for 1."_s,
               Impossible, u""_s);
        // Both the size and the parameter are out of range here, but with no dice to roll neither
        // is checked and the total adder alone is the result.
        addRow("averaging without dice is not refused",
               {.type = Averaging, .numDice = 0, .size = 500, .param = 32767, .totalAdder = 6}, {},
               u""_s, u"6"_s, u""_s);
        addRow("averaging face with adder overflows", {Averaging, 1, 6, 1, 32767}, {4},
               OverflowDetails, u"Overflow!"_s, u"f6"_s);

        // Divided.
        addRow("divided negative dice round halves upwards", {Divided, 3, 20, 3, -4},
               {1, 2, 7, 3, 7, 2}, u"-3/-2=2, 3/-1=-3, 3/-2=-1"_s, u"-2"_s,
               u"f20 f3 f20 f3 f20 f3"_s);
        // The quotients come up as 5, 5, 4. Selection sort swaps the first with the last, which
        // leaves 10/2 ahead of 9/2; a stable sort would keep 9/2 first and fail this row.
        addRow("divided ascending keeps the selection order",
               {.type = Divided, .numDice = 3, .size = 20, .param = 6, .sort = 1},
               {9, 2, 10, 2, 4, 1}, u"4/1=4, 10/2=5, 9/2=5"_s, u"14"_s,
               repeated(QStringLiteral("f20 f6"), 3));
        addRow("divided denominator without faces", {Divided, 1, 20, 0}, {},
               u"The dividing die needs at least one face, and the parameter gives it 0."_s,
               Impossible, u""_s);
        addRow("divided denominator of negative faces", {Divided, 1, 20, -32768}, {},
               u"The dividing die needs at least one face, and the parameter gives it -32768."_s,
               Impossible, u""_s);
        // The whole range of the dividing die is judged beforehand, so the setting is refused
        // without waiting for a 0 to come up.
        addRow("divided denominator starting at 0", {Divided, 1, 20, 6, -1}, {},
               denominatorCanBeZero(0, 5), Impossible, u""_s);
        addRow("divided denominator ending at 0", {Divided, 1, 20, 6, -6}, {},
               denominatorCanBeZero(-5, 0), Impossible, u""_s);
        // The dividing die runs from -6 to -1 and misses 0, so it is accepted. The adder applies
        // to both dice: 13 - 7 = 6 and 5 - 7 = -2.
        addRow("divided denominator wholly negative", {Divided, 1, 20, 6, -7}, {13, 5},
               u"6/-2=-3"_s, u"-3"_s, u"f20 f6"_s);
        addRow("divided without dice is not refused",
               {.type = Divided, .numDice = 0, .size = 20, .param = 0, .totalAdder = 1}, {}, u""_s,
               u"1"_s, u""_s);
        // The single request shows that the roll stops at 32767 + 1 and asks for no f6.
        addRow("divided numerator overflows before the denominator is drawn",
               {Divided, 1, 32767, 6, 1}, {32767}, OverflowDetails, u"Overflow!"_s, u"f32767"_s);
        // A dividing die of one face leaves the quotients at 32767 and 1. Each fits, but their sum
        // 32768 does not.
        addRow("divided total overflows", {Divided, 2, 32767, 1}, {32767, 1, 1, 1}, OverflowDetails,
               u"Overflow!"_s, u"f32767 f1 f32767 f1"_s);
    }

    // Qt Test pairs this slot with rolls_data by name and runs it once per row.
    void rolls() { RollTable::checkRow(); }

    void averagingFaces_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("param");
        QTest::addColumn<QString>("faces");
        QTest::addRow("d6 0") << 6 << 0 << "1, 2, 3, 4, 5, 6";
        QTest::addRow("d6 1") << 6 << 1 << "2, 3, 3, 4, 4, 5";
        // Parameters 1 and 2 give the same d6 table, an exception that the d8 rows below do not
        // share.
        QTest::addRow("d6 2") << 6 << 2 << "2, 3, 3, 4, 4, 5";
        // The extremes 1 and 8 are gone, and the middle faces 4 and 5 come up twice to keep eight
        // entries.
        QTest::addRow("d8 1") << 8 << 1 << "2, 3, 4, 4, 5, 5, 6, 7";
        QTest::addRow("d8 2") << 8 << 2 << "3, 3, 4, 4, 5, 5, 6, 6";
        QTest::addRow("d8 3") << 8 << 3 << "3, 4, 4, 4, 5, 5, 5, 6";
        QTest::addRow("d10 1") << 10 << 1 << "2, 3, 4, 5, 5, 6, 6, 7, 8, 9";
        QTest::addRow("d10 2") << 10 << 2 << "3, 4, 4, 5, 5, 6, 6, 7, 7, 8";
        QTest::addRow("d10 3") << 10 << 3 << "4, 4, 5, 5, 5, 6, 6, 6, 7, 7";
        QTest::addRow("d12 4") << 12 << 4 << "5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8";
        QTest::addRow("d20 1") << 20 << 1
                               << "2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 11, 11, 12, 13, 14, 15, 16, "
                                  "17, 18, 19";
        // Faces 8 to 13 remain: 8 and 13 fill two entries each and the four between them fill four
        // each, 20 in all.
        QTest::addRow("d20 7") << 20 << 7
                               << "8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, "
                                  "12, 13, 13";
        // An odd die has a single middle face, so 3 takes the place of both 1 and 5.
        QTest::addRow("d5 1") << 5 << 1 << "2, 3, 3, 3, 4";
        QTest::addRow("d1 0") << 1 << 0 << "1";
        QTest::addRow("d2 1") << 2 << 1 << "1, 2";
        QTest::addRow("d3 1") << 3 << 1 << "2, 2, 2";
    }

    void averagingFaces()
    {
        // The fetched names and types must match the columns declared in the data slot.
        QFETCH(int, size);
        QFETCH(int, param);
        QFETCH(QString, faces);
        QCOMPARE(faceTable(size, param), faces);
    }

    // Every die the engine accepts keeps its faces inside the die and the table: ordered values
    // of the die, index 0 and the positions past the die untouched.
    void averagingFacesStayInTheTable()
    {
        for (int size = 1; size <= MaxAveragingFaces; ++size) {
            // -1 covers the negative parameters. The leading :: is needed because the test slot of
            // the same name hides the engine function inside this class.
            for (int param = -1; param <= ::averagingParamLimit(size); ++param) {
                // A fresh zeroed table for each pair keeps faces of an earlier die from being
                // taken for stray writes.
                std::array<qint16, AveragingFaceTableSize> faces{};
                BuildAveragingFaces(faces, size, param);
                QCOMPARE(faces[0], qint16(0));
                for (int j = 1; j <= size; ++j) {
                    QVERIFY2(faces[j] >= 1 && faces[j] <= size,
                             qPrintable(QStringLiteral("d%1 param %2").arg(size).arg(param)));
                    // The first face has no predecessor within the die, since index 0 is not a
                    // face.
                    QVERIFY(j == 1 || faces[j - 1] <= faces[j]);
                }
                // The entries past the die must still hold their initial 0, which exposes a write
                // beyond the requested size.
                for (int j = size + 1; j < AveragingFaceTableSize; ++j)
                    QCOMPARE(faces[j], qint16(0));
            }
        }
    }

    // The expected limits equal a third of the size rounded to the nearest integer: 4 gives 1, 5
    // gives 2 and 20 gives 7.
    void averagingParamLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addRow("d1") << 1 << 0;
        QTest::addRow("d2") << 2 << 1;
        QTest::addRow("d4") << 4 << 1;
        QTest::addRow("d5") << 5 << 2;
        QTest::addRow("d6") << 6 << 2;
        QTest::addRow("d12") << 12 << 4;
        QTest::addRow("d20") << 20 << 7;
        QTest::addRow("d100") << 100 << 33;
    }

    void averagingParamLimit()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QCOMPARE(::averagingParamLimit(size), limit);
    }
};

// Runs the tests with a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRollFaceChanging)
#include "tst_rollfacechanging.moc"
