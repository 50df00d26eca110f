/*
 * Checks the wizard's preset table and the steps built from it. Each row of presets_data states
 * what one preset should hold; presets compares the row with the entry in WizardPresets(), then
 * builds the expected step list from the same row and compares it with WizardSteps(). Describe
 * turns steps into text for that comparison. Indexes outside the table have their own test. Qt
 * Test runs a _data method before its namesake, and QFETCH finds columns by name, so the names
 * must agree.
 */
#include "model/DieTypeCode.h"
#include "ui/dicesettings/WizardPresets.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace DieTypeCode;

namespace {

// One line a step, so a wrong order shows as a readable difference.
QString Describe(const WizardStep& step)
{
    // Indexed by the number of step.field, so the names must stand in the order of that
    // enumeration, and a new field needs its name here.
    static const QStringList fieldNames{u"NumDice"_s,  u"DieSize"_s,    u"DieParam"_s,
                                        u"DieAdder"_s, u"TotalAdder"_s, u"TotalMultiplier"_s,
                                        u"Label"_s};
    switch (step.kind) {
    case WizardStep::Kind::SelectDieType: return QStringLiteral("type %1").arg(step.dieType);
    case WizardStep::Kind::SetText:
        return fieldNames.at(int(step.field)) + QLatin1Char('=') + step.text;
    case WizardStep::Kind::SelectAscending: return QStringLiteral("ascending");
    }
    // Reached only for a kind outside the three cases; the empty line matches no expected step, so
    // the comparison fails.
    return {};
}

// Keeps order and count, so a missing, extra or moved step makes the lists differ.
QStringList Describe(const QList<WizardStep>& steps)
{
    QStringList lines;
    for (const WizardStep& step : steps) {
        lines << Describe(step);
    }
    return lines;
}

} // namespace

class TestWizardPresets : public QObject {
    Q_OBJECT

private slots:
    void presets_data()
    {
        // The columns must stand in the order in which row streams its values, and with the same
        // types.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("numDice"); // "-" keeps the number of dice
        QTest::addColumn<QString>("dieSize");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("dieAdder");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("totalAdder");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("ascending");

        // Die adder "0" and multiplier "1" are fixed here because the presets share them; a preset
        // with another value needs a further parameter.
        const auto row = [](int index, const char* entry, const char* numDice, const char* dieSize,
                            const char* param, qint16 type, const char* totalAdder,
                            const char* label, bool ascending = false) {
            QTest::addRow("%s", entry)
                << index << QString::fromUtf8(entry) << QString::fromUtf8(numDice)
                << QString::fromUtf8(dieSize) << QString::fromUtf8(param) << QStringLiteral("0")
                << int(type) << QString::fromUtf8(totalAdder) << QStringLiteral("1")
                << QString::fromUtf8(label) << ascending;
        };
        row(0, "Tavix", "1", "20", "1", OpenEnded, "0", "Tavix");
        row(1, "Tavix Stat", "5", "20", "7", Fudge, "0", "Tavix Stat");
        row(2, "Rolemaster", "1", "100", "5", OpenEnded, "0", "Rolemaster");
        // Entry and label are checked apart because they can differ, as here.
        row(3, "RM High", "1", "100", "5", OpenHigh, "0", "Rolemaster High");
        row(4, "RM Low", "1", "100", "5", OpenLow, "0", "Rolemaster Low");
        row(5, "GURPS", "3", "6", "1", Total, "0", "GURPS");
        row(6, "FUDGE", "4", "6", "2", Fudge, "0", "FUDGE");
        row(7, "In Nomine", "3", "6", "1", DigitDice, "0", "In Nomine");
        row(8, "Toon", "2", "6", "1", DigitDice, "0", "Toon");
        row(9, "AD&D Stats", "3", "6", "1", Total, "0", "AD&D Stats");
        row(10, "D&D3e Stats", "4", "6", "3", TotalHighest, "0", "D&D3e Stats");
        row(11, "Averaging d6", "1", "6", "1", Averaging, "0", "Averaging Die");
        row(12, "Trinity/Aeon", "6", "10", "7", CountOver, "0", "Trinity/Aeon", true);
        row(13, "Ars Magica stress", "1", "10", "1", ArsMagica, "0", "Ars Magica stress");
        row(14, "Ars Magica quality", "1", "10", "0", ArsMagica, "0", "Ars Magica quality");
        row(15, "Champions stunning", "1", "6", "1", Champions, "0", "Champions stunning");
        row(16, "Champions killing", "1", "6", "0", Champions, "0", "Champions killing");
        // With "-" the preset holds no number of dice and its steps contain no NumDice line, so
        // the user's number stays.
        row(17, "Exalted", "-", "10", "7", Exalted, "0", "Exalted");
        row(18, "WEG Wild Dice", "3", "6", "1", WegWild, "0", "WEG Wild");
        // Two dice give 2 to 12, and adding -7 makes that -5 to 5, the range of one d6 minus
        // another.
        row(19, "d6-d6", "2", "6", "0", Total, "-7", "d6-d6");
    }

