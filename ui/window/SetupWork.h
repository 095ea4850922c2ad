// Work on set-ups away from the window's thread: the set-ups' folder and the
// user's applications folder may be on a mount that hangs, and the window stays
// live meanwhile.
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QSemaphore;
class QThreadPool;

// Threads of their own, never destroyed: a pool waits for its threads as it goes,
// and work stuck on a hung mount must not keep the program from ending.
QThreadPool &SetupThreads();

template <typename Result>
QFuture<Result> StartSetupWork(std::function<Result()> work)
{
    return QtConcurrent::run(&SetupThreads(), std::move(work));
}

// Runs work there and gives its result to answer on context's thread. The answer
// comes through a watcher that goes with context: one that comes after context
// has gone reaches nothing.
template <typename Result>
void AskAway(QObject *context, std::function<Result()> work, std::function<void(const Result &)> answer)
{
    auto *watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, answer = std::move(answer)] {
        watcher->deleteLater();
        answer(watcher->result());
    });
    watcher->setFuture(StartSetupWork(std::move(work)));
}

// A change of set-ups and how it went.
struct SetupChangeEnd {
    // What went wrong, for the error box; "" when nothing did.
    std::string failure;
    // Whether the change itself was made, if only part of what goes with it was.
    bool made = true;
};

// Changes of set-ups, one at a time, away from the window's thread. The window
// saves a settings file only while none is under way (Finish), so that a save
// never crosses a change of the same file.
class SetupChanges : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool Busy() const { return watcher_ != nullptr; }
    // Starts work, when none is under way; done follows here with how it went.
    void Start(std::function<SetupChangeEnd()> work, std::function<void(const SetupChangeEnd &)> done);
    // Waits up to patience for the change under way, and for any that its answer
    // starts, giving each answer at once. One still under way by then is left to
    // end on its own, and its answer is dropped.
    void Finish(std::chrono::milliseconds patience);

signals:
    void busyChanged(bool busy);

private:
    void Done();

    QFutureWatcher<SetupChangeEnd> *watcher_ = nullptr;
    // Released as the change under way ends.
    std::shared_ptr<QSemaphore> ended_;
    std::function<void(const SetupChangeEnd &)> done_;
};
