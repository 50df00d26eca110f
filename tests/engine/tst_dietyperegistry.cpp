#include "engine/DiceLimits.h"
#include "engine/DieTypeRegistry.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "engine/SystemRandomSource.h"
#include "model/DieTypeCode.h"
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

    // The label and the notation both name a type by these words, so a missing one would show
    // as a label without its type and a notation that cannot be read back.
    void everyEntryHasItsWords()
    {
        for (const DieTypeEntry& entry : DieTypeEntries()) {
            const QByteArray name = entry.listText;
            const DieTypeWords& words = entry.words;
            const QList<const char16_t*> all{words.name,          words.after,
                                             words.paramWords[0], words.paramWords[1],
                                             words.paramWords[2], words.countWord};
            for (const char16_t* word : all) {
                QVERIFY2(word, "a word of " + name + " is missing");
                const QString text = WordText(word);
                QVERIFY2(text.trimmed() == text, "a word of " + name + " has outer blanks");
            }
            // Plain totals and divided dice are written by their dice alone.
            const bool diceAlone =
                entry.code == DieTypeCode::Total || entry.code == DieTypeCode::Divided;
            QVERIFY2(diceAlone != (*words.name || *words.after), "the words naming " + name);
            // A game's name stands for its own die when no dice follow.
            QVERIFY2(!*words.name || words.gameDieSize > 0, "the game die of " + name);
            QVERIFY2(!*words.countWord || (*words.paramWords[0] && *words.paramWords[1]),
                     "the two rolls of " + name);
        }
        const DieTypeEntry* arsMagica = FindDieTypeEntry(DieTypeCode::ArsMagica);
        QCOMPARE(WordText(arsMagica->words.name), u"Ars Magica");
        QCOMPARE(arsMagica->words.gameDieSize, 10);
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

    // Which results a sum of dice groups can take: one number, never body and stun, digits
    // run together, or a fumble or botch in the number's place.
    void yieldsOneNumber_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("oneNumber");
        QTest::addRow("Total") << int(DieTypeCode::Total) << 1 << true;
        QTest::addRow("Total Highest") << int(DieTypeCode::TotalHighest) << 3 << true;
        QTest::addRow("Open-Ended") << int(DieTypeCode::OpenEnded) << 1 << true;
        QTest::addRow("FUDGE") << int(DieTypeCode::Fudge) << 2 << true;
        QTest::addRow("WEG Wild") << int(DieTypeCode::WegWild) << 1 << true;
        QTest::addRow("Divided") << int(DieTypeCode::Divided) << 6 << true;
        QTest::addRow("Ars Magica quality") << int(DieTypeCode::ArsMagica) << 0 << true;
        QTest::addRow("Ars Magica stress") << int(DieTypeCode::ArsMagica) << 1 << false;
        QTest::addRow("Ars Magica 3 botch dice") << int(DieTypeCode::ArsMagica) << 3 << false;
        QTest::addRow("Champions killing") << int(DieTypeCode::Champions) << 0 << false;
        QTest::addRow("Champions stunning") << int(DieTypeCode::Champions) << 1 << false;
        QTest::addRow("Exalted") << int(DieTypeCode::Exalted) << 7 << false;
        QTest::addRow("Digit Dice") << int(DieTypeCode::DigitDice) << 0 << false;
        QTest::addRow("no such type") << 5 << 1 << false;
    }

    void yieldsOneNumber()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        QFETCH(bool, oneNumber);
        QCOMPARE(YieldsOneNumber(qint16(type), qint16(param)), oneNumber);
    }

    // A type said to yield one number rolls a whole number or a refusal, at the parameters and
    // numbers of dice the dialog allows, on a d10 without adders.
    void oneNumberTypesRollNumbers_data() { everyTypeRolls_data(); }

    void oneNumberTypesRollNumbers()
    {
        QFETCH(int, type);
        const qint16 code = qint16(type);
        clsDiceSetting setting;
        setting.DieType = code;
        setting.DieSize = 10;
        const qint16 fewest = GetLimit(code, LimitCode::NumDiceLower, 1, 10);
        const qint16 most = std::min<qint16>(GetLimit(code, LimitCode::NumDiceUpper, 1, 10),
                                             static_cast<qint16>(fewest + 3));
        int rolled = 0;
        for (setting.NumDice = fewest; setting.NumDice <= most; ++setting.NumDice) {
            const qint16 lowest = GetLimit(code, LimitCode::DieParamLower, setting.NumDice, 10);
            const qint16 highest = GetLimit(code, LimitCode::DieParamUpper, setting.NumDice, 10);
            // The first ten parameters and the last: some types allow thousands.
            for (qint32 param = lowest; param <= highest; ++param) {
                if (param > lowest + 9 && param < highest)
                    param = highest;
                setting.DieParam = qint16(param);
                if (!YieldsOneNumber(code, setting.DieParam))
                    continue;
                for (int i = 0; i < 200; ++i) {
                    const RollOutcome outcome = roll(setting, SystemRandomSource::instance());
                    const RollTexts texts = formatRoll(outcome);
                    QVERIFY2(outcome.total.has_value() || outcome.kind == ResultKind::Refused,
                             qPrintable(texts.result + u": "_qs + texts.details));
                    ++rolled;
                }
            }
        }
        if (rolled == 0)
            QVERIFY(!YieldsOneNumber(code, 1));
    }
};

QTEST_GUILESS_MAIN(TestDieTypeRegistry)
#include "tst_dietyperegistry.moc"
