/*
 * Checks the two readers of whole numbers against one table. The text must be an optional sign
 * followed by plain digits and nothing else. For each row the wide reader is tried first and then
 * the 16-bit one, so a text can be well formed and still not fit.
 */
#include "model/WholeNumber.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestWholeNumber : public QObject {
    Q_OBJECT

private slots:
    void readsTheOneForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("fits");
        // Numbers too large for the wide reader are not refused: they come back as this bound, or
        // as its negative.
        const qint64 bound = WholeNumber::Bound;
        QTest::addRow("plain") << u"20"_s << true << qint64(20) << true;
        QTest::addRow("zero") << u"0"_s << true << qint64(0) << true;
        QTest::addRow("plus sign") << u"+5"_s << true << qint64(5) << true;
        QTest::addRow("minus sign") << u"-3"_s << true << qint64(-3) << true;
        QTest::addRow("negative zero") << u"-0"_s << true << qint64(0) << true;
        // Leading zeros do not count towards the size, so a long text can still be a small number.
        QTest::addRow("leading zeros") << u"0000000000000007"_s << true << qint64(7) << true;
        QTest::addRow("signed leading zeros") << u"-007"_s << true << qint64(-7) << true;
        QTest::addRow("lowest") << u"-32768"_s << true << qint64(-32768) << true;
        QTest::addRow("highest") << u"32767"_s << true << qint64(32767) << true;
        // One past either end of the 16-bit range still reads as a number, 32768 or -32769, but
        // the narrow reader returns nothing instead of a wrapped value.
        QTest::addRow("just above") << u"32768"_s << true << qint64(32768) << false;
        QTest::addRow("just below") << u"-32769"_s << true << qint64(-32769) << false;
        QTest::addRow("huge") << u"99999999999999999999999"_s << true << bound << false;
        QTest::addRow("huge negative") << u"-99999999999999999999999"_s << true << -bound << false;
        // From here on the text is malformed and both readers return nothing. The value column is
        // a filler, as it is compared only when a number was read.
        QTest::addRow("empty") << QString() << false << qint64(0) << false;
        QTest::addRow("lone minus") << u"-"_s << false << qint64(0) << false;
        QTest::addRow("lone plus") << u"+"_s << false << qint64(0) << false;
        QTest::addRow("two signs") << u"--5"_s << false << qint64(0) << false;
        QTest::addRow("sign after") << u"5-"_s << false << qint64(0) << false;
        QTest::addRow("trailing letter") << u"5x"_s << false << qint64(0) << false;
        QTest::addRow("word") << u"six"_s << false << qint64(0) << false;
        QTest::addRow("leading blank") << u" 5"_s << false << qint64(0) << false;
        QTest::addRow("trailing blank") << u"5 "_s << false << qint64(0) << false;
        QTest::addRow("blank after sign") << u"- 5"_s << false << qint64(0) << false;
        QTest::addRow("inner blank") << u"1 2"_s << false << qint64(0) << false;
        QTest::addRow("fraction") << u"1.5"_s << false << qint64(0) << false;
        QTest::addRow("grouped") << u"1,000"_s << false << qint64(0) << false;
        QTest::addRow("hexadecimal") << u"0x10"_s << false << qint64(0) << false;
        // Unicode counts these two as digits, so a check with QChar::isDigit would let them
        // through. The reader takes 0 to 9 alone.
        QTest::addRow("other script's digit") << u"\u0665"_s << false << qint64(0) << false;
        QTest::addRow("full-width digit") << u"\uFF15"_s << false << qint64(0) << false;
    }

    void readsTheOneForm()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(qint64, value);
        QFETCH(bool, fits);
        const std::optional<qint64> wide = WholeNumber::read(text);
        QCOMPARE(wide.has_value(), reads);
        // The optional may be dereferenced only when it holds a value, hence the condition here
        // and below.
        if (reads)
            QCOMPARE(*wide, value);
        const std::optional<qint16> narrow = WholeNumber::readInt16(text);
        QCOMPARE(narrow.has_value(), fits);
        if (fits)
            QCOMPARE(qint64(*narrow), value);
    }
};

QTEST_GUILESS_MAIN(TestWholeNumber)
#include "tst_wholenumber.moc"