    void presets()
    {
        QFETCH(int, index);
        QFETCH(QString, entry);
        QFETCH(QString, numDice);
        QFETCH(QString, dieSize);
        QFETCH(QString, param);
        QFETCH(QString, dieAdder);
        QFETCH(int, type);
        QFETCH(QString, totalAdder);
        QFETCH(QString, multiplier);
        QFETCH(QString, label);
        QFETCH(bool, ascending);

        // A failed QCOMPARE leaves the method, so a table of another size is never indexed below.
        QCOMPARE(WizardPresets().size(), 20);
        const WizardPreset& preset = WizardPresets().at(index);
        QCOMPARE(preset.Entry, entry);
        QCOMPARE(preset.NumDice.value_or(QStringLiteral("-")), numDice);
        QCOMPARE(preset.DieSize, dieSize);
        QCOMPARE(preset.DieParam, param);
        QCOMPARE(preset.DieAdder, dieAdder);
        QCOMPARE(int(preset.DieType), type);
        QCOMPARE(preset.TotalAdder, totalAdder);
        QCOMPARE(preset.TotalMultiplier, multiplier);
        QCOMPARE(preset.Label, label);
        QCOMPARE(preset.SelectsAscending, ascending);

        // The type goes to 0 before any field is set, and the preset's own type follows only after
        // the die fields. Toon gives type 0, NumDice=2, DieSize=6, DieParam=1, DieAdder=0, its
        // type, TotalAdder=0, TotalMultiplier=1, Label=Toon.
        QStringList expected{QStringLiteral("type 0")};
        if (numDice != QLatin1String("-")) {
            expected << u"NumDice="_s + numDice;
        }
        expected << u"DieSize="_s + dieSize << u"DieParam="_s + param << u"DieAdder="_s + dieAdder
                 << QStringLiteral("type %1").arg(type) << u"TotalAdder="_s + totalAdder
                 << u"TotalMultiplier="_s + multiplier << u"Label="_s + label;
        if (ascending) {
            expected << QStringLiteral("ascending");
        }
        QCOMPARE(Describe(WizardSteps(index)), expected);
    }

    void noPresetOnlyReturnsToTotal_data()
    {
        QTest::addColumn<int>("index");
        QTest::addRow("none selected") << -1;
        // The last preset has index 19, so 20 is the first index beyond the table and must change
        // when a preset is added.
        QTest::addRow("past the end") << 20;
    }

    void noPresetOnlyReturnsToTotal()
    {
        QFETCH(int, index);
        QCOMPARE(Describe(WizardSteps(index)), QStringList{QStringLiteral("type 0")});
    }
};

QTEST_GUILESS_MAIN(TestWizardPresets)
#include "tst_wizardpresets.moc"
