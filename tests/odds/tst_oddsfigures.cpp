#include "MakeSetting.h"
#include "engine/RollFormatter.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"
#include "odds/Odds.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Exact odds against figures known outside the program, the listing order, the summary figures,
// and the settings that a roll answers without chance.

namespace {

OddsDistribution exact(const clsDiceSetting& setting)
{
    OddsOptions options;
    options.allowEstimate = false;
    return computeOdds(setting, {}, options);
}

QStringList results(const QList<OddsOutcome>& outcomes)
{
    QStringList texts;
    for (const OddsOutcome& o : outcomes)
        texts << o.result;
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(clsDiceSetting)

class tst_OddsFigures : public QObject {
    Q_OBJECT

private slots:
    void threeD6();
    void fourD6KeepThreeAverages12_2446();
    void percentileOpenEndedTail();
    void overflowHasItsProbability();
    void massAddsUpWithinTheStatedError_data();
    void massAddsUpWithinTheStatedError();
    void answersWithoutChanceAreCertain_data();
    void answersWithoutChanceAreCertain();
    void gameTextsFollowTheNumbers();
    void championsMarginals();
    void outcomesAreKeyedByWhatTheyShow();
};

void tst_OddsFigures::threeD6()
{
    const OddsDistribution odds = exact(makeSetting(DieTypeCode::Total, 3, 6, 0));
    QVERIFY(odds.exact);
    QCOMPARE(odds.rolls, 0);
    QCOMPARE(odds.tail, 0.0);
    QVERIFY(odds.error < 1e-14);
    QCOMPARE(odds.outcomes.size(), 16);
    QCOMPARE(odds.outcomes.first().result, QStringLiteral("3"));
    QCOMPARE(odds.outcomes.last().result, QStringLiteral("18"));
    QVERIFY(std::abs(odds.probabilityOf(u"10"_s) + odds.probabilityOf(u"11"_s) - 0.25) <=
            odds.error);
    QVERIFY(std::abs(odds.probabilityOf(u"3"_s) - 1.0 / 216) <= odds.error);
    QVERIFY(std::abs(odds.probabilityAtLeast(15) - 20.0 / 216) <= odds.error);
    QVERIFY(std::abs(odds.probabilityAtMost(10) - 0.5) <= odds.error);
    const OddsOutcome& ten = odds.outcomes[7];
    QCOMPARE(ten.result, QStringLiteral("10"));
    QVERIFY(std::abs(ten.atMost - 0.5) <= odds.error);
    QVERIFY(std::abs(ten.atLeast - (0.5 + 27.0 / 216)) <= odds.error);
    QVERIFY(odds.summary.valid);
    QVERIFY(std::abs(odds.summary.mean - 10.5) < 1e-12);
    QVERIFY(std::abs(odds.summary.sd - std::sqrt(35.0 / 4)) < 1e-12);
    QCOMPARE(odds.summary.median, 10.0);
    QCOMPARE(odds.summary.lowest, 3.0);
    QCOMPARE(odds.summary.highest, 18.0);
}

void tst_OddsFigures::fourD6KeepThreeAverages12_2446()
{
    const OddsDistribution odds = exact(makeSetting(DieTypeCode::TotalHighest, 4, 6, 3));
    QVERIFY(odds.exact);
    QVERIFY(std::abs(odds.summary.mean - 15869.0 / 1296) < 1e-12);
    QCOMPARE(QString::number(odds.summary.mean, 'f', 4), QStringLiteral("12.2446"));
    QVERIFY(std::abs(odds.probabilityOf(u"18"_s) - 21.0 / 1296) <= odds.error);
    QVERIFY(std::abs(odds.probabilityOf(u"3"_s) - 1.0 / 1296) <= odds.error);
}

// Rerolls at 96..100 add and at 1..5 subtract: a result of 101 or more needs a first roll of
// 96..100 and a reroll that makes up the difference, 4.9% in all; 0 or less mirrors it.
void tst_OddsFigures::percentileOpenEndedTail()
{
    const OddsDistribution odds = exact(makeSetting(DieTypeCode::OpenEnded, 1, 100, 5));
    QVERIFY(odds.exact);
    QVERIFY(odds.tail > 0);
    QVERIFY(odds.tail < 1e-12);
    QVERIFY(std::abs(odds.probabilityAtLeast(101) - 0.049) < 1e-12);
    QVERIFY(std::abs(odds.probabilityAtMost(0) - 0.049) < 1e-12);
    QVERIFY(std::abs(odds.summary.mean - 50.5) < 1e-9);
    // Three high rolls in a row and more are listed: the list runs far into the chains.
    QVERIFY(odds.probabilityAtLeast(96 * 3 + 1) > 0);
    QVERIFY(odds.summary.highest > 500);
    QVERIFY(odds.summary.lowest < -500);
    QVERIFY(std::abs(odds.listedMass() + odds.tail - 1) <= odds.error);
}

void tst_OddsFigures::overflowHasItsProbability()
{
    // 2d6 times 3000 leaves the range from a total of 11 up.
    const OddsDistribution odds = exact(makeSetting(DieTypeCode::Total, 2, 6, 0, 0, 0, 3000));
    QVERIFY(std::abs(odds.probabilityOf(u"Overflow!"_s) - 3.0 / 36) <= odds.error);
    QCOMPARE(odds.outcomes.last().result, QStringLiteral("Overflow!"));
    QCOMPARE(odds.outcomes.last().numeric, false);
    QCOMPARE(odds.outcomes[odds.outcomes.size() - 2].result, QStringLiteral("30000"));
    // A long series of d30000 at or below 29999 runs past 32767 counted rolls a third of the
    // time: (29999 / 30000) ^ 32767.
    const OddsDistribution series = exact(makeSetting(DieTypeCode::SeriesCount, 1, 30000, 29999));
    QVERIFY(std::abs(series.probabilityOf(u"Overflow!"_s) - std::pow(29999.0 / 30000, 32767)) <
            1e-9);
}

void tst_OddsFigures::massAddsUpWithinTheStatedError_data()
{
    QTest::addColumn<clsDiceSetting>("setting");
    using namespace DieTypeCode;
    QTest::addRow("9999d6 - 3") << makeSetting(Total, 9999, 6, 0, -3);
    QTest::addRow("100d20 keep 50") << makeSetting(TotalHighest, 100, 20, 50);
    QTest::addRow("100d100 open-ended") << makeSetting(OpenEnded, 100, 100, 5);
    QTest::addRow("30 open-high d6") << makeSetting(OpenHigh, 30, 6, 1);
    QTest::addRow("9999 count over") << makeSetting(CountOver, 9999, 10, 6);
    QTest::addRow("100 total over") << makeSetting(TotalOver, 100, 20, 10);
    QTest::addRow("100 averaging d100") << makeSetting(Averaging, 100, 100, 33);
    QTest::addRow("100 fudge") << makeSetting(Fudge, 100, 6, 2);
    QTest::addRow("100 divided") << makeSetting(Divided, 100, 20, 6);
    QTest::addRow("100 series") << makeSetting(SeriesCount, 100, 6, 3);
    QTest::addRow("5 digits") << makeSetting(DigitDice, 5, 10, 0);
    QTest::addRow("ars magica stress") << makeSetting(ArsMagica, 1, 10, 1);
    QTest::addRow("champions normal 40d6") << makeSetting(Champions, 40, 6, 1);
    QTest::addRow("champions killing 40d6") << makeSetting(Champions, 40, 6, 0);
    QTest::addRow("exalted 100d10") << makeSetting(Exalted, 100, 10, 7);
    QTest::addRow("weg 30d6 p1") << makeSetting(WegWild, 30, 6, 1);
    QTest::addRow("weg 30d6 p2") << makeSetting(WegWild, 30, 6, 2);
}

void tst_OddsFigures::massAddsUpWithinTheStatedError()
{
    QFETCH(clsDiceSetting, setting);
    const OddsDistribution odds = exact(setting);
    QVERIFY(odds.exact);
    QVERIFY(odds.error > 0);
    QVERIFY2(odds.error < 1e-9, qPrintable(QString::number(odds.error)));
    QVERIFY(odds.tail < 1e-12);
    const double mass = odds.listedMass() + odds.tail;
    QVERIFY2(std::abs(mass - 1) <= odds.error, qPrintable(QString::number(mass - 1)));
    for (const OddsOutcome& o : odds.outcomes) {
        QVERIFY(o.probability > 0);
        QVERIFY(o.lower <= o.probability && o.probability <= o.upper);
    }
}

void tst_OddsFigures::answersWithoutChanceAreCertain_data()
{
    QTest::addColumn<clsDiceSetting>("setting");
    QTest::addColumn<QString>("result");
    using namespace DieTypeCode;
    QTest::addRow("no dice") << makeSetting(Total, 0, 6, 0, 0, 5) << "5";
    QTest::addRow("unknown type") << makeSetting(5, 3, 6, 0) << "";
    QTest::addRow("too many dice") << makeSetting(Total, 10000, 6, 0) << "Too many dice!";
    QTest::addRow("averaging d120") << makeSetting(Averaging, 2, 120, 1) << "Impossible die!";
    QTest::addRow("no faces") << makeSetting(Total, 2, 0, 0) << "Impossible die!";
    QTest::addRow("open-ended every face rerolls")
        << makeSetting(OpenEnded, 1, 6, 6) << "Endless roll!";
    QTest::addRow("series nothing ends")
        << makeSetting(SeriesCount, 1, 6, 3, -4) << "Endless roll!";
    QTest::addRow("divide by zero") << makeSetting(Divided, 1, 6, 3, -2) << "Impossible die!";
    QTest::addRow("no dice, the largest adder")
        << makeSetting(Total, 0, 6, 0, 0, 32767, 1) << "32767";
}

void tst_OddsFigures::answersWithoutChanceAreCertain()
{
    QFETCH(clsDiceSetting, setting);
    QFETCH(QString, result);
    const OddsDistribution odds = computeOdds(setting);
    QVERIFY(odds.exact);
    QCOMPARE(results(odds.outcomes), QStringList{result});
    QCOMPARE(odds.outcomes.first().probability, 1.0);
}

void tst_OddsFigures::gameTextsFollowTheNumbers()
{
    // Three botch dice on a d2: botches are common, and 1s double until the multiplier leaves
    // the range.
    const OddsDistribution ars = exact(makeSetting(DieTypeCode::ArsMagica, 1, 2, 3));
    const QStringList texts = results(ars.outcomes);
    const int botch = static_cast<int>(texts.indexOf(u"Botch!"_s));
    QVERIFY(botch > 0);
    QCOMPARE(texts.mid(botch),
             (QStringList{u"Botch!"_s, u"Botch! (2)"_s, u"Botch! (3)"_s, u"Overflow!"_s}));
    for (int i = 0; i < botch; ++i)
        QVERIFY(ars.outcomes[i].numeric);
    // 1 in 2 first rolls is 0, and each botch die is 0 with 1 in 2.
    QVERIFY(std::abs(ars.probabilityOf(u"Botch! (3)"_s) - 1.0 / 16) <= ars.error);
    // The fifteenth 1 in a row doubles past 32767, and so does a 2 after the fourteenth.
    QVERIFY(std::abs(ars.probabilityOf(u"Overflow!"_s) - std::pow(0.5, 14)) <= ars.error);

    const OddsDistribution exalted = exact(makeSetting(DieTypeCode::Exalted, 2, 10, 7));
    QCOMPARE(exalted.outcomes.last().result, QStringLiteral("Fumble!"));
    // No success with a 1 among two dice: 36 of the 100 pairs fail, 25 of those without a 1.
    QVERIFY(std::abs(exalted.probabilityOf(u"Fumble!"_s) - 0.11) <= exalted.error);
    QVERIFY(std::abs(exalted.probabilityOf(u"0"_s) - 0.25) <= exalted.error);

    const OddsDistribution fudge = exact(makeSetting(DieTypeCode::Fudge, 4, 6, 2));
    QCOMPARE(results(fudge.outcomes), (QStringList{u"-4"_s, u"-3"_s, u"-2"_s, u"-1"_s, u"0"_s,
                                                   u"+1"_s, u"+2"_s, u"+3"_s, u"+4"_s}));
}

void tst_OddsFigures::championsMarginals()
{
    const OddsDistribution odds = exact(makeSetting(DieTypeCode::Champions, 3, 6, 1));
    QVERIFY(odds.joint);
    QVERIFY(!odds.summary.valid);
    QVERIFY(std::abs(odds.probabilityOf(u"6 b, 18 s"_s) - 1.0 / 216) <= odds.error);
    // The stun is 3d6; each die gives no body on a 1, two on a 6 and one otherwise.
    QCOMPARE(odds.stun.size(), 16);
    QVERIFY(std::abs(odds.stunSummary.mean - 10.5) < 1e-12);
    QVERIFY(std::abs(odds.bodySummary.mean - 3.0) < 1e-12);
    QCOMPARE(odds.body.first().result, QStringLiteral("0"));
    QVERIFY(std::abs(odds.body.first().probability - 1.0 / 216) <= odds.error);
    QCOMPARE(odds.body.last().result, QStringLiteral("6"));
    // The joint texts run by body, then by stun.
    QCOMPARE(odds.outcomes.first().result, QStringLiteral("0 b, 3 s"));
    QCOMPARE(odds.outcomes.last().result, QStringLiteral("6 b, 18 s"));
}

// Numbers are listed by their number and the other results by their kind and parts, each with
// the formatter's text; the estimate lists the same keys as the exact answer.
void tst_OddsFigures::outcomesAreKeyedByWhatTheyShow()
{
    using namespace DieTypeCode;
    const OddsDistribution ars = exact(makeSetting(ArsMagica, 1, 10, 2));
    QCOMPARE(ars.outcomes.first().key, RollResult::number(0));
    QVERIFY(ars.probabilityOf(RollResult::botch(2)) > 0);
    QCOMPARE(ars.probabilityOf(RollResult::botch(2)), ars.probabilityOf(u"Botch! (2)"_s));
    for (const OddsOutcome& o : ars.outcomes) {
        QCOMPARE(o.result, resultText(o.key));
        QCOMPARE(o.numeric, o.key.total.has_value());
    }

    const OddsDistribution fudge = exact(makeSetting(Fudge, 1, 6, 2));
    QCOMPARE(fudge.outcomes.last().key, RollResult::signedNumber(1));
    QCOMPARE(fudge.outcomes.last().result, u"+1"_s);

    // Two dice whose values are 1 and 12 or 11 and 2 both show "112": one outcome, which reads
    // as the number 112.
    const OddsDistribution digits = exact(makeSetting(DigitDice, 2, 12, 1));
    const QStringList texts = results(digits.outcomes);
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
    QVERIFY(std::abs(digits.probabilityOf(u"112"_s) - 2.0 / 144) <= digits.error);
    const auto shown = std::find_if(digits.outcomes.begin(), digits.outcomes.end(),
                                    [](const OddsOutcome& o) { return o.result == u"112"_s; });
    QVERIFY(shown != digits.outcomes.end() && shown->numeric && shown->value == 112.0);
    QVERIFY(!shown->key.total);

    OddsOptions estimate;
    estimate.allowExact = false;
    estimate.estimateRolls = 20000;
    estimate.seed = 5;
    const OddsDistribution champions = computeOdds(makeSetting(Champions, 2, 6, 1), {}, estimate);
    const OddsDistribution exactChampions = exact(makeSetting(Champions, 2, 6, 1));
    for (const OddsOutcome& o : champions.outcomes) {
        QCOMPARE(o.key.kind, ResultKind::BodyAndStun);
        QVERIFY2(exactChampions.probabilityOf(o.key) > 0, qPrintable(o.result));
    }
    for (const OddsOutcome& o : champions.body)
        QCOMPARE(o.key.kind, ResultKind::Number);
}

QTEST_GUILESS_MAIN(tst_OddsFigures)
#include "tst_oddsfigures.moc"
