#pragma once

#include <QDialog>

// The About box.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr) : QDialog(parent) { setObjectName("frmAbout"); }
};
