#pragma once

#include <QDialog>
#include <QRect>

// A dialog of fixed size with its layout drawn in twips: the page manager, the dice settings
// and the About box. The first showing centres it on the screen of the window that opened it;
// later showings keep the place the user gave it. Its commands only hide it, while the frame's
// close button unloads it: the owner then destroys it and the next opening makes a new one.
class FixedDialog : public QDialog {
    Q_OBJECT

public:
    // How the latest showing ended. Each showing starts as Cancelled; only the dialog's own OK
    // makes it Accepted, and the window frame's close button ClosedThroughFrame.
    enum class Result { Cancelled, Accepted, ClosedThroughFrame };
    Q_ENUM(Result)

    Result dialogResult() const { return result_; }
    bool closedThroughFrame() const { return result_ == Result::ClosedThroughFrame; }

public slots:
    void done(int code) override;

protected:
    // The client area as drawn, in twips.
    FixedDialog(QWidget* parent, int widthTwips, int heightTwips);

    // A rectangle of the layout in pixels of the screen the dialog opens on.
    QRect twips(int left, int top, int width, int height) const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void centreOnScreen();

    qreal twipsPerPixel_;
    bool centred_ = false;
    Result result_ = Result::Cancelled;
};
