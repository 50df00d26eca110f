#include "odds/OddsRunner.h"

#include <QMutex>
#include <QThreadPool>

// What a computation on the pool shares with its runner: the runner, until it is destroyed.
// The job posts its answer under the lock, so it never posts to a runner being destroyed; an
// answer posted before the destruction is discarded by Qt with the runner.
struct OddsRunner::Link {
    QMutex mutex;
    OddsRunner* runner = nullptr;
};

OddsRunner::OddsRunner(QObject* parent) : QObject(parent), link_(std::make_shared<Link>())
{
    link_->runner = this;
    qRegisterMetaType<OddsDistribution>();
    qRegisterMetaType<clsDiceSetting>();
}

OddsRunner::~OddsRunner()
{
    stop_.request_stop();
    QMutexLocker lock(&link_->mutex);
    link_->runner = nullptr;
}

void OddsRunner::start(const clsDiceSetting& setting)
{
    stop_.request_stop();
    stop_ = std::stop_source();
    const quint64 generation = ++generation_;
    running_ = true;
    QThreadPool::globalInstance()->start([link = link_, setting, stop = stop_.get_token(),
                                          options = options_, generation] {
        const OddsDistribution odds = computeOdds(setting, stop, options);
        if (stop.stop_requested())
            return;
        QMutexLocker lock(&link->mutex);
        if (OddsRunner* runner = link->runner)
            QMetaObject::invokeMethod(
                runner,
                [runner, generation, setting, odds] { runner->deliver(generation, setting, odds); },
                Qt::QueuedConnection);
    });
}

void OddsRunner::cancel()
{
    stop_.request_stop();
    ++generation_;
    running_ = false;
}

void OddsRunner::deliver(quint64 generation, const clsDiceSetting& setting,
                         const OddsDistribution& odds)
{
    // An answer for a setting that was replaced or cancelled meanwhile is stale.
    if (generation != generation_)
        return;
    running_ = false;
    emit finished(setting, odds);
}
