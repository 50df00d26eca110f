#include "platform/GracefulClose.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Records what happened, in order: "closed" when its close handling ran.
class Window final : public QWidget {
public:
    QStringList events;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        events << QStringLiteral("closed");
        event->accept();
    }
};

} // namespace

class TestGracefulClose : public QObject {
    Q_OBJECT

private slots:
    void signalClosesTheWindowOnce_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addRow("SIGTERM") << SIGTERM;
        QTest::addRow("SIGINT") << SIGINT;
        QTest::addRow("SIGHUP") << SIGHUP;
    }

    void signalClosesTheWindowOnce()
    {
        QFETCH(int, signalNumber);
        Window window;
        window.show();
        GracefulClose closer(window);
        ::raise(signalNumber);
        ::raise(signalNumber);
        QTRY_VERIFY(!window.isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(window.events, QStringList{u"closed"_s});
    }

    void modalDialogsAreCancelledFirst()
    {
        Window window;
        window.show();
        GracefulClose closer(window);
        bool finished = false;
        // Both dialogs wait in nested event loops when the signal comes.
        QTimer::singleShot(0, &window, [&] {
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            QMessageBox question(QMessageBox::Question, u"Tavix Dice"_s, u"Really?"_s,
                                 QMessageBox::Yes | QMessageBox::No, &window);
            question.exec();
            QDialog inner(&window);
            inner.exec();
            window.events << QStringLiteral("dialogs done");
            finished = true;
        });
        QTRY_VERIFY(finished);
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(window.events, QStringList({u"dialogs done"_s, u"closed"_s}));
    }

    // Started with the signal ignored, as "nohup" and a shell's background jobs start it, the
    // bar stays when the terminal hangs up or Ctrl+C reaches its process group.
    void signalsIgnoredAtStartStayIgnored_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addRow("SIGHUP") << SIGHUP;
        QTest::addRow("SIGINT") << SIGINT;
        QTest::addRow("SIGTERM") << SIGTERM;
    }

    void signalsIgnoredAtStartStayIgnored()
    {
        QFETCH(int, signalNumber);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction previous {};
        ::sigaction(signalNumber, &ignore, &previous);
        Window window;
        window.show();
        {
            GracefulClose closer(window);
            struct sigaction now {};
            ::sigaction(signalNumber, nullptr, &now);
            QVERIFY(now.sa_handler == SIG_IGN);
            ::raise(signalNumber);
            QCoreApplication::processEvents();
            QVERIFY(window.isVisible());
            // The other signals still close the window.
            const int other = signalNumber == SIGTERM ? SIGHUP : SIGTERM;
            ::raise(other);
            QTRY_VERIFY(!window.isVisible());
        }
        struct sigaction after {};
        ::sigaction(signalNumber, &previous, &after);
        QVERIFY(after.sa_handler == SIG_IGN);
        QCOMPARE(window.events, QStringList{u"closed"_s});
    }

    // The session manager asks for the data at every checkpoint of a session that goes on, and
    // before a logout that may still be cancelled: a save, and the bar and its dialogs stay.
    void commitDataSavesAndKeepsTheWindow()
    {
        Window window;
        window.show();
        GracefulClose closer(window);
        QSignalSpy saves(&closer, &GracefulClose::saveRequested);
        QSignalSpy unattended(&closer, &GracefulClose::closingUnattended);
        bool dialogStayed = false;
        QTimer::singleShot(0, &window, [&] {
            QDialog dialog(&window);
            QTimer::singleShot(0, &dialog, [&] {
                closer.commitData();
                QCoreApplication::processEvents();
                dialogStayed = dialog.isVisible();
                dialog.accept();
            });
            dialog.exec();
        });
        QTRY_VERIFY(dialogStayed);
        QCOMPARE(saves.count(), 1);
        QCOMPARE(unattended.count(), 0);
        QVERIFY(window.isVisible());
        QVERIFY(window.events.isEmpty());
    }

    void closedWindowIsLeftAlone()
    {
        Window window;
        window.show();
        GracefulClose closer(window);
        window.close();
        closer.requestClose();
        QCOMPARE(window.events, QStringList{u"closed"_s});
    }
};

QTEST_MAIN(TestGracefulClose)
#include "tst_gracefulclose.moc"
