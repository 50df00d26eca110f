#pragma once

#include "model/clsDiceSetting.h"
#include "odds/Odds.h"

#include <QObject>

#include <memory>
#include <stop_token>

// Computes the odds of a setting on the global thread pool and hands them back on the thread
// that owns the runner, so a window can follow a setting as it is edited: start() again
// replaces what is running (its answer never arrives), cancel() drops it, and neither, nor the
// runner's destruction, ever waits for a computation.
//
//   auto* runner = new OddsRunner(window);
//   connect(runner, &OddsRunner::finished, window, &OddsWindow::showOdds);
//   runner->start(setting);
class OddsRunner : public QObject {
    Q_OBJECT
public:
    explicit OddsRunner(QObject* parent = nullptr);
    ~OddsRunner() override;

    void setOptions(const OddsOptions& options) { options_ = options; }
    const OddsOptions& options() const { return options_; }

    void start(const clsDiceSetting& setting);
    void cancel();
    // True from start() until finished() or cancel().
    bool isRunning() const { return running_; }

signals:
    // The odds of the setting last started; odds.cancelled() is never true here.
    void finished(const clsDiceSetting& setting, const OddsDistribution& odds);

private:
    struct Link;

    void deliver(quint64 generation, const clsDiceSetting& setting, const OddsDistribution& odds);

    OddsOptions options_;
    std::shared_ptr<Link> link_;
    std::stop_source stop_;
    quint64 generation_ = 0;
    bool running_ = false;
};
