#pragma once

#include "platform/Platform.h"

#include <QMainWindow>

// The dice bar: the program's main window.
class frmDiceBar : public QMainWindow {
    Q_OBJECT
public:
    explicit frmDiceBar(const Platform& platform, QWidget* parent = nullptr);

private:
    Platform platform_;
};
