#include "engine/DiceLimits.h"
#include "engine/DieTypeRegistry.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "engine/SystemRandomSource.h"
#include "model/clsDiceSetting.h"

#include <QSet>
#include <QTest>

#include <algorithm>

// The registry is the one place a die type is described; these checks catch an entry that was
// added with a part left out.
class TestDieTypeRegistry : public QObject {
    Q_OBJECT

private slots:
    void everyEntryIsComplete()
    {
        QSet<qint16> codes;
        for (const DieTypeEntry& entry : DieTypeEntries()) {
            const QByteArray name = QByteArray::number(entry.code);
            QVERIFY2(!codes.contains(entry.code), "code " + name + " is registered twice");
            codes.insert(entry.code);
            QCOMPARE(FindDieTypeEntry(entry.code), &entry);
            QVERIFY2(*entry.listText, "list text of " + name);
            QVERIFY2(*entry.typeExplanation, "type explanation of " + name);
            QVERIFY2(*entry.parameterExplanation, "parameter explanation of " + name);
            QVERIFY2(entry.limits.numDice && entry.limits.dieSize && entry.limits.dieParam &&
                         entry.limits.dieAdder,
                     "limits of " + name);
            QVERIFY2(entry.defaultParam, "notation parameter of " + name);
        }
    }

    // A registered type without a roll rule would roll an empty result without a word.
    void everyTypeRolls_data()
    {
        QTest::addColumn<int>("type");
        for (const DieTypeEntry& entry : DieTypeEntries())
            QTest::addRow("%s", entry.listText) << int(entry.code);
    }

    void everyTypeRolls()
    {
        QFETCH(int, type);
        const qint16 code = qint16(type);
        QVERIFY2(FindDieTypeEntry(code)->roll, "the type has no roll rule");

        // The lowest number of dice and parameter the dialog allows, on a d10 without adders.
        clsDiceSetting setting;
        setting.DieType = code;
        setting.DieSize = 10;
        setting.NumDice = GetLimit(code, LimitCode::NumDiceLower, 1, setting.DieSize);
        setting.DieParam = GetLimit(code, LimitCode::DieParamLower, setting.NumDice, 10);
        setting.DieAdder =
            std::clamp<qint16>(0, GetLimit(code, LimitCode::DieAdderLower, setting.NumDice, 10),
                               GetLimit(code, LimitCode::DieAdderUpper, setting.NumDice, 10));
        for (int i = 0; i < 20; ++i) {
            const RollOutcome outcome = roll(setting, SystemRandomSource::instance());
            const RollTexts texts = formatRoll(outcome);
            QVERIFY2(!texts.result.isEmpty(), "rolled an empty result");
            QVERIFY2(!outcome.refusal, qPrintable(texts.result + u": "_qs + texts.details));
        }
    }
};

QTEST_GUILESS_MAIN(TestDieTypeRegistry)
#include "tst_dietyperegistry.moc"
