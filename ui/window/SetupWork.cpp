// Work on set-ups away from the window's thread.
#include "ui/window/SetupWork.h"

#include <QDeadlineTimer>
#include <QSemaphore>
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
    ended_ = std::make_shared<QSemaphore>();
    connect(watcher_, &QFutureWatcherBase::finished, this, &SetupChanges::Done);
    watcher_->setFuture(StartSetupWork<SetupChangeEnd>([work = std::move(work), ended = ended_] {
        SetupChangeEnd end = work();
        // Released once work has returned but before the future holds its result, so Finish still
        // waits on the watcher after acquiring.
        ended->release();
        return end;
    }));
    emit busyChanged(true);
}

void SetupChanges::Finish(std::chrono::milliseconds patience)
{
    QDeadlineTimer deadline(patience);
    while (Busy()) {
        // Times out once the deadline passes: with 300 ms of patience and a change taking 500 ms,
        // the answer is dropped and Busy turns false.
        if (!ended_->tryAcquire(1, int(deadline.remainingTime()))) {
            watcher_->disconnect(this);
            watcher_ = nullptr;
            done_ = {};
            return;
        }
        watcher_->waitForFinished();
        // Its answer may start another change; the loop then waits for that within the same
        // deadline.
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
    // Cleared before the call, so that a Start made from within done keeps its own answer.
    const auto done = std::exchange(done_, {});
    emit busyChanged(false);
    done(end);
}
