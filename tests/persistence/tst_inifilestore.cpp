#include "persistence/IniFileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList awkwardNames()
{
    return {"Melee",  "melee", "a/b", "a\\b",    "ab",      "a%2Fb",   "a%5Cb",  "%",
            "/",      "\\",    "//",  "",        "General", "Startup", "  lead", "trail ",
            "Würfel", "🎲 d20", "[x]", "a=b;c#d", "\"q\"",   "a,b"};
}

// Texts that probe every escape of the file format: marks, control characters, blanks at the
// ends, a leading "@", characters beyond Latin-1 and beyond the basic plane.
QString awkwardText(QRandomGenerator& random)
{
    static const QString pieces[] = {"a",  "Z", "0",  " ", "\t",   ",",    ";",    "=",      "\"",
                                     "\\", "/", "%",  "@", "[",    "]",    "#",    "\n",     "\r",
                                     "é",  "ß", "骰", "🎲", "\x01", "\x1f", "\x7f", "@Rect(", ")"};
    QString text;
    const int length = random.bounded(0, 12);
    for (int i = 0; i < length; ++i)
        text += pieces[random.bounded(int(std::size(pieces)))];
    return text;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestIniFileStore : public QObject {
    Q_OBJECT

private slots:
    void sectionNamesComeBackApart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("store.conf");
        {
            IniFileStore store(file);
            for (const QString& name : awkwardNames())
                store.write(name, "1Label", "label of " + name);
            QCOMPARE(store.save(), QString());
        }
        const IniFileStore store(file);
        for (const QString& name : awkwardNames())
            QCOMPARE(store.read(name, "1Label", "absent"), "label of " + name);
        QCOMPARE(store.read("a", "b/1Label", "absent"), "absent");
    }

    void plainNamesStayReadable()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("store.conf");
        {
            IniFileStore store(file);
            store.write("Melee", "1Label", "d20");
            store.write("Startup", "NumPages", "1");
            QCOMPARE(store.save(), QString());
        }
        QFile text(file);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QByteArray contents = text.readAll();
        QVERIFY(contents.contains("[Melee]\n1Label=d20\n"));
        QVERIFY(contents.contains("[Startup]\nNumPages=1\n"));
    }

    void valuesComeBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addRow("empty") << "";
        QTest::addRow("blanks around") << "  d20  ";
        QTest::addRow("commas") << "a, b,c";
        QTest::addRow("quotes") << "\"x\" \"";
        QTest::addRow("backslashes") << "C:\\Dice\\x\\";
        QTest::addRow("at sign") << "@Variant(abc)";
        QTest::addRow("ini marks") << "a=b;c#d[e]";
        QTest::addRow("line break and tab") << "a\nb\tc\r";
        QTest::addRow("percent") << "50%25";
        QTest::addRow("non-ascii") << "Würfel 骰子 🎲";
        QTest::addRow("truth word") << "true";
    }

    void valuesComeBackAsWritten()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString file = dir.filePath("store.conf");
        {
            IniFileStore store(file);
            store.write("Page", "1Label", value);
            QCOMPARE(store.save(), QString());
        }
        QCOMPARE(IniFileStore(file).read("Page", "1Label", "absent"), value);
    }

    void handEditedValuesReadSafely_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected");
        QTest::addRow("unquoted comma") << QByteArray("NumPages=2, 3") << "2,3";
        QTest::addRow("rectangle") << QByteArray("NumPages=@Rect(1 2 3 4)") << "default";
        QTest::addRow("byte array") << QByteArray("NumPages=@ByteArray(7)") << "7";
        QTest::addRow("broken variant") << QByteArray("NumPages=@Variant(\\0\\0)") << "default";
    }

    void handEditedValuesReadSafely()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath("store.conf");
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("[Startup]\n" + line + "\n");
        text.close();
        QCOMPARE(IniFileStore(file).read("Startup", "NumPages", "default"), expected);
    }

    // Stores written by QSettings (every earlier version of the program) read back, and QSettings
    // reads what the store writes: the same file format in both directions.
    void theFileFormatIsQSettingsOwn()
    {
        QRandomGenerator random(20261216);
        for (int round = 0; round < 40; ++round) {
            QTemporaryDir dir;
            const QString ours = dir.filePath("ours.conf");
            const QString theirs = dir.filePath("theirs.conf");
            QList<QPair<QString, QString>> entries;
            {
                IniFileStore store(ours);
                QSettings settings(theirs, QSettings::IniFormat);
                for (int i = 0; i < 6; ++i) {
                    const QString section = awkwardText(random) + QString::number(i);
                    const QString value = awkwardText(random);
                    entries.append({section, value});
                    store.write(section, "1Label", value);
                    settings.setValue(IniFileStore::encodeSection(section) + "/1Label", value);
                }
                QCOMPARE(store.save(), QString());
            }
            const IniFileStore readBack(theirs);
            QVERIFY(readBack.readWhole());
            QSettings settings(ours, QSettings::IniFormat);
            for (const auto& [section, value] : entries) {
                QCOMPARE(readBack.read(section, "1Label", "absent"), value);
                QCOMPARE(
                    settings.value(IniFileStore::encodeSection(section) + "/1Label").toString(),
                    value);
            }
        }
    }

    void brokenFilesAreToldFromWholeOnes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("numPages"); // what still reads
        QTest::addRow("whole") << QByteArray("[Startup]\nNumPages=2\n") << true << "2";
        QTest::addRow("comment and blank lines")
            << QByteArray("; kept by hand\n\n[Startup]\r\nNumPages=2\r\n") << true << "2";
        QTest::addRow("cut inside a line")
            << QByteArray("[Startup]\nNumPages=2\nPage1=Mel") << false << "2";
        QTest::addRow("cut inside a header")
            << QByteArray("[Startup]\nNumPages=2\n[Mel") << false << "2";
        QTest::addRow("line without a value")
            << QByteArray("[Startup]\nNumPages=2\ngarbage\n") << false << "2";
        QTest::addRow("zeroed block")
            << QByteArray("[Startup]\nNumPages=2\n\0\0\0\0\n", 26) << false << "2";
    }

    void brokenFilesAreToldFromWholeOnes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, whole);
        QFETCH(QString, numPages);
        QTemporaryDir dir;
        const QString file = dir.filePath("store.conf");
        writeBytes(file, bytes);
        const IniFileStore store(file);
        QCOMPARE(store.readWhole(), whole);
        QCOMPARE(store.read("Startup", "NumPages", "absent"), numPages);
    }

    // The copy holds the file exactly as found; a later copy never replaces an earlier one.
    void aDamagedFileIsKeptAsFound()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("Tavix Dice.conf");
        const QByteArray first("[Startup]\nNumPages=3\nPage1=Mel");
        writeBytes(file, first);
        IniFileStore store(file);
        const SettingsStore::Copy copy = store.keepCopyAsFound();
        QCOMPARE(copy.path, file + ".damaged");
        QCOMPARE(fileBytes(copy.path), first);

        writeBytes(file, "[Startup]\nPage2=Ran");
        IniFileStore later(file);
        const SettingsStore::Copy second = later.keepCopyAsFound();
        QVERIFY(second.path.startsWith(file + ".damaged-"));
        QCOMPARE(fileBytes(second.path), QByteArray("[Startup]\nPage2=Ran"));
        QCOMPARE(fileBytes(file + ".damaged"), first);
    }

    // A folder in the file's place is never touched: reading says why, and so does every save.
    void aFolderInTheFilesPlaceIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("Tavix Dice.conf");
        QVERIFY(QDir().mkpath(file + "/inside"));
        IniFileStore store(file);
        QVERIFY(!store.readError().isEmpty());
        store.write("Startup", "NumPages", "1");
        QVERIFY(!store.save().isEmpty());
        QVERIFY(QFileInfo(file + "/inside").isDir());
    }

    // As QSettings reads them: a key given twice keeps the later value, a section given twice
    // gathers both parts.
    void repeatedKeysAndSectionsReadAsQSettingsReadsThem()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("store.conf");
        writeBytes(file, "[A]\n1Label=first\n2Label=two\n[B]\n1Label=b\n[A]\n1Label=later\n"
                         "3Label=three\n");
        const IniFileStore store(file);
        QSettings settings(file, QSettings::IniFormat);
        for (const char* key : {"1Label", "2Label", "3Label"})
            QCOMPARE(store.read("A", key, "absent"),
                     settings.value(QStringLiteral("A/") + key).toString());
        QCOMPARE(store.read("A", "1Label", "absent"), "later");
        QCOMPARE(store.keys("A"), QStringList({"1Label", "2Label", "3Label"}));
        QCOMPARE(store.sections(), QStringList({"A", "B"}));
    }

    void removedSectionsAndKeysLeaveTheFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("store.conf");
        IniFileStore store(file);
        for (const QString& section : {QString("Startup"), QString("a/b"), QString("Gone")})
            store.write(section, "1Label", "x");
        store.write("Startup", "Page9", "Gone");
        store.retainSections({"Startup", "a/b"});
        store.removeKey("Startup", "Page9");
        QCOMPARE(store.save(), QString());
        const IniFileStore readBack(file);
        QCOMPARE(readBack.sections(), QStringList({"Startup", "a/b"}));
        QCOMPARE(readBack.keys("Startup"), QStringList{"1Label"});
    }
};

QTEST_GUILESS_MAIN(TestIniFileStore)
#include "tst_inifilestore.moc"
