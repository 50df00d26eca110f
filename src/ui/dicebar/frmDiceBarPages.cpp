#include "ui/dicebar/frmDiceBar.h"

#include "ProgramInfo.h"
#include "platform/Prompts.h"
#include "ui/pages/frmEditPages.h"

#include <QComboBox>

// Runs whenever a different entry of the page list becomes selected, by the user or by code;
// selecting the entry that is already selected raises nothing. Entry i is page i of the book,
// and the entry after the pages is "Manage Pages...".
void frmDiceBar::onPageListSelected(int index)
{
    if (index < 0)
        return;
    if (index == ptrPages.count()) {
        OpenPageManager();
        return;
    }
    if (!ptrPages.choosePage(index)) {
        // The page current before stays current, so a roll or the dice settings never meet a
        // missing page.
        platform_.prompts.message(QStringLiteral("Error: page not found!"), PromptIcon::Critical,
                                  PromptButtons::Ok, ProgramInfo::Name.toString());
    }
}

// The book's current page is the one on the buttons and selected in the list; the list follows
// without raising the handler again, as its entry is already selected.
void frmDiceBar::showCurrentPage()
{
    if (const clsPage* page = ptrPages.currentPage())
        ShowPage(*page);
}

void frmDiceBar::showSetting(const clsPage* page, int position)
{
    if (page != ptrPages.currentPage() || position < 1 || position > ButtonCount)
        return;
    const clsDiceSetting& setting = page->Button(position);
    ShowButton(setting, cmdDice.at(static_cast<size_t>(position - 1)));
    describeButton(position - 1, setting);
}

// Shows the page manager and then the page selected in it, or with nothing selected the page
// shown before.
void frmDiceBar::OpenPageManager()
{
    if (!pageManager_) {
        pageManager_ = std::make_unique<frmEditPages>(ptrPages, platform_.prompts, this);
    }
    pageManager_->exec();
    // The bar unloads the manager when it is asked to close meanwhile; nothing is left to do.
    if (!pageManager_)
        return;
    const int chosen = pageManager_->selectedPageIndex();
    if (pageManager_->closedThroughFrame())
        pageManager_.reset();

    int target = chosen >= 0 ? chosen : ptrPages.lastPageIndex();
    if (target < 0 || target >= ptrPages.count())
        target = 0;
    cmbPages->setCurrentIndex(target);
    // Selecting the entry already selected raises nothing, yet the shown page may be gone.
    if (!ptrPages.currentPage())
        onPageListSelected(target);
}
