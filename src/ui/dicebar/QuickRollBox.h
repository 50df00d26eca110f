#pragma once

#include "notation/RollExpression.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;

// The bar's quick-roll field: one line over the bar in which a roll is typed and Enter rolls
// it. A text that does not read keeps the field as it is, marks the place of the fault and
// says why below it. Up and Down go through the expressions rolled before, the newest last;
// Ctrl+O asks for the odds of the expression typed, Ctrl+B to save it on a button; the field's
// context menu offers both as well.
class QuickRollBox final : public QWidget {
    Q_OBJECT

public:
    explicit QuickRollBox(QWidget* parent);

    // Shows the field over the bar with the focus in it.
    void open();
    // Hides it; the bar's layout is as it was.
    void close();

    // A message under the field, as for a text that does not read.
    void showMessage(const QString& message) { showFault(message); }
    QWidget* field() const;

    QStringList history() const { return history_; }
    // The field's context menu: its editing commands, then "Odds…" and "Save to button…".
    std::unique_ptr<QMenu> contextMenu();
    void setHistory(QStringList history);

signals:
    // An expression that reads, as typed; the field stays open for the next.
    void rollRequested(const RollExpression& expression, const QString& text);
    // Ctrl+O: the odds of the expression typed, which reads.
    void oddsRequested(const RollExpression& expression);
    // Ctrl+B: "Save to button..." for the expression typed, which reads.
    void saveRequested(const RollExpression& expression);
    // The history gained an entry.
    void historyChanged();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Request { Odds, Save };

    void submit();
    // Reads the typed expression and asks for its odds or its saving; marks a fault instead.
    void request(Request what);
    // The expression typed, or nothing after marking its fault.
    std::optional<RollExpression> readTyped();
    void recall(int step);
    void showFault(const QString& message);
    void clearFault();
    // As high as the field and any message need, as wide as the bar set it.
    void fitHeight();

    QLineEdit* field_;
    QLabel* message_;
    QStringList history_;
    // Where Up and Down stand in the history; history_.size() is the text being typed.
    qsizetype recalled_ = 0;
    QString draft_;
};
