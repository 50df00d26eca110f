#pragma once

#include <QObject>

class QAbstractButton;

// Makes Enter and the keypad's Enter press a focused button that is not a dialog's default
// candidate, such as a spin button, instead of the dialog's default button.
class EnterPressesButton : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
