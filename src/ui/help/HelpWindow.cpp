#include "ui/help/HelpWindow.h"

#include "ui/ProgramIcon.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

const QString HelpWindow::ContentsAnchor = QStringLiteral("contents");

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tavix Dice Help"));
    setWindowIcon(programIcon());
    // Closing the dice bar ends the program even while the help is still open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 640);

    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    // Links inside the help move within it; nothing is handed to the desktop from here.
    txtHelp->setOpenExternalLinks(false);
    // A caret the arrow keys move, so that a screen reader reads the help line by line; Tab
    // still goes from link to link.
    txtHelp->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtHelp);
}

void HelpWindow::showContents(const QString& helpFile)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    url.setFragment(ContentsAnchor);
    // The file's name does not say that it holds HTML, so the browser is told.
    txtHelp->setSource(url, QTextDocument::HtmlResource);
    txtHelp->scrollToAnchor(ContentsAnchor);
    show();
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QtHelpViewer::QtHelpViewer() = default;
QtHelpViewer::~QtHelpViewer() = default;

void QtHelpViewer::showContents(const QString& helpFile)
{
    // A help file that cannot be read gives no message; the command just does nothing.
    const QFileInfo file(helpFile);
    if (!file.isFile() || !file.isReadable())
        return;
    if (!window_)
        window_ = std::make_unique<HelpWindow>();
    window_->showContents(helpFile);
}
