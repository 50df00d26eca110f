#include "ui/dicebar/frmDiceBar.h"

#include "persistence/StoreLayout.h"
#include "persistence/StoreSaver.h"
#include "persistence/WindowPlacement.h"
#include "platform/ProgramPaths.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

const QString programTitle = QStringLiteral("Tavix Dice");

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Before anything is written: a store that could not be read, or read only in part, is said so
// once, after the bar has shown, and a damaged one is kept as it was found.
void frmDiceBar::checkStoreAsFound()
{
    SettingsStore& store = platform_.store;
    const QString file = quoted(store.location());
    QString notice;
    if (!store.readError().isEmpty()) {
        notice = QStringLiteral("Tavix Dice could not read the settings file %1: %2.\n\n"
                                "It starts with the default settings and leaves the file as it is.")
                     .arg(file, store.readError());
    } else if (!store.readWhole() || StoreLayout::looksDamaged(store)) {
        const SettingsStore::Copy copy = store.keepCopyAsFound();
        notice = copy.path.isEmpty()
                     ? QStringLiteral("The settings file %1 is damaged. Tavix Dice read what it "
                                      "could, but could not keep a copy of the file: %2.")
                           .arg(file, copy.reason)
                     : QStringLiteral("The settings file %1 is damaged. Tavix Dice read what it "
                                      "could; the file as it was found is kept in %2.")
                           .arg(file, quoted(copy.path));
    }
    if (notice.isEmpty())
        return;
    std::fprintf(stderr, "tavix-dice: %s\n", qPrintable(notice));
    QTimer::singleShot(0, this, [this, notice] {
        platform_.prompts.message(notice, PromptIcon::Exclamation, PromptButtons::Ok, programTitle);
    });
}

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

frmDiceBar::StoredOptions frmDiceBar::readStoredOptions() const
{
    const StoreLayout::Options stored = StoreLayout::readOptions(platform_.store);
    StoredOptions options;
    options.showIndividualRolls = stored.showIndividualRolls;
    options.showRollsLog = stored.showRollsLog;
    options.sound = stored.sound;
    return options;
}

// Fills the page book, and with it the page list, and the current page.
void frmDiceBar::loadPagesFromStore()
{
    StoreLayout::LoadedPages loaded = StoreLayout::loadPages(platform_.store);
    ptrPages.replaceAll(std::move(loaded.pages), loaded.currentIndex);
}

// From here on every change is saved soon after it is made.
void frmDiceBar::startSavingChanges()
{
    saver_ = std::make_unique<StoreSaver>(platform_.store, [this] { writeStateToStore(); });
    connect(saver_.get(), &StoreSaver::saveFailed, this, &frmDiceBar::reportSaveFailure);
    connect(&ptrPages, &PageBook::pagesChanged, this, &frmDiceBar::storeChanged);
    connect(&ptrPages, &PageBook::currentPageChanged, this, &frmDiceBar::storeChanged);
    for (QAction* option : {mnuOptionsSound, mnuOptionsShowIndividualRolls, mnuOptionsShowRollsLog})
        connect(option, &QAction::toggled, this, &frmDiceBar::storeChanged);
}

void frmDiceBar::storeChanged()
{
    if (saver_)
        saver_->schedule();
}

void frmDiceBar::reportSaveFailure(const QString& reason)
{
    const QString text =
        QStringLiteral("Tavix Dice could not save your settings to %1: %2.\n\n"
                       "Your changes are kept while the program runs and saved as soon as "
                       "that works again.")
            .arg(quoted(platform_.store.location()), reason);
    std::fprintf(stderr, "tavix-dice: %s\n", qPrintable(text));
    platform_.prompts.message(text, PromptIcon::Exclamation, PromptButtons::Ok, programTitle);
}

bool frmDiceBar::saveBeforeClosing()
{
    QString reason;
    if (saver_) {
        reason = saver_->saveNow();
    } else {
        writeStateToStore();
        reason = platform_.store.save();
    }
    if (reason.isEmpty())
        return true;
    const QString text = QStringLiteral("Tavix Dice could not save your settings to %1: %2.")
                             .arg(quoted(platform_.store.location()), reason);
    std::fprintf(stderr, "tavix-dice: %s\n", qPrintable(text));
    if (unattendedClose_)
        return true;
    return platform_.prompts.message(text + QStringLiteral("\n\nExit anyway? The changes made "
                                                           "since the last save will be lost."),
                                     PromptIcon::Exclamation, PromptButtons::YesNo,
                                     programTitle) == PromptAnswer::Yes;
}

void frmDiceBar::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void frmDiceBar::writeStateToStore()
{
    StoreLayout::ExitState state;
    // A minimised or maximised bar stores the place it goes back to.
    const QPoint frameOffset = geometry().topLeft() - pos();
    const QPoint position =
        isMinimized() || isMaximized() ? normalGeometry().topLeft() - frameOffset : pos();
    state.positionTwips = WindowPlacement::pixelsToTwips(position, twipsPerPixel_);
    state.options.showIndividualRolls = mnuOptionsShowIndividualRolls->isChecked();
    state.options.showRollsLog = mnuOptionsShowRollsLog->isChecked();
    state.options.sound = mnuOptionsSound->isChecked();
    state.pagesInListOrder = ptrPages.inOrder();
    state.currentPage = ptrPages.currentLabel();
    StoreLayout::save(platform_.store, state);
}
