#pragma once

// Shared columns and checks for the tables of rolls: a setting, the draws handed out, and the
// details, result and exact draw requests expected.

#include "MakeSetting.h"
#include "ScriptedRandomSource.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"

#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(clsDiceSetting)

namespace RollTable {

struct Dice {
    int type = 0;
    int numDice = 1;
    int size = 6;
    int param = 1;
    int dieAdder = 0;
    int totalAdder = 0;
    int multiplier = 1;
    int sort = 0;

    clsDiceSetting setting() const
    {
        return makeSetting(type, numDice, size, param, dieAdder, totalAdder, multiplier, sort);
    }
};

inline void addColumns()
{
    QTest::addColumn<clsDiceSetting>("setting");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("requests");
    QTest::addColumn<QString>("dice");
}

// requests lists the expected draw requests separated by blanks, "f6 f6 z10". dice, where a row
// gives it, describes the outcome's dice as described by describeDice.
inline void addRow(const char* name, const Dice& dice, const QList<int>& draws,
                   const QString& details, const QString& result, const QString& requests,
                   const QString& typedDice = {})
{
    QTest::addRow("%s", name) << dice.setting() << draws << details << result << requests
                              << typedDice;
}

// The outcome's dice in listed order, separated by blanks: each die as its face, "=value" when
// the value differs from the face, its chain's draws in parentheses, "*" for the wild die, the
// whole in square brackets when the die does not count. "6 5 3 [2]", "98(97,12)=207".
inline QString describeDice(const RollOutcome& outcome)
{
    QStringList dice;
    for (const RolledDie& die : outcome.dice) {
        QString text = QString::number(die.face);
        const std::span<const qint16> chain = outcome.chainOf(die);
        if (!chain.empty()) {
            QStringList draws;
            for (const qint16 draw : chain)
                draws.append(QString::number(draw));
            text += u'(' + draws.join(u',') + u')';
        }
        if (die.value != die.face)
            text += u'=' + QString::number(die.value);
        if (die.wild)
            text += u'*';
        dice.append(die.kept ? text : u'[' + text + u']');
    }
    return dice.join(u' ');
}

// The typed result must say what the text says: the number of a numeric result, the refusal,
// the botches, the body and stun; no number where the text shows none.
inline void checkTypedResult(const clsDiceSetting& setting, const RollOutcome& outcome,
                             const QString& result)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+$"));
    static const QRegularExpression botches(QStringLiteral("^Botch! \\((\\d+)\\)$"));
    static const QRegularExpression champions(QStringLiteral("^(-?\\d+) b, (-?\\d+) s$"));
    const QHash<QString, RefusalKind> refusals{
        {QStringLiteral("Overflow!"), RefusalKind::Overflow},
        {QStringLiteral("Too many dice!"), RefusalKind::TooManyDice},
        {QStringLiteral("Impossible die!"), RefusalKind::ImpossibleDie},
        {QStringLiteral("Endless roll!"), RefusalKind::EndlessRoll}};

    if (refusals.contains(result)) {
        QCOMPARE(outcome.kind, ResultKind::Refused);
        QCOMPARE(outcome.refusal, std::optional<RefusalKind>(refusals.value(result)));
        QVERIFY(outcome.dice.empty());
    } else {
        QVERIFY(!outcome.refusal);
    }
    if (setting.DieType == DieTypeCode::DigitDice && !outcome.refusal) {
        QCOMPARE(outcome.kind, ResultKind::Digits);
        QVERIFY(!outcome.total);
    } else if (number.match(result).hasMatch()) {
        QVERIFY(outcome.kind == ResultKind::Number || outcome.kind == ResultKind::SignedNumber);
        QCOMPARE(outcome.total, std::optional<qint16>(qint16(result.toInt())));
    } else {
        QVERIFY(!outcome.total);
    }
    if (result == u"Botch!") {
        QCOMPARE(outcome.kind, ResultKind::Botch);
        QCOMPARE(outcome.botches, qint16(1));
    } else if (const QRegularExpressionMatch m = botches.match(result); m.hasMatch()) {
        QCOMPARE(outcome.kind, ResultKind::Botch);
        QCOMPARE(outcome.botches, qint16(m.captured(1).toInt()));
    }
    if (result == u"Fumble!")
        QCOMPARE(outcome.kind, ResultKind::Fumble);
    if (const QRegularExpressionMatch m = champions.match(result); m.hasMatch()) {
        QCOMPARE(outcome.kind, ResultKind::BodyAndStun);
        QCOMPARE(outcome.body, qint16(m.captured(1).toInt()));
        QCOMPARE(outcome.stun, qint16(m.captured(2).toInt()));
    }
    if (result.isEmpty())
        QVERIFY(outcome.showsNothing());
}

// The same draw request n times, for rows of many dice.
inline QString repeated(const QString& request, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << request;
    return list.join(QLatin1Char(' '));
}

// Rolls the row's setting on its draws and checks every expectation, including a single reseed
// before the draws and that every scripted draw was used.
inline void checkRow()
{
    QFETCH(clsDiceSetting, setting);
    QFETCH(QList<int>, draws);
    QFETCH(QString, details);
    QFETCH(QString, result);
    QFETCH(QString, requests);
    QFETCH(QString, dice);

    const clsDiceSetting before = setting;
    ScriptedRandomSource source(draws);
    const RollOutcome outcome = roll(setting, source);
    const RollTexts texts = formatRoll(outcome);

    QCOMPARE(texts.details, details);
    QCOMPARE(texts.result, result);
    QCOMPARE(resultText(outcome.result()), result);
    checkTypedResult(setting, outcome, result);
    if (QTest::currentTestFailed())
        return;
    if (!dice.isEmpty())
        QCOMPARE(describeDice(outcome), dice);
    QCOMPARE(source.requests().join(QLatin1Char(' ')), requests);
    QCOMPARE(source.reseeds(), 1);
    QVERIFY(!source.overrun());
    QCOMPARE(source.remaining(), 0);
    QCOMPARE(setting, before);
}

} // namespace RollTable
