#include "../dicebar/DiceBarFixture.h"
#include "ui/dicesettings/FieldEdit.h"
#include "ui/dicesettings/frmDiceSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The dialog as the bar's settings buttons open it on the current page.
class TestDiceSettingsFromBar : public QObject {
    Q_OBJECT

private slots:
    // OK stores into the page's setting and relabels the roll button; the dialog stays loaded,
    // only hidden, for the next opening.
    void okRelabelsTheRollButton()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        QString caption;
        QVERIFY(driveModal<frmDiceSettings>(
            [&] { control<QPushButton>(bar, u"cmdDiceSettings"_s, 2)->click(); },
            [&](frmDiceSettings& d) {
                caption = d.windowTitle();
                control<QLineEdit>(d, u"txtLabel"_s)->setText(u"Fire & Ice"_s);
                control<FieldEdit>(d, u"txtNumDice"_s)->setText(u"3"_s);
                control<QPushButton>(d, u"cmdOK"_s)->click();
            }));
        QCOMPARE(caption, u"Dice Settings for Default Page button #3 (d8)"_s);
        const clsDiceSetting& setting = bar.pages().currentPage()->Button(3);
        QCOMPARE(setting.Label, u"Fire & Ice"_s);
        QCOMPARE(setting.NumDice, 3);
        QCOMPARE(setting.DieSize, 8);
        QCOMPARE(control<QPushButton>(bar, u"cmdDice"_s, 2)->text(), u"Fire && Ice"_s);
        QCOMPARE(control<QPushButton>(bar, u"cmdDice"_s, 1)->text(), u"d6"_s);
        QVERIFY(bar.diceSettings());
        QVERIFY(!bar.diceSettings()->isVisible());
        QCOMPARE(bar.diceSettings()->parentWidget(), &bar);
    }

    // The title-bar close button counts as Cancel and unloads the dialog: the next opening
    // starts from a new one with its design state. Cancel keeps the dialog.
    void closeThroughTheFrameThenCancel()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        const clsPage before = *bar.pages().currentPage();
        QVERIFY(driveModal<frmDiceSettings>(
            [&] { control<QPushButton>(bar, u"cmdDiceSettings"_s, 0)->click(); },
            [&](frmDiceSettings& d) {
                control<QComboBox>(d, u"cmbWizard"_s)->setCurrentIndex(5);
                control<QPushButton>(d, u"cmdWizard"_s)->click();
                d.close();
            }));
        QVERIFY(!bar.diceSettings());
        QCOMPARE(*bar.pages().currentPage(), before);
        QCOMPARE(control<QPushButton>(bar, u"cmdDice"_s, 0)->text(), u"d4"_s);

        bool wizardDisabled = false;
        QVERIFY(driveModal<frmDiceSettings>(
            [&] { control<QPushButton>(bar, u"cmdDiceSettings"_s, 1)->click(); },
            [&](frmDiceSettings& d) {
                wizardDisabled = !control<QPushButton>(d, u"cmdWizard"_s)->isEnabled();
                control<QLineEdit>(d, u"txtLabel"_s)->setText(u"changed"_s);
                control<QPushButton>(d, u"cmdCancel"_s)->click();
            }));
        QVERIFY(wizardDisabled);
        QCOMPARE(*bar.pages().currentPage(), before);
        QCOMPARE(control<QPushButton>(bar, u"cmdDice"_s, 1)->text(), u"d6"_s);
        QVERIFY(bar.diceSettings());
        QVERIFY(!bar.diceSettings()->isVisible());
    }
};

QTEST_MAIN(TestDiceSettingsFromBar)
#include "tst_dicesettingsfrombar.moc"
