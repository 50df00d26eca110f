#include "ui/odds/frmOdds.h"

#include "odds/OddsRunner.h"
#include "odds/OddsText.h"
#include "odds/SessionLuck.h"
#include "platform/Clipboard.h"
#include "ui/odds/OddsChart.h"
#include "ui/odds/OddsTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLabel* textLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmOdds::frmOdds(Clipboard& clipboard, QWidget* parent) : QDialog(parent), clipboard_(clipboard)
{
    setObjectName(QStringLiteral("frmOdds"));
    createControls();
    runner_ = new OddsRunner(this);
    connect(runner_, &OddsRunner::finished, this, &frmOdds::showOdds);
}

frmOdds::~frmOdds() = default;

void frmOdds::createControls()
{
    lblKind = textLabel(this, QStringLiteral("lblKind"));
    chtOdds = new OddsChart(this);
    model_ = new OddsTableModel(this);
    tblOdds = new QTableView(this);
    tblOdds->setObjectName(QStringLiteral("tblOdds"));
    tblOdds->setAccessibleName(QStringLiteral("Table of the odds"));
    tblOdds->setModel(model_);
    tblOdds->verticalHeader()->hide();
    tblOdds->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblOdds->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblOdds->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblOdds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblSummary = textLabel(this, QStringLiteral("lblSummary"));
    lblLastRoll = textLabel(this, QStringLiteral("lblLastRoll"));
    lblLuck = textLabel(this, QStringLiteral("lblLuck"));
    cmdCopy = pushButton(this, QStringLiteral("cmdCopy"), QStringLiteral("&Copy"));
    cmdCopyCsv = pushButton(this, QStringLiteral("cmdCopyCsv"), QStringLiteral("Copy as C&SV"));
    cmdClose = pushButton(this, QStringLiteral("cmdClose"), QStringLiteral("Close"));
    cmdClose->setDefault(true);

    auto* chartAndTable = new QHBoxLayout;
    chartAndTable->addWidget(chtOdds, 3);
    chartAndTable->addWidget(tblOdds, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdCopyCsv);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblKind);
    layout->addLayout(chartAndTable, 1);
    layout->addWidget(lblSummary);
    layout->addWidget(lblLastRoll);
    layout->addWidget(lblLuck);
    layout->addLayout(buttons);
    resize(640, 420);

    // The picture's words are the table's: a reader moves from the chart to it. The chart is a
    // Tab stop of its own, so a screen reader reads its words where the picture stands.
    chtOdds->setFocusPolicy(Qt::TabFocus);
    setTabOrder(chtOdds, tblOdds);
    setTabOrder(tblOdds, cmdCopy);
    setTabOrder(cmdCopy, cmdCopyCsv);
    setTabOrder(cmdCopyCsv, cmdClose);
    connect(cmdCopy, &QPushButton::clicked, this, [this] { copy(false); });
    connect(cmdCopyCsv, &QPushButton::clicked, this, [this] { copy(true); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmOdds::showFor(const clsDiceSetting& setting, const QString& lastResult,
                      const QList<QString>& sessionResults)
{
    lastResult_ = lastResult;
    sessionResults_ = sessionResults;
    start(setting);
}

void frmOdds::follow(const clsDiceSetting& setting)
{
    lastResult_.clear();
    sessionResults_.clear();
    start(setting);
}

void frmOdds::start(const clsDiceSetting& setting)
{
    setting_ = setting;
    shown_ = false;
    setWindowTitle(QStringLiteral("Odds of ") + setting.Label);
    lblKind->setText(QStringLiteral("Working out the odds\u2026"));
    runner_->start(setting);
}

void frmOdds::showKnownOdds(const clsDiceSetting& setting, const OddsDistribution& odds)
{
    runner_->cancel();
    setting_ = setting;
    setWindowTitle(QStringLiteral("Odds of ") + setting.Label);
    showOdds(setting, odds);
}

void frmOdds::showOdds(const clsDiceSetting& setting, const OddsDistribution& odds)
{
    if (!(setting == setting_))
        return;
    odds_ = odds;
    shown_ = true;
    if (odds.exact)
        lblKind->setText(QStringLiteral("Exact odds."));
    else
        lblKind->setText(QStringLiteral("Estimated from %1 rolls: each chance lies within the "
                                        "interval its tool tip gives, with %2% confidence.")
                             .arg(odds.rolls)
                             .arg(qRound(odds.confidence * 100)));
    if (odds.tail > 0)
        lblKind->setText(
            lblKind->text() +
            QStringLiteral(" Results rarer than listed: %1 together.").arg(percentText(odds.tail)));
    QStringList summary;
    if (odds.summary.valid)
        summary.append(summaryText(odds.summary, 2) + QLatin1Char('.'));
    if (odds.joint) {
        summary.append(QStringLiteral("Body: ") + summaryText(odds.bodySummary, 2) +
                       QLatin1Char('.'));
        summary.append(QStringLiteral("Stun: ") + summaryText(odds.stunSummary, 2) +
                       QLatin1Char('.'));
    }
    lblSummary->setText(summary.join(QLatin1Char(' ')));
    model_->setOdds(odds);
    chtOdds->setOdds(odds, lastResult_);
    lblLastRoll->setText(Luck::lastRollText(odds, lastResult_));
    QString luck = Luck::sessionText(odds, sessionResults_);
    if (const std::optional<Luck::Fairness> fairness = Luck::fairnessOf(odds, sessionResults_))
        luck += QLatin1Char(' ') + Luck::fairnessText(*fairness);
    lblLuck->setText(sessionResults_.isEmpty() ? QString() : luck);
    lblLuck->setVisible(!sessionResults_.isEmpty());
    emit oddsShown();
}

void frmOdds::copy(bool asCsv)
{
    if (!shown_)
        return;
    clipboard_.setText(asCsv ? oddsCsv(odds_) : oddsTable(setting_.Label, odds_));
}
