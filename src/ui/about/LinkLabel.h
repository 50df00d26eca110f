#pragma once

#include <QColor>
#include <QLabel>

// A label that opens its target: by a click, and, since it takes the focus by Tab, by Enter or
// Space. Screen readers see it as a link named by its text, with a press action.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    // The colour the link is drawn in: wanted where it reads on the window's colour, else the
    // nearest shade of it that does, picked again whenever the palette changes.
    void setLinkColour(const QColor& wanted);

signals:
    void activated();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showFocus(bool focused);
    void pickLinkColour();

    QColor wanted_;
};
