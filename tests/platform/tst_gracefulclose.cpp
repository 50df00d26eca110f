#include "platform/GracefulClose.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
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
