#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>

namespace ModalDialog {

// How long a dialog may take to show before the test gives up on it.
inline constexpr int ShowTimeoutMs = 5000;

bool drive(const std::function<QWidget*()>& wanted, const std::function<void()>& open,
           const std::function<void(QWidget&)>& steps);

} // namespace ModalDialog

// Calls open, which shows a dialog modally, and runs steps on the dialog from inside the event
// loop of its exec() as soon as a T is the active modal widget. Whatever the steps do, the
// dialog ends: one still shown after them (a failed check returned early, or the steps left it
// open) is rejected, so open returns instead of the test hanging. So does any other modal
// widget that holds the loop once the wait for a T is over.
//
// True when the dialog showed and no check failed in the steps; a test checks it with QVERIFY.
template <class T, class Open, class Steps> [[nodiscard]] bool driveModal(Open open, Steps steps)
{
    return ModalDialog::drive([] { return qobject_cast<T*>(QApplication::activeModalWidget()); },
                              open, [&steps](QWidget& dialog) { steps(static_cast<T&>(dialog)); });
}
