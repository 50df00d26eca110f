#include "../dicebar/DiceBarFixture.h"
#include "ui/dicesettings/FieldEdit.h"
#include "ui/dicesettings/frmDiceSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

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
            [&] { control<QPushButton>(bar, "cmdDiceSettings", 2)->click(); },
            [&](frmDiceSettings& d) {
                caption = d.windowTitle();
                control<QLineEdit>(d, "txtLabel")->setText("Fire & Ice");
                control<FieldEdit>(d, "txtNumDice")->setText("3");
                control<QPushButton>(d, "cmdOK")->click();
            }));
        QCOMPARE(caption, "Dice Settings for Default Page button #3 (d8)");
        const clsDiceSetting& setting = bar.pages().currentPage()->Button(3);
        QCOMPARE(setting.Label, "Fire & Ice");
        QCOMPARE(setting.NumDice, 3);
        QCOMPARE(setting.DieSize, 8);
        QCOMPARE(control<QPushButton>(bar, "cmdDice", 2)->text(), "Fire && Ice");
        QCOMPARE(control<QPushButton>(bar, "cmdDice", 1)->text(), "d6");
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
            [&] { control<QPushButton>(bar, "cmdDiceSettings", 0)->click(); },
            [&](frmDiceSettings& d) {
                control<QComboBox>(d, "cmbWizard")->setCurrentIndex(5);
                control<QPushButton>(d, "cmdWizard")->click();
                d.close();
            }));
        QVERIFY(!bar.diceSettings());
        QCOMPARE(*bar.pages().currentPage(), before);
        QCOMPARE(control<QPushButton>(bar, "cmdDice", 0)->text(), "d4");

        bool wizardDisabled = false;
        QVERIFY(driveModal<frmDiceSettings>(
            [&] { control<QPushButton>(bar, "cmdDiceSettings", 1)->click(); },
            [&](frmDiceSettings& d) {
                wizardDisabled = !control<QPushButton>(d, "cmdWizard")->isEnabled();
                control<QLineEdit>(d, "txtLabel")->setText("changed");
                control<QPushButton>(d, "cmdCancel")->click();
            }));
        QVERIFY(wizardDisabled);
        QCOMPARE(*bar.pages().currentPage(), before);
        QCOMPARE(control<QPushButton>(bar, "cmdDice", 1)->text(), "d6");
        QVERIFY(bar.diceSettings());
        QVERIFY(!bar.diceSettings()->isVisible());
    }
};

QTEST_MAIN(TestDiceSettingsFromBar)
#include "tst_dicesettingsfrombar.moc"
