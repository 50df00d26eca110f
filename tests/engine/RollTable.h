#pragma once

// Shared columns and checks for the tables of rolls: a setting, the draws handed out, and the
// details, result and exact draw requests expected.

#include "MakeSetting.h"
#include "ScriptedRandomSource.h"
#include "model/clsDiceSetting.h"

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
}

// requests lists the expected draw requests separated by blanks, "f6 f6 z10".
inline void addRow(const char* name, const Dice& dice, const QList<int>& draws,
                   const QString& details, const QString& result, const QString& requests)
{
    QTest::addRow("%s", name) << dice.setting() << draws << details << result << requests;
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

    const clsDiceSetting before = setting;
    ScriptedRandomSource source(draws);
    QString rolledDetails = QStringLiteral("stale text");
    const QString rolledResult = setting.Roll(rolledDetails, source);

    QCOMPARE(rolledDetails, details);
    QCOMPARE(rolledResult, result);
    QCOMPARE(source.requests().join(QLatin1Char(' ')), requests);
    QCOMPARE(source.reseeds(), 1);
    QVERIFY(!source.overrun());
    QCOMPARE(source.remaining(), 0);
    QCOMPARE(setting, before);
}

} // namespace RollTable
