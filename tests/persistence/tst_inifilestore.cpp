#include "persistence/IniFileStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList awkwardNames()
{
    return {"Melee",  "melee", "a/b", "a\\b",    "ab",      "a%2Fb",   "a%5Cb",  "%",
            "/",      "\\",    "//",  "",        "General", "Startup", "  lead", "trail ",
            "Würfel", "🎲 d20", "[x]", "a=b;c#d", "\"q\"",   "a,b"};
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
};

QTEST_GUILESS_MAIN(TestIniFileStore)
#include "tst_inifilestore.moc"
