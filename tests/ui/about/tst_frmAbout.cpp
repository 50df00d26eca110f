#include "Controls.h"
#include "FakePlatform.h"
#include "ModalDialog.h"
#include "ProgramInfo.h"
#include "ui/about/AboutTexts.h"
#include "ui/about/frmAbout.h"
#include "ui/dicebar/frmDiceBar.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_frmAbout : public QObject {
    Q_OBJECT

private slots:
    void versionText_data();
    void versionText();
    void versionLabelShowsTheProjectVersion();
    void linkOpensItsTarget_data();
    void linkOpensItsTarget();
    void enterHidesAndEscDoesNot();
    void linksAreReachedByTab();
    void focusedLinkOpensByKey_data();
    void focusedLinkOpensByKey();
    void linkThatCannotOpenShowsItsAddress_data();
    void linkThatCannotOpenShowsItsAddress();
    void barKeepsTheBoxAfterOkAndDropsItAfterTheFrameClose();
    void barCanCloseWhileTheBoxIsOpen();
    void aboutKeyShowsTheBox();
};

void tst_frmAbout::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::addRow("1.2 revision 0") << 1 << 2 << 0 << "v1.2.0";
    QTest::addRow("several digits") << 10 << 0 << 305 << "v10.0.305";
}

void tst_frmAbout::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(VersionText(major, minor, revision), text);
}

void tst_frmAbout::versionLabelShowsTheProjectVersion()
{
    FakePlatform fake;
    frmAbout about(fake.platform());
    const QString expected = QStringLiteral("v%1.%2.%3")
                                 .arg(ProgramInfo::VersionMajor)
                                 .arg(ProgramInfo::VersionMinor)
                                 .arg(ProgramInfo::VersionPatch);
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), expected);
}

void tst_frmAbout::linkOpensItsTarget_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target");
    QTest::addRow("e-mail") << "lblEmail"
                            << QStringLiteral("mailto:") + ProgramInfo::AboutEmail.toString();
    QTest::addRow("home page") << "lblURL" << ProgramInfo::HomepageUrl.toString();
    QTest::addRow("download") << "lblDownloadLink" << ProgramInfo::DownloadUrl.toString();
    QTest::addRow("game system") << "lblTavix" << ProgramInfo::GameSystemUrl.toString();
}

void tst_frmAbout::linkOpensItsTarget()
{
    QFETCH(QString, label);
    QFETCH(QString, target);
    FakePlatform fake;
    frmAbout about(fake.platform());
    about.show();
    auto* link = about.findChild<QLabel*>(label);
    QVERIFY(link);
    // The label shows the very address it opens (the e-mail link adds only its prefix).
    QVERIFY(target.endsWith(link->text()));

    QTest::mouseClick(link, Qt::RightButton);
    QVERIFY(fake.shell.opened.isEmpty());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(fake.shell.opened, QStringList{target});
    QVERIFY(about.isVisible());
}

void tst_frmAbout::enterHidesAndEscDoesNot()
{
    FakePlatform fake;
    frmAbout about(fake.platform());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(about.isVisible());
    QTest::keyClick(&about, Qt::Key_Return);
    QVERIFY(!about.isVisible());
    QVERIFY(!about.closedThroughFrame());
}

void tst_frmAbout::linksAreReachedByTab()
{
    FakePlatform fake;
    frmAbout about(fake.platform());
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>(about, u"cmdOK"_s));

    QStringList order;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{u"lblEmail"_s, u"lblURL"_s, u"lblDownloadLink"_s, u"lblTavix"_s,
                                 u"cmdOK"_s}));
}

void tst_frmAbout::focusedLinkOpensByKey_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addRow("Enter") << Qt::Key_Return;
    QTest::addRow("keypad Enter") << Qt::Key_Enter;
    QTest::addRow("Space") << Qt::Key_Space;
}

// The key opens the focused link and does not press OK, the default button.
void tst_frmAbout::focusedLinkOpensByKey()
{
    QFETCH(Qt::Key, key);
    FakePlatform fake;
    frmAbout about(fake.platform());
    about.show();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    control<QLabel>(about, u"lblURL"_s)->setFocus();
    QTRY_VERIFY(control<QLabel>(about, u"lblURL"_s)->hasFocus());

    QTest::keyClick(control<QLabel>(about, u"lblURL"_s), key);
    QCOMPARE(fake.shell.opened, QStringList{ProgramInfo::HomepageUrl.toString()});
    QVERIFY(about.isVisible());
}

