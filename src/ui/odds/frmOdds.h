#pragma once

#include "model/clsDiceSetting.h"
#include "odds/OddsDistribution.h"

#include <QDialog>

class Clipboard;
class OddsChart;
class OddsRunner;
class OddsTableModel;
class QLabel;
class QPushButton;
class QTableView;

// The odds of one button: a chart, a table of every result with P(=), P(>=) and P(<=), how the
// last roll stood, and how the session's rolls stood against the odds. Worked out off the
// window's thread; a newer setting replaces the one being worked out, and closing never waits.
class frmOdds final : public QDialog {
    Q_OBJECT

public:
    explicit frmOdds(Clipboard& clipboard, QWidget* parent = nullptr);
    ~frmOdds() override;

    // The odds of a button's setting, with its last result and the results of this session.
    void showFor(const clsDiceSetting& setting, const std::optional<RollResult>& lastResult,
                 const QList<RollResult>& sessionResults);
    // The odds of a setting still being edited: no roll of it counts yet.
    void follow(const clsDiceSetting& setting);

    // Shows odds already worked out for setting, as the answer of a computation is shown.
    void showKnownOdds(const clsDiceSetting& setting, const OddsDistribution& odds);

    // The odds shown, once they have arrived.
    const OddsDistribution* shownOdds() const { return shown_ ? &odds_ : nullptr; }

signals:
    void oddsShown();

private:
    void createControls();
    void start(const clsDiceSetting& setting);
    void showOdds(const clsDiceSetting& setting, const OddsDistribution& odds);
    void copy(bool asCsv);

    Clipboard& clipboard_;
    OddsRunner* runner_ = nullptr;
    OddsTableModel* model_ = nullptr;
    OddsChart* chtOdds = nullptr;
    QLabel* lblKind = nullptr;
    QTableView* tblOdds = nullptr;
    QLabel* lblSummary = nullptr;
    QLabel* lblLastRoll = nullptr;
    QLabel* lblLuck = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdCopyCsv = nullptr;
    QPushButton* cmdClose = nullptr;

    clsDiceSetting setting_;
    std::optional<RollResult> lastResult_;
    QList<RollResult> sessionResults_;
    OddsDistribution odds_;
    bool shown_ = false;
};
