#pragma once

#include <QFont>
#include <QLabel>

// A label for texts of any length. It keeps the full text and shows what fits: the text itself
// when it fits, else a shortened form with the full text in the tool tip. Its text() is what
// it shows; fullText() is what it was given.
class ShortenedLabel : public QLabel {
    Q_OBJECT

public:
    enum class Fit {
        // Word-wrapped lines, the last one cut with an ellipsis.
        WrappedLines,
        // One line in the designed font, drawn smaller down to MinimumPointSize before it is cut.
        ShrinkingLine,
    };
    static constexpr qreal MinimumPointSize = 8.0;

    explicit ShortenedLabel(Fit fit, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }
    bool isShortened() const { return shortened_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();
    QSize textArea() const;

    Fit fit_;
    QString fullText_;
    QFont designedFont_;
    bool shortened_ = false;
    bool refitting_ = false;
};
