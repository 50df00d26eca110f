#include "ui/pages/frmEditPages.h"

#include "model/PageBook.h"
#include "platform/Prompts.h"
#include "ui/ShortenedItemDelegate.h"
#include "ui/pages/PageManagerRules.h"

#include <QListWidget>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("Manage Pages");

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

frmEditPages::frmEditPages(PageBook& book, Prompts& prompts, QWidget* parent)
    : FixedDialog(parent, 5445, 3195), book_(book), prompts_(prompts)
{
    setObjectName(QStringLiteral("frmEditPages"));
    setWindowTitle(Title);
    createControls();
}

void frmEditPages::createControls()
{
    lisPageList = new QListWidget(this);
    lisPageList->setObjectName(QStringLiteral("lisPageList"));
    lisPageList->setGeometry(twips(0, 0, 3855, 3180));
    lisPageList->setSelectionMode(QAbstractItemView::SingleSelection);
    lisPageList->setAccessibleName(QStringLiteral("Pages"));
    // A page name of any length shows as much as fits, its whole in the tool tip; the list
    // places its entries without measuring each.
    lisPageList->setItemDelegate(new ShortenedItemDelegate(lisPageList));
    lisPageList->setUniformItemSizes(true);
    connect(lisPageList, &QListWidget::itemSelectionChanged, this, &frmEditPages::EnableButtons);

    const auto button = [this](const char* name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(twips(3960, top, 1455, 495));
        return b;
    };
    cmdAdd = button("cmdAdd", QStringLiteral("Add"), 0);
    cmdRename = button("cmdRename", QStringLiteral("Rename"), 480);
    cmdDelete = button("cmdDelete", QStringLiteral("Delete"), 960);
    cmdUp = button("cmdUp", QStringLiteral("Move Up"), 1560);
    cmdDown = button("cmdDown", QStringLiteral("Move Down"), 2040);
    cmdClose = button("cmdClose", QStringLiteral("Close"), 2640);
    cmdClose->setDefault(true);

    connect(cmdAdd, &QPushButton::clicked, this, &frmEditPages::Add);
    connect(cmdRename, &QPushButton::clicked, this, &frmEditPages::Rename);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditPages::Delete);
    connect(cmdUp, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { Move(+1); });
    connect(cmdClose, &QPushButton::clicked, this, &frmEditPages::hide);

    // The list follows the page book, whoever changes it; each showing refills it anyway.
    connect(&book_, &PageBook::pageAdded, this,
            [this](int index) { lisPageList->insertItem(index, book_.at(index).Label); });
    connect(&book_, &PageBook::pageRenamed, this,
            [this](int index) { lisPageList->item(index)->setText(book_.at(index).Label); });
    connect(&book_, &PageBook::pageRemoved, this,
            [this](int index) { delete lisPageList->takeItem(index); });
    connect(&book_, &PageBook::pageMoved, this,
            [this](int from, int to) { lisPageList->insertItem(to, lisPageList->takeItem(from)); });
}

int frmEditPages::selectedPageIndex() const
{
    return closedThroughFrame() ? -1 : selectedIndex();
}

void frmEditPages::showEvent(QShowEvent* event)
{
    Activate();
    FixedDialog::showEvent(event);
}

// Each showing starts afresh from the bar's pages, so no selection survives a showing. The page
// shown on the bar starts selected, so Rename and the other commands work at once from the
// keyboard, and Close without another choice keeps that page.
void frmEditPages::Activate()
{
    lisPageList->clear();
    lisPageList->addItems(book_.pages().labels());
    lisPageList->clearSelection();
    lisPageList->setCurrentItem(nullptr);
    if (const int shown = book_.lastPageIndex(); shown >= 0 && shown < lisPageList->count())
        lisPageList->setCurrentRow(shown);
    EnableButtons();
    lisPageList->setFocus();
}

