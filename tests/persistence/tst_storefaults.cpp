/*
 * Checks that a failed save loses nothing. A small settings store and an export file are written,
 * a real fault is set up around them, and both are then written again with much larger content.
 * Both writes must report the system's reason, the bytes on disk must equal those read before the
 * fault, and no extra file may remain. The fault has to come after the first save and the reading
 * of its bytes, since those need a working disk.
 */
#include "persistence/IniFileStore.h"
#include "persistence/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Real faults on a real file system: a small tmpfs that is filled up or made read-only, and an
// immutable file. Mounting needs root; where the test may not mount, those rows are skipped.
namespace {

// False covers a program that cannot be started, a crash, a non-zero exit code and a run longer
// than ten seconds, so a caller can treat a missing tool like a refused request.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : folder_(folder)
    {
        mounted_ =
            run(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=256k"_s, u"tmpfs"_s, folder_});
    }
    // The lazy unmount detaches the folder even while something still holds a file in it. Only a
    // mount made here is undone.
    ~SmallDisk()
    {
        if (mounted_)
            run(u"umount"_s, {u"-l"_s, folder_});
    }
    bool mounted() const { return mounted_; }

    // Fills the disk and frees one block again, so small writes still succeed.
    void fillLeavingOneBlock() const
    {
        QFile filler(folder_ + u"/filler"_s);
        // Unbuffered, so that a full disk shows in the result of write at once; a short write or
        // -1 ends the loop.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        // Cuts a partial last block and then one whole block more: a filler of 200704 bytes, 49
        // blocks, shrinks to 196608 and frees 4096.
        QVERIFY(filler.resize(filler.size() - (filler.size() % 4096) - 4096));
    }
    bool makeReadOnly() const { return run(u"mount"_s, {u"-o"_s, u"remount,ro"_s, folder_}); }

private:
    QString folder_;
    bool mounted_ = false;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A store of many pages' worth of keys, far larger than one block.
void fillStore(SettingsStore& store, int pages)
{
    store.write(u"Startup"_s, u"NumPages"_s, QString::number(pages));
    // Each page adds one list entry, its name and 72 keys: with the count, 2 pages make 147 writes
    // and 20 pages 1461.
    for (int page = 1; page <= pages; ++page) {
        store.write(u"Startup"_s, u"Page"_s + QString::number(page),
                    u"Page "_s + QString::number(page));
        for (int key = 1; key <= 72; ++key)
            store.write(u"Page "_s + QString::number(page), QString::number(key) + u"Label"_s,
                        u"d20"_s);
    }
}

} // namespace

class TestStoreFaults : public QObject {
    Q_OBJECT

private slots:
    void failedWritesLeaveTheOldFileWhole_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::addRow("full disk") << "full"
                                   << "No space left on device";
        QTest::addRow("read-only file system") << "read-only"
                                               << "Read-only file system";
        QTest::addRow("immutable file") << "immutable"
                                        << "Operation not permitted";
    }

    void failedWritesLeaveTheOldFileWhole()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"disk"_s);
        QVERIFY(QDir().mkpath(folder));
        // Declared after dir, so it is destroyed first and the tmpfs is unmounted before the
        // temporary folder is removed.
        SmallDisk disk(folder);
        // The immutable row can also run in the plain temporary folder, so it does not depend on
        // the mount.
        if (fault != u"immutable"_s && !disk.mounted())
            QSKIP("mounting a small tmpfs needs root");

        const QString storeFile = folder + u"/Tavix Dice.conf"_s;
        const QString exportFile = folder + u"/party.tavix"_s;
        {
            IniFileStore store(storeFile);
            fillStore(store, 2);
            QCOMPARE(store.save(), QString());
            QCOMPARE(SettingsFile::writeFile(exportFile, "old export\r\n"), QString());
        }
        const QByteArray goodStore = bytesOf(storeFile);
        const QByteArray goodExport = bytesOf(exportFile);

        if (fault == u"full"_s)
            disk.fillLeavingOneBlock();
        else if (fault == u"read-only"_s)
            QVERIFY(disk.makeReadOnly());
        else if (!run(u"chattr"_s, {u"+i"_s, storeFile, exportFile}))
            QSKIP("this file system has no immutable files");

        IniFileStore store(storeFile);
        fillStore(store, 20);
        const QString storeFailure = store.save();
        QString exportReason;
        const QString exportStep =
            SettingsFile::writeFile(exportFile, QByteArray(64 * 1024, 'y'), &exportReason);
        // The flag is lifted before the checks, because a failing check returns at once and
        // immutable files would keep the folder from being deleted.
        if (fault == u"immutable"_s)
            run(u"chattr"_s, {u"-i"_s, storeFile, exportFile});

        QVERIFY2(storeFailure.contains(reason), qPrintable(storeFailure));
        QVERIFY2(exportReason.contains(reason), qPrintable(exportReason));
        QVERIFY(!exportStep.isEmpty());
        QCOMPARE(bytesOf(storeFile), goodStore);
        QCOMPARE(bytesOf(exportFile), goodExport);
        // Nothing half-written is left beside them either.
        const QStringList left = QDir(folder).entryList(QDir::Files);
        for (const QString& name : left)
            QVERIFY2(name == u"Tavix Dice.conf"_s || name == u"party.tavix"_s ||
                         name == u"filler"_s,
                     qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestStoreFaults)
#include "tst_storefaults.moc"
