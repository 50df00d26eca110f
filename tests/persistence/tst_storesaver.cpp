#include "MemoryStore.h"
#include "persistence/StoreSaver.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStoreSaver : public QObject {
    Q_OBJECT

private slots:
    // Changes close together share one save, made with the state as it is at that moment.
    void changesCloseTogetherShareOneSave()
    {
        MemoryStore store;
        int collected = 0;
        StoreSaver saver(store, [&] {
            ++collected;
            store.write(u"Startup"_s, u"Sound"_s, u"False"_s);
        });
        QSignalSpy saved(&saver, &StoreSaver::saved);
        for (int i = 0; i < 20; ++i)
            saver.schedule();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(collected, 1);
        QCOMPARE(store.saves, 1);
        QCOMPARE(store.read(u"Startup"_s, u"Sound"_s, {}), u"False"_s);
        saver.schedule();
        QTRY_COMPARE(saved.count(), 2);
    }

    // A run of failures is reported once; the saver keeps trying by itself, and after a success
    // the next failure is news again.
    void failuresAreToldOnceAndTriedAgain()
    {
        MemoryStore store;
        store.saveFailure = u"No space left on device"_s;
        StoreSaver saver(store, [] {});
        saver.setIntervals(10, 30);
        QSignalSpy failed(&saver, &StoreSaver::saveFailed);
        QSignalSpy saved(&saver, &StoreSaver::saved);
        saver.schedule();
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), u"No space left on device"_s);
        QTRY_VERIFY(store.saves >= 3);
        QCOMPARE(failed.count(), 1);
        QVERIFY(saver.isFailing());

        store.saveFailure.clear();
        QTRY_COMPARE(saved.count(), 1);
        QVERIFY(!saver.isFailing());
        store.saveFailure = u"Permission denied"_s;
        saver.schedule();
        QTRY_COMPARE(failed.count(), 2);
    }

    // Whoever is told of a failure may keep the event loop waiting on the user (a modal box);
    // the saver goes on trying meanwhile, so a crash then loses nothing that could be saved.
    void retriesGoOnWhileAFailureIsBeingTold()
    {
        MemoryStore store;
        store.saveFailure = u"No space left on device"_s;
        StoreSaver saver(store, [] {});
        saver.setIntervals(10, 30);
        QSignalSpy saved(&saver, &StoreSaver::saved);
        bool told = false;
        connect(&saver, &StoreSaver::saveFailed, this, [&] {
            told = true;
            QTRY_VERIFY(store.saves >= 3);
            store.saveFailure.clear();
            QTRY_COMPARE(saved.count(), 1);
        });
        saver.schedule();
        QTRY_VERIFY(told);
        QCOMPARE(saved.count(), 1);
        QVERIFY(!saver.isFailing());
    }

    // At exit nothing waits for the timer: the state is collected and written at once.
    void saveNowWritesAtOnce()
    {
        MemoryStore store;
        int collected = 0;
        StoreSaver saver(store, [&] { ++collected; });
        saver.schedule();
        QCOMPARE(saver.saveNow(), QString());
        QCOMPARE(collected, 1);
        store.saveFailure = u"Read-only file system"_s;
        QCOMPARE(saver.saveNow(), u"Read-only file system"_s);
        QVERIFY(saver.isFailing());
    }
};

QTEST_GUILESS_MAIN(TestStoreSaver)
#include "tst_storesaver.moc"
