// Threads for the game library's work on users' files, beside the window's thread.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>
#include <utility>

// Walks of the game folders, each on a thread of its own, enough that walks stuck
// on hung mounts leave threads for the rest. Never destroyed: a pool waits for its
// threads as it goes, and a thread stuck in the kernel would keep the program
// from ending.
QThreadPool &ScanThreads();
// One thread, in order: the cache, the played time and the folders' list, so that
// what is written last is what stays.
QThreadPool &StoreThread();

// Runs work on pool, then done with its result on context's thread, unless
// context has gone by then: the answer comes through a watcher that goes with it.
template <typename Work, typename Done>
void RunAway(QThreadPool &pool, QObject *context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    auto *answer = new QFutureWatcher<Result>(context);
    QObject::connect(answer, &QFutureWatcherBase::finished, answer, [answer, done = std::move(done)]() mutable {
        answer->deleteLater();
        done(answer->result());
    });
    answer->setFuture(QtConcurrent::run(&pool, std::move(work)));
}
