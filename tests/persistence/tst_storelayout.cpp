#include "FakePlatform.h"
#include "persistence/StoreLayout.h"

#include <QTest>

using StoreLayout::StartupSection;

namespace {

std::unique_ptr<clsPage> makePage(const QString& label, qint16 firstAdder = 0)
{
    auto page = std::make_unique<clsPage>();
    page->Create();
    page->Label = label;
    page->Button(1).TotalAdder = firstAdder;
    return page;
}

StoreLayout::ExitState exitState(const PageCollection& pages, const QString& current)
{
    StoreLayout::ExitState state;
    state.positionTwips = QPoint(1500, -45);
    state.options = {false, true, false};
    for (int i = 0; i < pages.count(); ++i)
        state.pagesInListOrder << &pages.at(i);
    state.currentPage = current;
    return state;
}

void storePageList(MemoryStore& store, const QStringList& entries, const QString& current)
{
    store.values.insert({StartupSection, "NumPages"}, QString::number(entries.size()));
    store.values.insert({StartupSection, "CurrentPage"}, current);
    for (int n = 0; n < entries.size(); ++n)
        store.values.insert({StartupSection, "Page" + QString::number(n + 1)}, entries[n]);
}

QStringList buttonKeys(const QString& section)
{
    static const char* const fields[] = {"Label",      "NumDice",         "DieType",
                                         "DieSize",    "DieParam",        "DieAdder",
                                         "TotalAdder", "TotalMultiplier", "SortType"};
    QStringList keys;
    for (int b = 1; b <= 8; ++b)
        for (const char* field : fields)
            keys << section + "/" + QString::number(b) + field;
    return keys;
}

QStringList keysOf(const QStringList& writes)
{
    QStringList keys;
    for (const QString& write : writes)
        keys << write.section('=', 0, 0);
    return keys;
}

} // namespace

class TestStoreLayout : public QObject {
    Q_OBJECT

private slots:
    void exitWritesEveryKeyInOrder()
    {
        PageCollection pages;
        pages.append(makePage("Default Page"));
        pages.append(makePage("Melee", -5));
        MemoryStore store;
        StoreLayout::save(store, exitState(pages, "Melee"));

        QStringList expected{"Startup/Left", "Startup/Top", "Startup/ShowIndividualRolls",
                             "Startup/ShowRollsLog", "Startup/Sound"};
        expected << buttonKeys("Default Page") << "Startup/Page1";
        expected << buttonKeys("Melee") << "Startup/Page2";
        expected << "Startup/NumPages"
                 << "Startup/CurrentPage";
        QCOMPARE(keysOf(store.writes), expected);

        QCOMPARE(store.writes.mid(0, 5),
                 QStringList({"Startup/Left=1500", "Startup/Top=-45",
                              "Startup/ShowIndividualRolls=False", "Startup/ShowRollsLog=True",
                              "Startup/Sound=False"}));
        QCOMPARE(store.writes.mid(5, 9),
                 QStringList({"Default Page/1Label=d4", "Default Page/1NumDice=1",
                              "Default Page/1DieType=0", "Default Page/1DieSize=4",
                              "Default Page/1DieParam=1", "Default Page/1DieAdder=0",
                              "Default Page/1TotalAdder=0", "Default Page/1TotalMultiplier=1",
                              "Default Page/1SortType=0"}));
        QVERIFY(store.writes.contains("Melee/1TotalAdder=-5"));
        QVERIFY(store.writes.contains("Startup/Page1=Default Page"));
        QVERIFY(store.writes.contains("Startup/Page2=Melee"));
        QCOMPARE(store.writes.mid(store.writes.size() - 2),
                 QStringList({"Startup/NumPages=2", "Startup/CurrentPage=Melee"}));
    }

