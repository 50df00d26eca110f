#include "cli/RollOptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// The man page is written by hand; these tests hold its list of options to the parser's.
class TestRollManPage : public QObject {
    Q_OBJECT

    // The option names each item of the man page's OPTIONS section is headed by, without
    // their dashes: "\-n", "\-\-count" and "\-\-max\-time" give n, count and max-time.
    static QList<QSet<QString>> manPageItems()
    {
        QFile file(QStringLiteral(TAVIX_MAN_PAGE));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        static const QRegularExpression name(u"(?<![\\\\\\w-])(?:\\\\-){1,2}(\\w(?:\\w|\\\\-)*)"_s);
        QList<QSet<QString>> items;
        bool inOptions = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(u".SH"_s))
                inOptions = lines[i] == u".SH OPTIONS"_s;
            if (!inOptions || lines[i] != u".TP"_s || i + 1 == lines.size())
                continue;
            QSet<QString> names;
            for (const QRegularExpressionMatch& m : name.globalMatch(lines[i + 1]))
                names.insert(m.captured(1).replace(u"\\-"_s, u"-"_s));
            items.append(names);
        }
        return items;
    }

private slots:
    void namesEveryOption_data()
    {
        QTest::addColumn<QStringList>("names");
        for (const QCommandLineOption& option : rollOptions())
            QTest::newRow(qPrintable(option.names().constLast())) << option.names();
    }

    // Each option has an item headed by its short and its long name.
    void namesEveryOption()
    {
        QFETCH(QStringList, names);
        const QList<QSet<QString>> items = manPageItems();
        QVERIFY2(!items.isEmpty(), "the man page has no OPTIONS items");
        QCOMPARE(names.size(), 2);
        QVERIFY2(items.contains(QSet<QString>(names.begin(), names.end())),
                 qPrintable(u"no item is headed by exactly "_s + names.join(u", ")));
    }

    // And it tells of no option the parser does not know; the one item named by no option
    // is "\-\-", after which every argument is a notation.
    void namesNoOtherOption()
    {
        QSet<QSet<QString>> known;
        for (const QCommandLineOption& option : rollOptions()) {
            const QStringList names = option.names();
            known.insert(QSet<QString>(names.begin(), names.end()));
        }
        int unnamed = 0;
        for (const QSet<QString>& item : manPageItems()) {
            if (item.isEmpty())
                ++unnamed;
            else
                QVERIFY2(known.contains(item), qPrintable(QStringList(item.values()).join(u", ")));
        }
        QCOMPARE(unnamed, 1);
    }
};

QTEST_GUILESS_MAIN(TestRollManPage)
#include "tst_rollmanpage.moc"
