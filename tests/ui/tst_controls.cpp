#include "Controls.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const char* const childVariable = "TAVIX_CONTROLS_CHILD";
}

// A control that is not found fails the test that asked for it, and only that one: the test
// program runs on to its other tests instead of stopping at the first missing control.
class tst_Controls : public QObject {
    Q_OBJECT

private slots:
    void aMissingControlFailsOnlyItsOwnTest()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(childVariable), u"1"_s);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {u"asksForAMissingControl"_s, u"runsAfterIt"_s});
        QVERIFY(child.waitForFinished(30000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1); // the number of failed tests
        QVERIFY2(output.contains(u"FAIL!  : tst_Controls::asksForAMissingControl()"_s),
                 qPrintable(output));
        QVERIFY2(output.contains(u"bar has no QPushButton named cmdNothing"_s), qPrintable(output));
        QVERIFY2(output.contains(u"PASS   : tst_Controls::runsAfterIt()"_s), qPrintable(output));
    }

    void asksForAMissingControl()
    {
        if (qEnvironmentVariableIsEmpty(childVariable))
            QSKIP("run by aMissingControlFailsOnlyItsOwnTest");
        QWidget bar;
        bar.setObjectName(u"bar"_s);
        control<QPushButton>(bar, u"cmdNothing"_s)->click(); // the stand-in takes the click
    }

    void runsAfterIt()
    {
        if (qEnvironmentVariableIsEmpty(childVariable))
            QSKIP("run by aMissingControlFailsOnlyItsOwnTest");
        QWidget bar;
        auto* button = new QPushButton(&bar);
        button->setObjectName(u"cmdDice0"_s);
        QCOMPARE(control<QPushButton>(bar, u"cmdDice"_s, 0), button);
    }
};

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
