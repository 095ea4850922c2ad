// Work on set-ups away from the window's thread.
#include "ui/window/SetupWork.h"

#include <QThreadPool>

QThreadPool &SetupThreads()
{
    static QThreadPool *pool = new QThreadPool;
    return *pool;
}

void SetupChanges::Start(std::function<SetupChangeEnd()> work, std::function<void(const SetupChangeEnd &)> done)
{
    if (Busy())
        return;
    watcher_ = new QFutureWatcher<SetupChangeEnd>(this);
    done_ = std::move(done);
    connect(watcher_, &QFutureWatcherBase::finished, this, &SetupChanges::Done);
    watcher_->setFuture(StartSetupWork(std::move(work)));
    emit busyChanged(true);
}

void SetupChanges::Finish()
{
    while (Busy()) {
        watcher_->waitForFinished();
        Done();
    }
}

void SetupChanges::Done()
{
    if (!watcher_)
        return;
    const SetupChangeEnd end = watcher_->result();
    // The watcher's own signal, still on its way, finds nothing to do.
    watcher_->disconnect(this);
    watcher_->deleteLater();
    watcher_ = nullptr;
    const auto done = std::exchange(done_, {});
    emit busyChanged(false);
    done(end);
}
