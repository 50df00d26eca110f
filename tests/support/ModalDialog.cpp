#include "ModalDialog.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Ends the modal loop the widget holds, whatever its own commands would do.
void end(QWidget* widget)
{
    QPointer<QWidget> shown(widget);
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
    if (shown && shown->isVisible())
        shown->hide();
}

} // namespace

namespace ModalDialog {

bool drive(const std::function<QWidget*()>& wanted, const std::function<void()>& open,
           const std::function<void(QWidget&)>& steps)
{
    const bool failedBefore = QTest::currentTestFailed();
    bool shown = false;
    QElapsedTimer waiting;
    // The first look comes as soon as the modal loop runs, before the window system has
    // activated the dialog; later ones every few milliseconds.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPointer<QWidget> dialog = wanted();
        if (!dialog) {
            poll.setInterval(10);
            if (waiting.elapsed() < ShowTimeoutMs)
                return;
            poll.stop();
            if (QWidget* other = QApplication::activeModalWidget()) {
                qWarning("%s holds the modal loop instead; it is closed",
                         other->metaObject()->className());
                end(other);
            }
            return;
        }
        // Stopped first: the steps may wait in event loops of their own.
        poll.stop();
        shown = true;
        steps(*dialog);
        if (dialog && dialog->isVisible())
            end(dialog);
    });
    waiting.start();
    poll.start();
    open();
    poll.stop();
    if (!shown)
        qWarning("the modal dialog the test waited for did not show");
    return shown && (failedBefore || !QTest::currentTestFailed());
}

} // namespace ModalDialog
