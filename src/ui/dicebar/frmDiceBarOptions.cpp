#include "ui/dicebar/frmDiceBar.h"

#include "platform/ProgramPaths.h"
#include "platform/SoundDevice.h"
#include "ui/ShortenedLabel.h"
#include "ui/about/frmAbout.h"
#include "ui/dicebar/BarOptions.h"
#include "ui/dicebar/BarStoreKeeper.h"
#include "ui/dicebar/DiceBarLayout.h"
#include "ui/dicebar/RollsLogView.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/pages/frmEditPages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

// Each command flips its option; the menu item and the bar follow the option's signal, so a
// menu click, a command and start-up take the same path.
void frmDiceBar::ToggleSound()
{
    options_->setSound(!options_->sound());
}

void frmDiceBar::ToggleShowIndividualRolls()
{
    options_->setShowIndividualRolls(!options_->showIndividualRolls());
}

void frmDiceBar::ToggleShowRollsLog()
{
    options_->setShowRollsLog(!options_->showRollsLog());
}

// Hiding the details lifts everything below them by the details' share of the window; showing
// them puts it back in the reverse order, so that twice gives back the layout exactly.
void frmDiceBar::applyShowIndividualRolls(bool shown)
{
    const int shift = DiceBarLayout::detailsShift(twipsPerPixel_);
    const auto moveBy = [](QWidget* widget, int dy) {
        widget->move(widget->x(), widget->y() + dy);
    };
    const auto growLog = [this](int dh) {
        txtRollsLog->resize(txtRollsLog->width(), txtRollsLog->height() + dh);
    };

    if (!shown) {
        lblDetails->hide();
        moveBy(cmbPages, -shift);
        for (size_t i = 0; i < ButtonCount; ++i) {
            moveBy(cmdDice[i], -shift);
            moveBy(cmdDiceSettings[i], -shift);
        }
        growLog(-shift);
        setClientSize({clientSize_.width(), clientSize_.height() - shift});
    } else {
        setClientSize({clientSize_.width(), clientSize_.height() + shift});
        for (size_t i = ButtonCount; i-- > 0;) {
            moveBy(cmdDice[i], shift);
            moveBy(cmdDiceSettings[i], shift);
        }
        moveBy(cmbPages, shift);
        growLog(shift);
        lblDetails->show();
    }
}

// The widths are absolute: the log's side of the window is there or it is not.
void frmDiceBar::applyShowRollsLog(bool shown)
{
    using namespace DiceBarLayout;
    if (!shown) {
        txtRollsLog->hide();
        setClientSize({clientWidthForOuterTwips(OuterWidthLogHiddenTwips, twipsPerPixel_),
                       clientSize_.height()});
    } else {
        setClientSize({clientWidthForOuterTwips(OuterWidthLogShownTwips, twipsPerPixel_),
                       clientSize_.height()});
        txtRollsLog->show();
    }
}

namespace {

// A window still waiting in its modal loop is ended first and deleted only once that loop has
// returned, so the command waiting on it never meets a destroyed window.
template <typename Window> void unload(std::unique_ptr<Window>& window)
{
    if (window && window->isVisible()) {
        window->done(QDialog::Rejected);
        window.release()->deleteLater();
    }
    window.reset();
}

} // namespace

void frmDiceBar::unloadOtherWindows()
{
    unload(pageManager_);
    unload(diceSettings_);
    unload(about_);
}

// The store is written last, once everything else has let go. Closing is refused only when the
// store cannot be saved and the user chooses to keep the bar open.
void frmDiceBar::closeEvent(QCloseEvent* event)
{
    unloadOtherWindows();
    platform_.sound.close();
    if (!storeKeeper_->saveBeforeClosing(unattendedClose_)) {
        platform_.sound.open(platform_.paths.dataFile(QStringLiteral("dice.wav")));
        event->ignore();
        return;
    }
    event->accept();
}
