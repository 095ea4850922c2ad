// Threads for work on users' paths, beside the window's thread: a file or folder
// on a hung network mount blocks whoever touches it, and that must not be the
// window.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <string>
#include <type_traits>
#include <utility>

// Threads for checks and reads of paths, enough that work stuck on one hung mount
// leaves threads for the rest. Like every pool here, never destroyed: a pool
// waits for its threads as it goes, and a thread stuck in the kernel would keep
// the program from ending.
QThreadPool &PathThreads();
// One thread, for what must happen in the order asked: changes of the working
// folder, and the launches that count from it.
QThreadPool &FolderThread();
// One thread for the settings files of one folder, so that the saves and reads of
// a file happen in the order asked, and a folder on a hung mount holds up only
// its own files.
QThreadPool &SettingsFileThread(const std::string &path);
// Waits for the work on the settings files of every folder to end; false when
// some has not ended within msecs.
bool WaitForSettingsFiles(int msecs);

// Runs work on pool, from the next turn of context's event loop, then done with
// its result on context's thread, unless context has gone by then: the start and
// the answer go through a watcher that goes with it. (A continuation with context
// as its context would still post to it while it is being destroyed.)
template <typename Work, typename Done>
void RunBeside(QThreadPool &pool, QObject *context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    auto *answer = new QFutureWatcher<Result>(context);
    QObject::connect(answer, &QFutureWatcherBase::finished, answer, [answer, done = std::move(done)]() mutable {
        answer->deleteLater();
        done(answer->result());
    });
    // Started from the event loop: what a window asks for as it is built starts
    // once it has been shown, and nothing competes with showing it.
    QMetaObject::invokeMethod(
        answer,
        [answer, &pool, work = std::move(work)]() mutable {
            answer->setFuture(QtConcurrent::run(&pool, std::move(work)));
        },
        Qt::QueuedConnection);
}
