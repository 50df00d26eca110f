#pragma once

#include <QDialog>

class PageBook;
class Prompts;
class clsPage;
class QListWidget;
class QPushButton;

// The page manager: adds, renames, deletes and reorders the dice bar's pages. Every command
// takes effect at once on the page book, which the bar's page list follows; there is nothing to
// commit or cancel.
// Close (also Enter and Esc) only hides the dialog, so the caller can read which page was
// selected; a close through the window frame counts as nothing selected, and the caller is
// expected to destroy the dialog then.
class frmEditPages : public QDialog {
    Q_OBJECT

public:
    frmEditPages(PageBook& book, Prompts& prompts, QWidget* parent = nullptr);

    // The entry of lisPageList selected when the dialog closed; -1 for none.
    int selectedPageIndex() const;
    bool closedThroughFrame() const { return closedThroughFrame_; }

    QListWidget* lisPageList = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdClose = nullptr;

public slots:
    // Esc closes the dialog as the Close button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    QRect twips(int left, int top, int width, int height) const;
    void Activate();
    void EnableButtons();
    int selectedIndex() const;
    QStringList listedNames() const;
    bool PageExists(const QString& name) const;
    QString AskPageName(const QString& prompt, const QString& defaultName);
    clsPage* selectedPage(int index);

    void Add();
    void Rename();
    void Delete();
    void Move(int step);
    void Close();

    PageBook& book_;
    Prompts& prompts_;
    qreal twipsPerPixel_ = 15.0;
    bool centred_ = false;
    bool closingByButton_ = false;
    bool closedThroughFrame_ = false;
};
