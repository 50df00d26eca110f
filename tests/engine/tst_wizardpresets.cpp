/*
 * Checks the wizard presets in two ways: the stored values against the table in
 * WizardExpectations, and the steps that WizardSteps makes from a preset against the order they
 * must keep. Both lists are read with the same index, which the data functions supply. Describe
 * turns steps into short texts such as NumDice=3, so whole sequences can be compared as string
 * lists.
 */
#include "WizardExpectations.h"
#include "engine/WizardPresets.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One line a step, so a wrong order shows as a readable difference.
QString Describe(const WizardStep& step)
{
    // Indexed by the number of step.field, so the names must stand in the order of that enum.
    static const QStringList fieldNames{u"NumDice"_s,  u"DieSize"_s,    u"DieParam"_s,
                                        u"DieAdder"_s, u"TotalAdder"_s, u"TotalMultiplier"_s,
                                        u"Label"_s};
    switch (step.kind) {
    case WizardStep::Kind::SelectDieType: return QStringLiteral("type %1").arg(step.dieType);
    case WizardStep::Kind::SetText:
        return fieldNames.at(int(step.field)) + QLatin1Char('=') + step.text;
    case WizardStep::Kind::SelectAscending: return QStringLiteral("ascending");
    }
    return {};
}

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
        QTest::addColumn<int>("index");
        // The tests use one index for both lists, so unequal lengths would leave presets unchecked
        // or read past the end.
        QCOMPARE(WizardPresets().size(), WizardExpectations().size());
        for (int index = 0; index < WizardExpectations().size(); ++index)
            QTest::addRow("%s", WizardExpectations().at(index).entry) << index;
    }

    // Each preset holds the values of the table.
    void presets()
    {
        QFETCH(int, index);
        const WizardExpectation& expected = WizardExpectations().at(index);
        const WizardPreset& preset = WizardPresets().at(index);
        QCOMPARE(preset.Entry, QString::fromUtf8(expected.entry));
        // A preset may leave the number of dice unset; the table writes that as "-".
        QCOMPARE(preset.NumDice.value_or(QStringLiteral("-")), QString::fromUtf8(expected.numDice));
        QCOMPARE(preset.DieSize, QString::fromUtf8(expected.dieSize));
        QCOMPARE(preset.DieParam, QString::fromUtf8(expected.param));
        QCOMPARE(preset.DieAdder, QStringLiteral("0"));
        QCOMPARE(preset.DieType, expected.dieType);
        QCOMPARE(preset.TotalAdder, QString::fromUtf8(expected.totalAdder));
        QCOMPARE(preset.TotalMultiplier, QStringLiteral("1"));
        QCOMPARE(preset.Label, QString::fromUtf8(expected.label));
        QCOMPARE(preset.SelectsAscending, expected.selectsAscending);
    }

    // The order in which every preset is applied: back to Total first, so that the preset's
    // own type is always a change; the values its type's limits judge before that type; the
    // label last of the texts, so the caption shows it; the extra sort order at the very end.
    void stepsFollowTheRules_data() { presets_data(); }

    void stepsFollowTheRules()
    {
        QFETCH(int, index);
        const WizardPreset& preset = WizardPresets().at(index);
        const QList<WizardStep> steps = WizardSteps(index);
        QVERIFY(!steps.isEmpty());
        QCOMPARE(Describe(steps.first()), QStringLiteral("type 0"));

        // The texts are split by whether they come before or after the preset's own type; the
        // first step, the return to type 0, is skipped.
        QStringList beforeType;
        QStringList afterType;
        int typeSelections = 0;
        for (const WizardStep& step : steps.sliced(1)) {
            if (step.kind == WizardStep::Kind::SelectDieType) {
                QCOMPARE(step.dieType, preset.DieType);
                ++typeSelections;
            } else if (step.kind == WizardStep::Kind::SetText) {
                (typeSelections == 0 ? beforeType : afterType) << Describe(step);
            }
        }
        QCOMPARE(typeSelections, 1);

        QStringList judgedValues;
        // Without a number of dice the step must be absent altogether, not sent as an empty text.
        if (preset.NumDice)
            judgedValues << u"NumDice="_s + *preset.NumDice;
        judgedValues << u"DieSize="_s + preset.DieSize << u"DieParam="_s + preset.DieParam
                     << u"DieAdder="_s + preset.DieAdder;
        // Comparing whole lists fixes the order as well as the values, and shows a surplus or
        // missing text.
        QCOMPARE(beforeType, judgedValues);
        QCOMPARE(afterType, QStringList({u"TotalAdder="_s + preset.TotalAdder,
                                         u"TotalMultiplier="_s + preset.TotalMultiplier,
                                         u"Label="_s + preset.Label}));

        const bool endsAscending = Describe(steps.last()) == QLatin1String("ascending");
        QCOMPARE(endsAscending, preset.SelectsAscending);
        // With "ascending" at the end the label is the step before it, at size - 2; otherwise it
        // is the last, at size - 1.
        const WizardStep& lastText = steps.at(steps.size() - (endsAscending ? 2 : 1));
        QCOMPARE(Describe(lastText), u"Label="_s + preset.Label);
    }

    void noPresetOnlyReturnsToTotal_data()
    {
        QTest::addColumn<int>("index");
        // Both indexes must name no preset. With 21 presets, 20 would be a real one, so that row
        // has to move if the list grows so far.
        QTest::addRow("none selected") << -1;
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
