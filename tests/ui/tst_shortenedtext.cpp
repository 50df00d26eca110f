#include "ui/ShortenedText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QChar Ellipsis(0x2026);

// What is left of a text when blanks and line breaks no longer count.
QString withoutBlanks(QString text)
{
    text.remove(Ellipsis);
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\n'));
    return text;
}

// The details of a roll of count dice: "12345, 678, ..." as the engine lists them.
QString diceList(int count)
{
    QStringList dice;
    for (int i = 0; i < count; ++i)
        dice << QString::number(10000 + (i * 7919) % 20000);
    return dice.join(QStringLiteral(", "));
}

} // namespace

// Shortening texts of every length to places of every size: what fits stays whole, what does
// not shows its beginning and an ellipsis inside the place, and a text of tens of megabytes is
// no harder than a short one.
class tst_ShortenedText : public QObject {
    Q_OBJECT

private slots:
    void elidedFitsItsWidth_data();
    void elidedFitsItsWidth();
    void elidedLinesFitTheirBox_data();
    void elidedLinesFitTheirBox();
    void fittingPointSize_data();
    void fittingPointSize();
    void toolTipIsBounded_data();
    void toolTipIsBounded();
};

void tst_ShortenedText::elidedFitsItsWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    QTest::addRow("empty") << QString() << 100 << true;
    QTest::addRow("short label") << "d20" << 185 << true;
    QTest::addRow("ampersand") << "D&D 3d6" << 185 << true;
    QTest::addRow("a little too wide") << QString(60, QLatin1Char('W')) << 185 << false;
    QTest::addRow("narrow place") << "Fireball 8d6" << 20 << false;
    QTest::addRow("details of 9999 dice") << diceList(9999) << 185 << false;
    QTest::addRow("label of 50 MB") << QString(50'000'000, QLatin1Char('x')) << 185 << false;
    QTest::addRow("emoji") << QString::fromUtf8("\xF0\x9F\x8E\xB2").repeated(400) << 185 << false;
    // Characters of no width: the bounded start fits, and what follows is still marked cut.
    QTest::addRow("zero-width characters")
        << QString(100'000, QChar(0x200B)) + u"end"_s << 185 << false;
}

void tst_ShortenedText::elidedFitsItsWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, whole);
    const QFont font;
    const QFontMetrics metrics(font);

    const QString shown = ShortenedText::elided(text, metrics, width);

    if (whole) {
        QCOMPARE(shown, text);
        return;
    }
    QVERIFY(shown != text);
    QVERIFY(shown.endsWith(Ellipsis));
    QVERIFY(text.startsWith(shown.chopped(1)));
    QVERIFY(shown.size() <= ShortenedText::charactersFor(width) + 1);
    // A cut never splits a character in two.
    QVERIFY(shown.size() < 2 || !shown.at(shown.size() - 2).isHighSurrogate());
    if (!text.startsWith(QChar(0x200B)))
        QVERIFY(metrics.horizontalAdvance(shown) <= width);
}

void tst_ShortenedText::elidedLinesFitTheirBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QString>("outcome");
    // The details label's text area.
    const QSize details(205, 39);
    QTest::addRow("empty") << QString() << details << "whole";
    QTest::addRow("three dice") << "4, 2, 6" << details << "whole";
    QTest::addRow("six dice") << diceList(6) << details << "whole";
    // A word the label itself would not break: it comes broken where the lines end.
    QTest::addRow("word longer than a line")
        << QString(40, QLatin1Char('7')) << details << "broken";
    QTest::addRow("one hundred dice") << diceList(100) << details << "cut";
    QTest::addRow("9999 dice") << diceList(9999) << details << "cut";
    QTest::addRow("one long word") << QString(5000, QLatin1Char('7')) << details << "cut";
    QTest::addRow("50 MB") << QString(50'000'000, QLatin1Char('x')) << details << "cut";
    QTest::addRow("box lower than a line") << diceList(100) << QSize(205, 4) << "cut";
}

void tst_ShortenedText::elidedLinesFitTheirBox()
{
    QFETCH(QString, text);
    QFETCH(QSize, box);
    QFETCH(QString, outcome);
    const QFont font;
    const QFontMetrics metrics(font);

    const QString shown = ShortenedText::elidedLines(text, font, box);

    if (outcome == QLatin1String("whole")) {
        QCOMPARE(shown, text);
        return;
    }
    const QStringList lines = shown.split(QLatin1Char('\n'));
    QVERIFY(lines.size() <= std::max(box.height() / metrics.lineSpacing(), 1));
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= box.width(), qPrintable(line));
    if (outcome == QLatin1String("broken")) {
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(QString()), text);
        return;
    }
    QVERIFY(shown.endsWith(Ellipsis));
    // What shows is the text's beginning, only the breaks between the lines being new.
    QVERIFY(withoutBlanks(text).startsWith(withoutBlanks(shown)));
    QVERIFY(!withoutBlanks(shown).isEmpty());
}

void tst_ShortenedText::fittingPointSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("designedSize");
    QTest::addRow("a number") << "17" << true;
    QTest::addRow("a refusal") << "Impossible die!" << false;
    QTest::addRow("overflow") << "Overflow!" << true;
    QTest::addRow("far too long") << QString(2000, QLatin1Char('W')) << false;
}

void tst_ShortenedText::fittingPointSize()
{
    QFETCH(QString, text);
    QFETCH(bool, designedSize);
    QFont font;
    font.setPointSizeF(24.0);
    constexpr int width = 205;
    constexpr qreal smallest = 8.0;

    const qreal size = ShortenedText::fittingPointSize(text, font, width, smallest);

    QCOMPARE(size == 24.0, designedSize);
    QVERIFY(size >= smallest);
    font.setPointSizeF(size);
    const bool fits = QFontMetrics(font).horizontalAdvance(text) <= width;
    QCOMPARE(fits, size > smallest || designedSize);
}

void tst_ShortenedText::toolTipIsBounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::addRow("short") << "Fire & <Ice>" << true;
    QTest::addRow("details of 300 dice") << diceList(300) << true;
    QTest::addRow("details of 9999 dice") << diceList(9999) << false;
    QTest::addRow("50 MB") << QString(50'000'000, QLatin1Char('x')) << false;
}

void tst_ShortenedText::toolTipIsBounded()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);

    const QString tip = ShortenedText::toolTip(text);

    // Rich text, so that the tip wraps; markup in the text is shown as it reads.
    QVERIFY(Qt::mightBeRichText(tip));
    QTextDocument document;
    document.setHtml(tip);
    const QString read = document.toPlainText();
    if (whole) {
        QCOMPARE(read, text);
    } else {
        QVERIFY(read.endsWith(Ellipsis));
        QVERIFY(text.startsWith(read.chopped(1)));
        QCOMPARE(read.size(), ShortenedText::MaxToolTipCharacters + 1);
    }
}

QTEST_MAIN(tst_ShortenedText)
#include "tst_shortenedtext.moc"
