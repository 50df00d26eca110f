/*
 * Tests the help from the bar's command to the page the reader sees. The command test only checks
 * the path handed to a fake; the others give a path to QtHelpViewer::showContents and inspect the
 * window it keeps and that window's text browser. Most read a small page from writeHelpFile, while
 * the last reads the help file found through QtProgramPaths. Each test makes its own viewer, so no
 * window carries over between them.
 */
#include "FakePlatform.h"
#include "platform/QtDesktopServices.h"
#include "ui/dicebar/frmDiceBar.h"
#include "ui/help/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// A help file whose table of contents is far enough down that opening at the top would miss it.
QString writeHelpFile(const QTemporaryDir& dir)
{
    // The file lives only as long as the caller's QTemporaryDir, whose destructor removes it. An
    // empty path means the file could not be opened.
    const QString path = dir.filePath(QStringLiteral("Dice.hlp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray html = "<html><body><h1>Title</h1>";
    for (int i = 0; i < 80; ++i)
        html += "<p>Introduction line.</p>";
    html += "<h2><a name=\"contents\"></a>Contents</h2><p><a href=\"#last\">Last</a></p>";
    // Puts the last section well below the contents, so that going there gives a larger scroll
    // value than the contents do.
    for (int i = 0; i < 80; ++i)
        html += "<p>Body line.</p>";
    html += "<h2><a name=\"last\"></a>Last section</h2></body></html>";
    file.write(html);
    // The QFile closes as it leaves scope, which flushes the page before a viewer reads it.
    return path;
}

} // namespace

class tst_HelpWindow : public QObject {
    Q_OBJECT

private slots:
    void helpCommandAsksForTheHelpFile();
    void opensAtTheContentsAndReturnsThere();
    void missingFileOpensNothing();
    void escClosesTheWindow();
    void readByKeyboard();
    void openHelpDoesNotKeepTheProgramRunning();
    void shippedHelpLinksOnlyToItsOwnSections();
};

void tst_HelpWindow::helpCommandAsksForTheHelpFile()
{
    FakePlatform fake;
    frmDiceBar bar(fake.platform());
    bar.ShowHelpContents();
    // Comparing the whole list also catches a second request for the file.
    QCOMPARE(fake.help.shown, QStringList{fake.paths.dataFile(QStringLiteral("Dice.hlp"))});
    QVERIFY(fake.prompts.asked.isEmpty());
}

// Esc closes the window from the text, where the focus is while reading.
void tst_HelpWindow::escClosesTheWindow()
{
    QTemporaryDir dir;
    const QString path = writeHelpFile(dir);
    QVERIFY(!path.isEmpty());
    QtHelpViewer viewer;
    viewer.showContents(path);
    HelpWindow* window = viewer.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->txtHelp->setFocus();

    // The key goes to the text browser rather than the window, so this fails if the browser
    // swallows Esc.
    QTest::keyClick(window->txtHelp, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void tst_HelpWindow::opensAtTheContentsAndReturnsThere()
{
    QTemporaryDir dir;
    const QString path = writeHelpFile(dir);
    QVERIFY(!path.isEmpty());

    QtHelpViewer viewer;
    viewer.showContents(path);
    HelpWindow* window = viewer.window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTextBrowser* browser = window->txtHelp;
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Introduction line.")));
    QCOMPARE(browser->source().fragment(), QStringLiteral("contents"));
    // Scrolling may wait for layout, so the value is polled; above 0 means the page did not stay
    // at the top.
    QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    const int atContents = browser->verticalScrollBar()->value();

    // After the user has moved on, the command brings the same window back to the contents.
    QUrl last = browser->source();
    // Only the fragment changes, so the browser moves within the same document.
    last.setFragment(QStringLiteral("last"));
    browser->setSource(last);
    QTRY_VERIFY(browser->verticalScrollBar()->value() > atContents);
    // The pointers are used again below, so closing must hide the window and not delete it.
    window->close();
    viewer.showContents(path);
    QCOMPARE(viewer.window(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(browser->source().fragment(), QStringLiteral("contents"));
    QTRY_COMPARE(browser->verticalScrollBar()->value(), atContents);
}

// The arrow keys move a caret through the text, which a screen reader reads line by line; Tab
// reaches a link and Enter follows it.
void tst_HelpWindow::readByKeyboard()
{
    QTemporaryDir dir;
    const QString path = writeHelpFile(dir);
    QtHelpViewer viewer;
    viewer.showContents(path);
    HelpWindow* window = viewer.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTextBrowser* browser = window->txtHelp;
    browser->setFocus();
    const int before = browser->textCursor().position();
    QTest::keyClick(browser, Qt::Key_Down);
    // The position is a character index in the text; if Down merely scrolled the page, it would
    // stay the same.
    QVERIFY(browser->textCursor().position() != before);

    // Tab looks for the next link from the caret, so starting at the top makes the page's single
    // link the one it finds.
    browser->moveCursor(QTextCursor::Start);
    QTest::keyClick(browser, Qt::Key_Tab);
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("Last"));
    QTest::keyClick(browser, Qt::Key_Return);
    QTRY_COMPARE(browser->source().fragment(), QStringLiteral("last"));
    window->close();
}

void tst_HelpWindow::missingFileOpensNothing()
{
    QTemporaryDir dir;
    QtHelpViewer viewer;
    viewer.showContents(dir.filePath(QStringLiteral("Dice.hlp")));
    // The directory does exist, so a check for mere existence would not be enough to refuse it.
    viewer.showContents(dir.path());
    QCOMPARE(viewer.window(), nullptr);
}

void tst_HelpWindow::openHelpDoesNotKeepTheProgramRunning()
{
    QTemporaryDir dir;
    const QString path = writeHelpFile(dir);
    QWidget bar;
    bar.show();
    QtHelpViewer viewer;
    viewer.showContents(path);
    // Qt ends the loop when the last window with WA_QuitOnClose closes, so a help window that
    // still counted would keep it running.
    QVERIFY(viewer.window()->isVisible());

    // The program's event loop ends when the bar closes, although the help is still open.
    bool timedOut = false;
    // Fires once exec is running; closing the bar before that would leave no loop to end.
    QTimer::singleShot(0, &bar, [&] { bar.close(); });
    QTimer::singleShot(5000, qApp, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
}

// The help that ships with the program, found as the program finds it.
void tst_HelpWindow::shippedHelpLinksOnlyToItsOwnSections()
{
    const QString path = QtProgramPaths().dataFile(QStringLiteral("Dice.hlp"));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString html = QString::fromUtf8(file.readAll());

    // Gathered before the links are checked, because a link may point to a section further down.
    QSet<QString> anchors;
    for (const auto& m :
         QRegularExpression(QStringLiteral("<a name=\"([^\"]+)\"")).globalMatch(html))
        anchors.insert(m.captured(1));
    QVERIFY(anchors.contains(HelpWindow::ContentsAnchor));
    int links = 0;
    for (const auto& m :
         QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).globalMatch(html)) {
        const QString href = m.captured(1);
        QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href));
        // Dropping the "#" turns "#last" into "last", the form in which the anchors were stored. A
        // bare "#" fails, since the pattern above takes no empty names.
        QVERIFY2(anchors.contains(href.mid(1)), qPrintable(href));
        ++links;
    }
    // Without this, a page where the pattern finds no link would pass unchecked.
    QVERIFY(links > 0);

    QtHelpViewer viewer;
    viewer.showContents(path);
    QVERIFY(viewer.window());
    QVERIFY(viewer.window()->txtHelp->toPlainText().contains(QStringLiteral("Tavix Dice")));
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_helpwindow.moc"
