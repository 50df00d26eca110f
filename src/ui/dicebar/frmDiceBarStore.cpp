#include "ui/dicebar/frmDiceBar.h"

#include "persistence/StoreLayout.h"
#include "persistence/WindowPlacement.h"
#include "platform/ProgramPaths.h"
#include "ui/dicebar/BarStoreKeeper.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

// Written at every start for anyone who looks; the program itself never reads it back.
void frmDiceBar::writeProgramPath()
{
    StoreLayout::writeProgramPath(platform_.store, platform_.paths.programFilePath());
}

namespace {

// Where the window goes now: the stored (or current) place, checked against the desktop's screens.
QPoint placeOnScreens(std::optional<QPoint> wanted, QSize frameSize)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryArea = primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
    if (screens.isEmpty())
        screens.append(primaryArea);
    return WindowPlacement::place(wanted, frameSize, screens, primaryArea);
}

} // namespace

void frmDiceBar::placeWindowFromStore()
{
    std::optional<QPoint> storedPixels;
    if (const auto twips = StoreLayout::readPositionTwips(platform_.store))
        storedPixels = WindowPlacement::twipsToPixels(*twips, twipsPerPixel_);
    move(placeOnScreens(storedPixels, frameGeometry().size()));
}

// The window system adds its frame when the window first shows; the place is checked again with
// the frame, so the title bar and borders are on the screen too.
void frmDiceBar::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (checkedPlaceWithFrame_)
        return;
    checkedPlaceWithFrame_ = true;
    QTimer::singleShot(0, this, [this] {
        const QPoint place = placeOnScreens(pos(), frameGeometry().size());
        if (place != pos())
            move(place);
    });
}

// Fills the page book, and with it the page list, and the current page.
void frmDiceBar::loadPagesFromStore()
{
    StoreLayout::LoadedPages loaded = StoreLayout::loadPages(platform_.store);
    ptrPages.replaceAll(std::move(loaded.pages), loaded.currentIndex);
}

void frmDiceBar::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void frmDiceBar::saveNow()
{
    storeKeeper_->saveNow();
}

// From here on every change is saved soon after it is made: the book announces each one, a
// setting edited included.
void frmDiceBar::startSavingChanges()
{
    storeKeeper_->startSaving();
    connect(&ptrPages, &PageBook::pagesChanged, this, &frmDiceBar::storeChanged);
    connect(&ptrPages, &PageBook::currentPageChanged, this, &frmDiceBar::storeChanged);
}

void frmDiceBar::storeChanged()
{
    storeKeeper_->changed();
}

// What the store holds of the bar beside the options, which the keeper reads itself.
StoreLayout::ExitState frmDiceBar::stateForStore() const
{
    StoreLayout::ExitState state;
    // A minimised or maximised bar stores the place it goes back to.
    const QPoint frameOffset = geometry().topLeft() - pos();
    const QPoint position =
        isMinimized() || isMaximized() ? normalGeometry().topLeft() - frameOffset : pos();
    state.positionTwips = WindowPlacement::pixelsToTwips(position, twipsPerPixel_);
    state.pagesInListOrder = ptrPages.inOrder();
    state.currentPage = ptrPages.currentLabel();
    state.quickRollHistory = quickRollHistory_;
    return state;
}
