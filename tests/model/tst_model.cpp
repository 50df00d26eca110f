/*
 * Exercises the dice setting, the page and the page collection with no GUI. A slot ending in _data
 * fills a table, and the slot of the same name without the ending runs once per row and fetches
 * the columns by name. The collection tests build pages, hand them over by move, and then compare
 * the order of the list with the lookups by name. Each test makes its own objects, so no state
 * passes from one to the next and their order does not matter.
 */
#include "model/PageCollection.h"
#include "model/SettingFields.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestModel : public QObject {
    Q_OBJECT

private slots:
    void createGivesSingleTotalDie_data()
    {
        // The size travels as an int and is cast to qint16 at the call. The rows cover a plain
        // label, the special label for 100 sides, and a negative size, which is kept and written
        // as it stands: -3 gives "d-3".
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("label");
        QTest::addRow("d20") << 20 << "d20";
        QTest::addRow("percentile") << 100 << "d%";
        QTest::addRow("negative") << -3 << "d-3";
    }

    void createGivesSingleTotalDie()
    {
        QFETCH(int, size);
        QFETCH(QString, label);
        clsDiceSetting setting;
        // Two fields are moved off the values expected below, 1 and 0, so the test fails if Create
        // leaves old contents in place.
        setting.NumDice = 7;
        setting.SortType = 2;
        setting.Create(static_cast<qint16>(size));
        QCOMPARE(setting.Label, label);
        QCOMPARE(setting.NumDice, 1);
        QCOMPARE(setting.DieType, 0);
        QCOMPARE(setting.DieSize, size);
        QCOMPARE(setting.DieParam, 1);
        QCOMPARE(setting.DieAdder, 0);
        QCOMPARE(setting.TotalAdder, 0);
        QCOMPARE(setting.TotalMultiplier, 1);
        QCOMPARE(setting.SortType, 0);
    }

    // The store's read defaults are meant to differ from a new d6 in the label and the
    // parameter alone.
    void readDefaultsDifferFromANewD6InLabelAndParameter()
    {
        clsDiceSetting read;
        read.Label = QLatin1StringView(SettingFields::LabelDefault);
        // The loop writes through the table's pointers to members, so a number field added to the
        // table is covered here without a change to the test.
        for (const SettingFields::NumberField& field : SettingFields::Numbers)
            read.*field.member = field.missing;
        clsDiceSetting created;
        created.Create(6);
        QCOMPARE(read.Label, u"1"_s);
        QCOMPARE(created.Label, u"d6"_s);
        QCOMPARE(read.DieParam, 0);
        QCOMPARE(created.DieParam, 1);
        // With the two known differences levelled out, comparing the whole settings shows that no
        // other compared field differs. A new read default that strays from Create(6) fails here.
        read.Label = created.Label;
        read.DieParam = created.DieParam;
        QCOMPARE(read, created);
    }

    void defaultPageHoldsTheEightStandardDice()
    {
        clsPage page;
        page.Create();
        QCOMPARE(page.Label, u"Default Page"_s);
        const QStringList labels{u"d4"_s,  u"d6"_s,  u"d8"_s,  u"d10"_s,
                                 u"d12"_s, u"d20"_s, u"d30"_s, u"d%"_s};
        // Buttons are counted from 1 and the lists from 0, hence position - 1. Button 8 is
        // labelled "d%" and has 100 sides.
        const QList<int> sizes{4, 6, 8, 10, 12, 20, 30, 100};
        for (int position = 1; position <= 8; ++position) {
            QCOMPARE(page.Button(position).Label, labels[position - 1]);
            QCOMPARE(page.Button(position).DieSize, sizes[position - 1]);
        }
    }

    void collectionRefusesNamesEqualIgnoringCase_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("clash");
        QTest::addRow("ascii") << "Melee"
                               << "mELEE" << true;
        QTest::addRow("umlaut") << "Ärger"
                                << "ärger" << true;
        QTest::addRow("greek") << "ΣΟΦΙΑ"
                               << "σοφια" << true;
        QTest::addRow("cyrillic") << "Бой"
                                  << "БОЙ" << true;
        QTest::addRow("different") << "Melee"
                                   << "Ranged" << false;
        QTest::addRow("slash differs") << "a/b"
                                       << "a\\b" << false;
        // The capital Σ and the word-final ς both fold to σ, so these names clash. Lowercasing
        // letter by letter would leave ς and σ apart and let both in.
        QTest::addRow("final sigma") << "ΛΟΓΟΣ"
                                     << "λογος" << true;
        // Folding maps one character to one, so ß is not widened to "ss". The capital ẞ of the
        // next row does fold to ß.
        QTest::addRow("sharp s is no double s") << "Straße"
                                                << "STRASSE" << false;
        QTest::addRow("capital sharp s") << "STRAẞE"
                                         << "straße" << true;
        // This case pair lies above U+FFFF, so each letter takes two UTF-16 units. Folding unit by
        // unit would miss the match.
        QTest::addRow("beyond the basic plane") << "\U00010400"
                                                << "\U00010428" << true;
        // Half a surrogate pair is no character, yet it must equal itself, or two pages could bear
        // the same name. In this row both names are identical, so the exact lookup at the end of
        // the test finds a page despite the clash.
        QTest::addRow("lone surrogate") << QString(QChar(0xD801)) << QString(QChar(0xD801)) << true;
    }

    void collectionRefusesNamesEqualIgnoringCase()
    {
        QFETCH(QString, existing);
        QFETCH(QString, candidate);
        QFETCH(bool, clash);
        PageCollection pages;
        auto first = std::make_unique<clsPage>();
        first->Create();
        first->Label = existing;
        QVERIFY(pages.append(std::move(first)));
        auto second = std::make_unique<clsPage>();
        second->Create();
        second->Label = candidate;
        // The refusal by append and the static comparison must agree, since both decide whether
        // two names are the same.
        QCOMPARE(pages.append(std::move(second)), !clash);
        QCOMPARE(PageCollection::sameKey(existing, candidate), clash);
        // True either way: the candidate was added, or the first page already answers to its name.
        QCOMPARE(pages.containsIgnoringCase(candidate), true);
        QCOMPARE(pages.count(), clash ? 1 : 2);
        // The exact lookup counts letter case.
        QCOMPARE(pages.FindPage(candidate) != nullptr, !clash || candidate == existing);
    }

    void collectionKeepsOrderAndAddresses()
    {
        PageCollection pages;
        for (const char* name : {"A", "B", "C"}) {
            auto page = std::make_unique<clsPage>();
            page->Create();
            page->Label = QString::fromLatin1(name);
            QVERIFY(pages.append(std::move(page)));
        }
        // The pointer is kept across the move and the renames below, which holds as long as the
        // collection reorders its pages without relocating them.
        clsPage* b = pages.FindPage(u"B"_s);
        pages.move(1, 0);
        QCOMPARE(pages.labels(), QStringList({u"B"_s, u"A"_s, u"C"_s}));
        QCOMPARE(pages.FindPage(u"B"_s), b);
        // "c" clashes with the page "C" at index 2 and is refused. "b" differs in case from the
        // name of the very page being renamed, so it is accepted.
        QVERIFY(!pages.rename(0, u"c"_s));
        QVERIFY(pages.rename(0, u"b"_s));
        QCOMPARE(pages.indexOf(b), 0);
        QCOMPARE(pages.takeAt(2)->Label, u"C"_s);
        QCOMPARE(pages.labels(), QStringList({u"b"_s, u"A"_s}));
    }

    // The page count is kept in 16 bits wherever it is stored, so no page goes past that.
    void collectionHoldsAtMostTheLimit()
    {
        PageCollection pages;
        const auto page = [](int n) {
            auto made = std::make_unique<clsPage>();
            made->Create();
            made->Label = u"Page "_s + QString::number(n);
            return made;
        };
        // Names run from "Page 1" up, which keeps "Page 0" free. The refusals below therefore come
        // from the limit and not from a name clash.
        for (int n = 1; n <= PageCollection::MaxCount; ++n)
            QVERIFY(pages.append(page(n)));
        QCOMPARE(pages.count(), 32767);
        QVERIFY(!pages.append(page(0)));
        QVERIFY(!pages.insert(0, page(0)));
        QCOMPARE(pages.count(), 32767);
        QCOMPARE(pages.at(0).Label, u"Page 1"_s);
        // Taking one page out leaves 32766, so exactly one more fits.
        pages.takeAt(5);
        QVERIFY(pages.insert(0, page(0)));
        QCOMPARE(pages.count(), 32767);
    }

    // Every change leaves the lookups by name as a search through the pages would answer them.
    void lookupsFollowEveryChange()
    {
        PageCollection pages;
        const auto add = [&](int index, const QString& name) {
            auto page = std::make_unique<clsPage>();
            page->Create();
            page->Label = name;
            return pages.insert(index, std::move(page));
        };
        // Checks both directions: present names must be found at their index, with letter case
        // ignored too, and absent names must be missed by every lookup. A failed check returns
        // from the lambda alone, so the test records the failure and runs on.
        const auto expectLookups = [&](const QStringList& present, const QStringList& absent) {
            QCOMPARE(pages.labels(), present);
            for (int i = 0; i < present.size(); ++i) {
                QCOMPARE(pages.FindPage(present[i]), &pages.at(i));
                QCOMPARE(pages.indexOf(present[i]), i);
                QVERIFY(pages.containsIgnoringCase(present[i].toUpper()));
            }
            for (const QString& name : absent) {
                QVERIFY(!pages.FindPage(name));
                QVERIFY(!pages.containsIgnoringCase(name));
                QCOMPARE(pages.indexOf(name), -1);
            }
        };

        QVERIFY(add(0, u"Melee"_s));
        QVERIFY(add(0, u"Magic"_s));
        // Index 2 equals the count at this point, so inserting there appends.
        QVERIFY(add(2, u"Ranged"_s));
        expectLookups({u"Magic"_s, u"Melee"_s, u"Ranged"_s}, {u"Stealth"_s});

        QVERIFY(pages.rename(1, u"Brawl"_s));
        expectLookups({u"Magic"_s, u"Brawl"_s, u"Ranged"_s}, {u"Melee"_s});
        // The page's own name in another case is no clash with itself.
        QVERIFY(pages.rename(1, u"BRAWL"_s));
        expectLookups({u"Magic"_s, u"BRAWL"_s, u"Ranged"_s}, {u"Melee"_s});
        // Checked apart from the absent list, because that list also demands that the name be
        // unknown with case ignored, and "BRAWL" still matches "Brawl" in that way.
        QVERIFY(!pages.FindPage(u"Brawl"_s));

        pages.move(2, 0);
        expectLookups({u"Ranged"_s, u"Magic"_s, u"BRAWL"_s}, {u"Melee"_s});

        QCOMPARE(pages.takeAt(1)->Label, u"Magic"_s);
        expectLookups({u"Ranged"_s, u"BRAWL"_s}, {u"Magic"_s});
        // A name set free may be taken again.
        QVERIFY(add(1, u"magic"_s));
        expectLookups({u"Ranged"_s, u"magic"_s, u"BRAWL"_s}, {});

        // Moves the collection out and back, so the lookups must travel with the pages in both the
        // move construction and the move assignment. The moved-from object is assigned to before
        // it is used again.
        PageCollection moved = std::move(pages);
        pages = std::move(moved);
        expectLookups({u"Ranged"_s, u"magic"_s, u"BRAWL"_s}, {});

        pages.clear();
        expectLookups({}, {u"Ranged"_s, u"magic"_s, u"BRAWL"_s});
    }
};

// The test runs on QCoreApplication and needs no display. The include after it is required because
// a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