    void pagesRoundTrip_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("current");
        QTest::addRow("plain") << QStringList{"Default Page", "Melee"} << 1;
        QTest::addRow("punctuation")
            << QStringList{"Say \"hi\"", "a,b", "Salt & Pepper", "50% off", "=;#[x]"} << 3;
        QTest::addRow("slashes") << QStringList{"a/b", "a\\b", "ab", "/", "\\\\"} << 1;
        QTest::addRow("blanks") << QStringList{"  lead", "trail  ", " "} << 2;
        QTest::addRow("non-ascii") << QStringList{"Würfel", "Кубики", "骰子", "🎲 d20 🐉"} << 3;
        QTest::addRow("case differs") << QStringList{"Melee", "Ranged"} << 0;
    }

    void pagesRoundTrip()
    {
        QFETCH(QStringList, names);
        QFETCH(int, current);
        PageCollection pages;
        for (int i = 0; i < names.size(); ++i) {
            auto page = makePage(names[i], static_cast<qint16>(-i));
            page->Button(8).Label = names[i] + " & \"8\"";
            page->Button(3).DieType = 80;
            page->Button(5).NumDice = -32768;
            page->Button(6).DieSize = 32767;
            QVERIFY(pages.append(std::move(page)));
        }
        MemoryStore store;
        StoreLayout::save(store, exitState(pages, names[current]));

        const StoreLayout::LoadedPages loaded = StoreLayout::loadPages(store);
        QCOMPARE(loaded.pages.count(), pages.count());
        for (int i = 0; i < pages.count(); ++i)
            QCOMPARE(loaded.pages.at(i), pages.at(i));
        QCOMPARE(loaded.currentIndex, current);
    }

    void startupChoosesPages_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("currentName");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("current");
        QTest::addRow("named current") << QStringList{"Melee", "", "Magic"} << "Magic"
                                       << QStringList{"Melee", "Magic"} << "Magic";
        QTest::addRow("current in other case") << QStringList{"Melee", "", "Magic"} << "magic"
                                               << QStringList{"Melee", "Magic"} << "Melee";
        QTest::addRow("second in other case skipped")
            << QStringList{"Melee", "melee", "MELEE", "Magic"} << "melee"
            << QStringList{"Melee", "Magic"} << "Melee";
        QTest::addRow("first entry empty, none current")
            << QStringList{"", "Melee", "Magic"} << "Nothing" << QStringList{"Melee", "Magic"}
            << "Melee";
        QTest::addRow("every entry empty")
            << QStringList{"", ""} << "Melee" << QStringList{"Default Page"} << "Default Page";
    }

    void startupChoosesPages()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, currentName);
        QFETCH(QStringList, loaded);
        QFETCH(QString, current);
        MemoryStore store;
        storePageList(store, entries, currentName);
        const StoreLayout::LoadedPages result = StoreLayout::loadPages(store);
        QCOMPARE(result.pages.labels(), loaded);
        QCOMPARE(result.pages.at(result.currentIndex).Label, current);
    }

    void unusablePageCountGivesDefaultPage_data()
    {
        QTest::addColumn<QString>("numPages");
        QTest::addColumn<QString>("firstEntry");
        QTest::addRow("zero") << "0"
                              << "Melee";
        QTest::addRow("negative") << "-4"
                                  << "Melee";
        QTest::addRow("word") << "many"
                              << "Melee";
        QTest::addRow("beyond 16 bits") << "40000"
                                        << "Melee";
        QTest::addRow("entries missing") << "32767" << QString();
    }

    void unusablePageCountGivesDefaultPage()
    {
        QFETCH(QString, numPages);
        QFETCH(QString, firstEntry);
        MemoryStore store;
        // A stored "Default Page" section is only read when an entry names it.
        store.values.insert({"Default Page", "1Label"}, "stale");
        if (!firstEntry.isNull())
            store.values.insert({StartupSection, "Page1"}, firstEntry);
        if (!numPages.isNull())
            store.values.insert({StartupSection, "NumPages"}, numPages);
        const StoreLayout::LoadedPages loaded = StoreLayout::loadPages(store);
        QCOMPARE(loaded.pages.count(), 1);
        clsPage defaultPage;
        defaultPage.Create();
        QCOMPARE(loaded.pages.at(0), defaultPage);
        QCOMPARE(loaded.currentIndex, 0);
    }

    void missingSectionReadsItsDefaults()
    {
        MemoryStore store;
        storePageList(store, {"Gone"}, "Gone");
        store.values.insert({"Gone", "2Label"}, "Kept");
        const StoreLayout::LoadedPages loaded = StoreLayout::loadPages(store);
        const clsPage& page = loaded.pages.at(0);
        QCOMPARE(page.Label, "Gone");
        clsDiceSetting readDefault;
        readDefault.Label = "1";
        readDefault.DieSize = 6;
        readDefault.DieParam = 0;
        for (int b = 1; b <= 8; ++b) {
            if (b == 2)
                QCOMPARE(page.Button(b).Label, "Kept");
            else
                QCOMPARE(page.Button(b), readDefault);
        }
    }

    void corruptNumbersReadAsDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addRow("plain") << "20" << 20;
        QTest::addRow("negative") << "-3" << -3;
        QTest::addRow("lowest") << "-32768" << -32768;
        QTest::addRow("highest") << "32767" << 32767;
        QTest::addRow("above range") << "32768" << 99;
        QTest::addRow("below range") << "-32769" << 99;
        QTest::addRow("huge") << "99999999999999999999999" << 99;
        QTest::addRow("word") << "six" << 99;
        QTest::addRow("trailing junk") << "12abc" << 99;
        QTest::addRow("fraction") << "1.5" << 99;
        QTest::addRow("grouped") << "1,000" << 99;
        QTest::addRow("empty") << "" << 99;
    }

    void corruptNumbersReadAsDefault()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(StoreLayout::toInt16(text, 99), expected);

        MemoryStore store;
        storePageList(store, {"P"}, "P");
        store.values.insert({"P", "4DieAdder"}, text);
        const int stored = StoreLayout::loadPages(store).pages.at(0).Button(4).DieAdder;
        QCOMPARE(stored, expected == 99 ? 0 : expected);
    }

    void corruptTruthReadsAsDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromTrue");
        QTest::addColumn<bool>("fromFalse");
        QTest::addRow("True") << "True" << true << true;
        QTest::addRow("False") << "False" << false << false;
        QTest::addRow("lower case") << "true" << true << false;
        QTest::addRow("digit") << "0" << true << false;
        QTest::addRow("empty") << "" << true << false;
    }

    void corruptTruthReadsAsDefault()
    {
        QFETCH(QString, text);
        QFETCH(bool, fromTrue);
        QFETCH(bool, fromFalse);
        QCOMPARE(StoreLayout::toTruth(text, true), fromTrue);
        QCOMPARE(StoreLayout::toTruth(text, false), fromFalse);
    }

    void optionsReadWithDefaults()
    {
        MemoryStore store;
        StoreLayout::Options options = StoreLayout::readOptions(store);
        QVERIFY(options.showIndividualRolls && !options.showRollsLog && options.sound);

        store.values.insert({StartupSection, "ShowIndividualRolls"}, "False");
        store.values.insert({StartupSection, "ShowRollsLog"}, "True");
        store.values.insert({StartupSection, "Sound"}, "yes");
        options = StoreLayout::readOptions(store);
        QVERIFY(!options.showIndividualRolls && options.showRollsLog && options.sound);
    }

    void positionReadsWholeTwips_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QPoint>("expected");
        QTest::addRow("whole") << "1500"
                               << "-45" << true << QPoint(1500, -45);
        QTest::addRow("fraction") << "1234.6"
                                  << "7.5E2" << true << QPoint(1235, 750);
        QTest::addRow("absent top") << "1500" << QString() << false << QPoint();
        QTest::addRow("word") << "left"
                              << "0" << false << QPoint();
        QTest::addRow("not a number") << "nan"
                                      << "0" << false << QPoint();
        QTest::addRow("infinite") << "0"
                                  << "inf" << false << QPoint();
        QTest::addRow("astronomic") << "1e30"
                                    << "0" << false << QPoint();
    }

    void positionReadsWholeTwips()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(bool, readable);
        QFETCH(QPoint, expected);
        MemoryStore store;
        store.values.insert({StartupSection, "Left"}, left);
        if (!top.isNull())
            store.values.insert({StartupSection, "Top"}, top);
        const std::optional<QPoint> position = StoreLayout::readPositionTwips(store);
        QCOMPARE(position.has_value(), readable);
        if (readable)
            QCOMPARE(*position, expected);
    }

    // A store whose page count is gone (its file cut inside the startup section) still holds
    // the pages' own sections; they are read rather than replaced by the default page.
    void lostPageCountKeepsTheStoredPages()
    {
        MemoryStore store;
        store.values.insert({"Melee", "1Label"}, "Sword");
        store.values.insert({"Melee", "1TotalAdder"}, "-5");
        store.values.insert({"Spells", "3Label"}, "Fireball");
        store.values.insert({"Notes", "colour"}, "red"); // no page: no button key
        store.values.insert({StartupSection, "CurrentPage"}, "Spells");
        QVERIFY(StoreLayout::looksDamaged(store));

        const StoreLayout::LoadedPages loaded = StoreLayout::loadPages(store);
        QCOMPARE(loaded.pages.labels(), QStringList({"Melee", "Spells"}));
        QCOMPARE(loaded.pages.at(0).Button(1).Label, QStringLiteral("Sword"));
        QCOMPARE(loaded.pages.at(0).Button(1).TotalAdder, qint16(-5));
        QCOMPARE(loaded.pages.at(1).Button(3).Label, QStringLiteral("Fireball"));
        QCOMPARE(loaded.currentIndex, 1);
    }

    void damageIsToldFromAStoreThatWasNeverComplete_data()
    {
        QTest::addColumn<QStringList>("startup"); // key=value pairs
        QTest::addColumn<bool>("pageSection");
        QTest::addColumn<bool>("damaged");
        QTest::addRow("first start") << QStringList() << false << false;
        QTest::addRow("only the program path")
            << QStringList{"Path=/usr/bin/tavix-dice"} << false << false;
        QTest::addRow("complete") << QStringList{"NumPages=1", "Page1=Melee"} << true << false;
        QTest::addRow("count gone") << QStringList{"Page1=Melee"} << true << true;
        QTest::addRow("announced entry gone")
            << QStringList{"NumPages=2", "Page1=Melee"} << true << true;
        QTest::addRow("count zero by choice") << QStringList{"NumPages=0"} << true << false;
    }

    void damageIsToldFromAStoreThatWasNeverComplete()
    {
        QFETCH(QStringList, startup);
        QFETCH(bool, pageSection);
        QFETCH(bool, damaged);
        MemoryStore store;
        for (const QString& pair : startup)
            store.values.insert({StartupSection, pair.section('=', 0, 0)}, pair.section('=', 1));
        if (pageSection)
            store.values.insert({"Melee", "1Label"}, "Sword");
        QCOMPARE(StoreLayout::looksDamaged(store), damaged);
    }

    // The store holds exactly the bar's pages: a deleted or renamed page's section and the
    // page entries past the count go, other startup keys stay.
    void saveLeavesExactlyTheBarsPages()
    {
        MemoryStore store;
        storePageList(store, {"Default Page", "Melee", "Ranged"}, "Ranged");
        store.values.insert({StartupSection, "Page7"}, "Ancient");
        store.values.insert({StartupSection, "Path"}, "/usr/bin/tavix-dice");
        for (const char* section : {"Default Page", "Melee", "Ranged", "Ancient"})
            store.values.insert({section, "1Label"}, "d6");

        PageCollection pages;
        pages.append(makePage("Default Page"));
        pages.append(makePage("Archery"));
        StoreLayout::save(store, exitState(pages, "Archery"));

        QCOMPARE(store.sections(), QStringList({"Archery", "Default Page", "Startup"}));
        QStringList startupKeys = store.keys(StartupSection);
        startupKeys.sort();
        QCOMPARE(startupKeys,
                 QStringList({"CurrentPage", "Left", "NumPages", "Page1", "Page2", "Path",
                              "ShowIndividualRolls", "ShowRollsLog", "Sound", "Top"}));
        QCOMPARE(store.keys("Archery").size(), 72);
        QVERIFY(!StoreLayout::looksDamaged(store));
    }

    void programPathIsWrittenAsGiven()
    {
        MemoryStore store;
        StoreLayout::writeProgramPath(store, "/opt/tavix/tavix-dice");
        QCOMPARE(store.writes, QStringList{"Startup/Path=/opt/tavix/tavix-dice"});
    }
};

QTEST_GUILESS_MAIN(TestStoreLayout)
#include "tst_storelayout.moc"
