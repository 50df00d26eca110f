#include "ui/dicebar/frmDiceBar.h"

#include "persistence/StoreLayout.h"
#include "persistence/WindowPlacement.h"
#include "platform/ProgramPaths.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

// Written at every start for anyone who looks; the program itself never reads it back.
void frmDiceBar::writeProgramPath()
{
    StoreLayout::writeProgramPath(platform_.store, platform_.paths.programFilePath());
}

void frmDiceBar::placeWindowFromStore()
{
    std::optional<QPoint> storedPixels;
    if (const auto twips = StoreLayout::readPositionTwips(platform_.store))
        storedPixels = WindowPlacement::twipsToPixels(*twips);

    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryArea = primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
    if (screens.isEmpty())
        screens.append(primaryArea);

    move(WindowPlacement::place(storedPixels, frameGeometry().size(), screens, primaryArea));
}

frmDiceBar::StoredOptions frmDiceBar::readStoredOptions() const
{
    const StoreLayout::Options stored = StoreLayout::readOptions(platform_.store);
    StoredOptions options;
    options.showIndividualRolls = stored.showIndividualRolls;
    options.showRollsLog = stored.showRollsLog;
    options.sound = stored.sound;
    return options;
}

// Fills the pages and the current page; the page list is filled from them by the caller.
void frmDiceBar::loadPagesFromStore()
{
    StoreLayout::LoadedPages loaded = StoreLayout::loadPages(platform_.store);
    ptrPages = std::move(loaded.pages);
    ptrCurrentPage = &ptrPages.at(loaded.currentIndex);
}

void frmDiceBar::saveToStore()
{
    StoreLayout::ExitState state;
    // A minimised or maximised bar stores the place it goes back to.
    const QPoint frameOffset = geometry().topLeft() - pos();
    const QPoint position =
        isMinimized() || isMaximized() ? normalGeometry().topLeft() - frameOffset : pos();
    state.positionTwips = WindowPlacement::pixelsToTwips(position);
    state.options.showIndividualRolls = mnuOptionsShowIndividualRolls->isChecked();
    state.options.showRollsLog = mnuOptionsShowRollsLog->isChecked();
    state.options.sound = mnuOptionsSound->isChecked();
    // The page list gives the order; its last entry is "Manage Pages...".
    for (int entry = 0; entry < cmbPages->count() - 1; ++entry) {
        if (const clsPage* page = FindPage(cmbPages->itemText(entry)))
            state.pagesInListOrder.append(page);
    }
    state.currentPage = ptrCurrentPage ? ptrCurrentPage->Label : QString();
    StoreLayout::save(platform_.store, state);
}
