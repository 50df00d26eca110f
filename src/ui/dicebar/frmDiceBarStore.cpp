#include "ui/dicebar/frmDiceBar.h"

#include "persistence/SettingsStore.h"

// Placeholders until the store layout lands: an empty store's behaviour.
void frmDiceBar::writeProgramPath() {}

void frmDiceBar::placeWindowFromStore() {}

frmDiceBar::StoredOptions frmDiceBar::readStoredOptions() const
{
    return {};
}

void frmDiceBar::loadPagesFromStore()
{
    auto page = std::make_unique<clsPage>();
    page->Create();
    ptrCurrentPage = page.get();
    ptrPages.append(std::move(page));
}

void frmDiceBar::saveToStore() {}
