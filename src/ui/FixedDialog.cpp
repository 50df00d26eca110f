#include "ui/FixedDialog.h"

#include "persistence/Twips.h"
#include "ui/ScreenTwips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

FixedDialog::FixedDialog(QWidget* parent, int widthTwips, int heightTwips)
    : QDialog(parent), twipsPerPixel_(twipsPerPixel(parent ? parent : this))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(0, 0, widthTwips, heightTwips).size());
}

// Edges rather than sizes are converted, so controls that touch in twips touch in pixels.
QRect FixedDialog::twips(int left, int top, int width, int height) const
{
    return Twips::toPixels(left, top, width, height, twipsPerPixel_);
}

void FixedDialog::showEvent(QShowEvent* event)
{
    result_ = Result::Cancelled;
    if (!centred_) {
        centred_ = true;
        centreOnScreen();
    }
    QDialog::showEvent(event);
}

// On the opener's screen, which is the one the layout was scaled for.
void FixedDialog::centreOnScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(area.left() + (area.width() - outer.width()) / 2,
         area.top() + (area.height() - outer.height()) / 2);
}

// A close through the frame ends in reject() as well; the result stays ClosedThroughFrame.
void FixedDialog::done(int code)
{
    if (code == QDialog::Accepted && result_ == Result::Cancelled)
        result_ = Result::Accepted;
    QDialog::done(code);
}

// The commands hide the dialog without a close event; a close of the shown dialog is the
// frame's close button or the window system.
void FixedDialog::closeEvent(QCloseEvent* event)
{
    if (isVisible())
        result_ = Result::ClosedThroughFrame;
    QDialog::closeEvent(event);
}