void tst_frmAbout::linkThatCannotOpenShowsItsAddress_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("address");
    QTest::addRow("e-mail") << "lblEmail" << ProgramInfo::AboutEmail.toString();
    QTest::addRow("download") << "lblDownloadLink" << ProgramInfo::DownloadUrl.toString();
}

void tst_frmAbout::linkThatCannotOpenShowsItsAddress()
{
    QFETCH(QString, label);
    QFETCH(QString, address);
    FakePlatform fake;
    fake.shell.opens = false;
    frmAbout about(fake.platform());
    about.show();

    QTest::mouseClick(about.findChild<QLabel*>(label), Qt::LeftButton);
    QCOMPARE(fake.prompts.asked.size(), 1);
    const ScriptedPrompts::Asked& message = fake.prompts.asked.constFirst();
    QCOMPARE(message.kind, QStringLiteral("message"));
    QVERIFY2(message.text.endsWith(QLatin1Char('\n') + address), qPrintable(message.text));
    QCOMPARE(message.icon, PromptIcon::Exclamation);
    QCOMPARE(message.title, QStringLiteral("Tavix Dice"));
    QVERIFY(about.isVisible());
}

void tst_frmAbout::barKeepsTheBoxAfterOkAndDropsItAfterTheFrameClose()
{
    FakePlatform fake;
    frmDiceBar bar(fake.platform());

    QPointer<frmAbout> first;
    QPoint firstPlace;
    QVERIFY(driveModal<frmAbout>(
        [&] { bar.ShowAbout(); },
        [&](frmAbout&) {
            first = bar.aboutBox();
            QTRY_VERIFY(first && first->isVisible() && QApplication::activeModalWidget() == first);
            firstPlace = first->pos();
            first->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }));
    QVERIFY(first);
    QCOMPARE(bar.aboutBox(), first.data());
    QVERIFY(!first->isVisible());

    // Shown again, it is the same box in the same place, and the frame's close button unloads it.
    QVERIFY(driveModal<frmAbout>([&] { bar.ShowAbout(); },
                                 [&](frmAbout&) {
                                     QTRY_VERIFY(QApplication::activeModalWidget() == first);
                                     QCOMPARE(first->pos(), firstPlace);
                                     first->close();
                                 }));
    QVERIFY(!first);
    QCOMPARE(bar.aboutBox(), nullptr);

    // The next command makes a new box.
    QVERIFY(driveModal<frmAbout>([&] { bar.ShowAbout(); },
                                 [&](frmAbout&) {
                                     QTRY_VERIFY(QApplication::activeModalWidget() ==
                                                 bar.aboutBox());
                                     QTest::keyClick(bar.aboutBox(), Qt::Key_Enter);
                                 }));
    QVERIFY(bar.aboutBox());
    QVERIFY(!bar.aboutBox()->isVisible());
}

// Closing the bar unloads the box under its modal wait; the command must cope with that.
void tst_frmAbout::barCanCloseWhileTheBoxIsOpen()
{
    FakePlatform fake;
    frmDiceBar bar(fake.platform());
    bar.show();
    QVERIFY(driveModal<frmAbout>(
        [&] { bar.ShowAbout(); },
        [&](frmAbout&) {
            QTRY_VERIFY(bar.aboutBox() && QApplication::activeModalWidget() == bar.aboutBox());
            bar.close();
        }));
    QCOMPARE(bar.aboutBox(), nullptr);
    QVERIFY(fake.store.writes.size() > 0);
}

void tst_frmAbout::aboutKeyShowsTheBox()
{
    FakePlatform fake;
    frmDiceBar bar(fake.platform());
    bar.show();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    bool shown = false;
    QVERIFY(driveModal<frmAbout>(
        [&] { QTest::keyClick(&bar, Qt::Key_A, Qt::ControlModifier); },
        [&](frmAbout&) {
            QTRY_VERIFY(bar.aboutBox() && QApplication::activeModalWidget() == bar.aboutBox());
            shown = true;
            QTest::keyClick(bar.aboutBox(), Qt::Key_Return);
        }));
    QVERIFY(shown);
    QVERIFY(!bar.aboutBox()->isVisible());
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
