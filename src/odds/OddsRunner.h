#pragma once

#include "model/clsDiceSetting.h"
#include "odds/Odds.h"

#include <QObject>

#include <memory>
#include <stop_token>

// Computes the odds of a setting on the global thread pool and hands them back on the thread
// that owns the runner, so a window can follow a setting as it is edited: start() again
// replaces what is running (its answer never arrives), cancel() stops it, and neither, nor the
// runner's destruction, ever waits for a computation. An answer that takes long arrives in
// stages: progressed() with the estimate so far, then finished().
//
//   auto* runner = new OddsRunner(window);
//   connect(runner, &OddsRunner::progressed, window, &OddsWindow::showProgress);
//   connect(runner, &OddsRunner::finished, window, &OddsWindow::showOdds);
//   runner->start(setting);
class OddsRunner : public QObject {
    Q_OBJECT
public:
    explicit OddsRunner(QObject* parent = nullptr);
    ~OddsRunner() override;

    void start(const clsDiceSetting& setting);
    void cancel();
    // True from start() until finished() or cancel().
    bool isRunning() const { return running_; }
    // True once the computation last started was asked to stop (by cancel() or a newer start()).
    bool stopRequested() const { return stop_.stop_requested(); }

signals:
    // The best answer so far of the setting last started (an estimate), what is being worked
    // out and how much of it is done, 0 to 1.
    void progressed(const clsDiceSetting& setting, const OddsDistribution& soFar, OddsStage stage,
                    double done);
    // The odds of the setting last started; odds.cancelled() is never true here.
    void finished(const clsDiceSetting& setting, const OddsDistribution& odds);

private:
    struct Link;

    void deliver(quint64 generation, const clsDiceSetting& setting, const OddsDistribution& odds);
    void deliverProgress(quint64 generation, const clsDiceSetting& setting,
                         const OddsDistribution& soFar, OddsStage stage, double done);

    std::shared_ptr<Link> link_;
    std::stop_source stop_;
    quint64 generation_ = 0;
    bool running_ = false;
};