void frmEditPages::EnableButtons()
{
    const auto states = PageManagerRules::EnabledButtons(selectedIndex(), lisPageList->count());
    cmdRename->setEnabled(states.rename);
    cmdDelete->setEnabled(states.remove);
    cmdUp->setEnabled(states.up);
    cmdDown->setEnabled(states.down);
}

int frmEditPages::selectedIndex() const
{
    const QList<QListWidgetItem*> selected = lisPageList->selectedItems();
    return selected.isEmpty() ? -1 : lisPageList->row(selected.first());
}

QStringList frmEditPages::listedNames() const
{
    QStringList names;
    for (int i = 0; i < lisPageList->count(); ++i)
        names << lisPageList->item(i)->text();
    return names;
}

bool frmEditPages::PageExists(const QString& name) const
{
    return PageManagerRules::PageExists(listedNames(), name);
}

// Asks until the answer is empty (cancelled) or names no page; a refused answer is proposed
// again so the user can correct it.
QString frmEditPages::AskPageName(const QString& prompt, const QString& defaultName)
{
    QString proposal =
        defaultName.isEmpty() ? PageManagerRules::ProposePageName(listedNames()) : defaultName;
    for (;;) {
        QString answer = prompts_.input(prompt, Title, proposal);
        if (!PageExists(answer))
            return answer;
        prompts_.message(QStringLiteral("Page ") + quoted(answer) +
                             QStringLiteral(" already exists."),
                         PromptIcon::Exclamation, PromptButtons::Ok, Title);
        proposal = answer;
    }
}

// The page of the selected entry; an entry that names no page is reported.
clsPage* frmEditPages::selectedPage(int index)
{
    if (index < 0)
        return nullptr;
    clsPage* page = book_.FindPage(lisPageList->item(index)->text());
    if (!page)
        prompts_.message(QStringLiteral("Error: page not found!"), PromptIcon::Critical,
                         PromptButtons::Ok, Title);
    return page;
}

void frmEditPages::Add()
{
    // Asked before any name, so the user is not made to type one that cannot be added.
    if (book_.count() >= PageCollection::MaxCount) {
        prompts_.message(QStringLiteral("No page can be added: Tavix Dice holds at most %1 pages, "
                                        "and there are %1 already. Delete a page to make room.")
                             .arg(PageCollection::MaxCount),
                         PromptIcon::Exclamation, PromptButtons::Ok, Title);
        return;
    }
    const QString name = AskPageName(QStringLiteral("Enter a name for the new page:"), {});
    if (name.isEmpty() || !book_.addPage(name))
        return;
    EnableButtons();
}

void frmEditPages::Rename()
{
    const int index = selectedIndex();
    clsPage* page = selectedPage(index);
    if (!page)
        return;
    const QString entry = lisPageList->item(index)->text();
    const QString newName = AskPageName(
        QStringLiteral("Enter the new name for ") + quoted(entry) + QLatin1Char(':'), page->Label);
    if (newName.isEmpty() || !book_.renamePage(index, newName))
        return;
    EnableButtons();
}

void frmEditPages::Delete()
{
    const int index = selectedIndex();
    clsPage* page = selectedPage(index);
    if (!page)
        return;
    const PromptAnswer answer =
        prompts_.message(QStringLiteral("Are you sure you want to delete the ") + page->Label +
                             QStringLiteral(" page?"),
                         PromptIcon::Question, PromptButtons::YesNo, Title);
    if (answer != PromptAnswer::Yes || !book_.deletePage(index))
        return;
    // Whatever entry the list makes current next, none is selected after a delete.
    lisPageList->clearSelection();
    lisPageList->setCurrentItem(nullptr);
    EnableButtons();
}

void frmEditPages::Move(int step)
{
    const int from = selectedIndex();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= lisPageList->count())
        return;
    book_.movePage(from, to);
    lisPageList->setCurrentRow(to);
    EnableButtons();
}

void frmEditPages::reject()
{
    hide();
}
