#pragma once

#include <QDialog>

// The dice settings dialog for one roll button.
class frmDiceSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmDiceSettings(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName("frmDiceSettings");
    }
};
