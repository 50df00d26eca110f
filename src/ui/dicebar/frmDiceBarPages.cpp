#include "ui/dicebar/frmDiceBar.h"

#include "platform/Prompts.h"
#include "ui/pages/frmEditPages.h"

#include <QComboBox>

// Runs whenever a different entry of the page list becomes selected, by the user or by code;
// selecting the entry that is already selected raises nothing.
void frmDiceBar::onPageListSelected(int index)
{
    if (index < 0)
        return;
    if (index == cmbPages->count() - 1) {
        OpenPageManager();
        return;
    }
    clsPage* page = FindPage(cmbPages->itemText(index));
    if (!page) {
        // The page current before stays current, so a roll or the dice settings never meet a
        // missing page.
        platform_.prompts.message(QStringLiteral("Error: page not found!"), PromptIcon::Critical,
                                  PromptButtons::Ok, QStringLiteral("Tavix Dice"));
        return;
    }
    ptrPages.setCurrentPage(page);
    ShowPage(*page);
    ptrPages.setLastPageIndex(index);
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
