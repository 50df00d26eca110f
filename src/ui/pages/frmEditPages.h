#pragma once

#include <QDialog>

// The page manager.
class frmEditPages : public QDialog {
    Q_OBJECT
public:
    explicit frmEditPages(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName("frmEditPages");
    }
};
