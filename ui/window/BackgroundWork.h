// Work on users' paths, done beside the window's thread: a file or folder on a
// hung network mount blocks whoever touches it, and that must not be the window.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

class TVexlor;

// What the window does to users' paths, each called away from its thread; tests
// put in slow ones.
struct PathWork {
    // Makes folder the process's working folder; whether it could.
    std::function<bool(const std::string &folder)> enterFolder;
    // The read-me's text (LoadReadMeText).
    std::function<std::optional<QString>(const std::string &path)> readReadMe;
    // Starts the emulator with the record's settings (TVexlor::Launch).
    std::function<int32_t(TVexlor &record)> launch;
};

// The system's own: chdir, LoadReadMeText and TVexlor::Launch.
PathWork SystemPathWork();

// Threads for work on paths, enough that work stuck on one hung mount leaves
// threads for the rest. Like every pool here, never destroyed: a pool waits for
// its threads as it goes, and a thread stuck in the kernel would keep the program
// from ending.
QThreadPool &PathThreads();
// One thread, for what must happen in the order asked: changes of the working
// folder, and the launches that count from it.
QThreadPool &FolderThread();

// Runs work on pool, then done with its result on context's thread, unless context
// has gone by then: the answer comes through a watcher that goes with it.
template <typename Work, typename Done>
void RunBeside(QThreadPool &pool, QObject *context, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    auto *answer = new QFutureWatcher<Result>(context);
    QObject::connect(answer, &QFutureWatcherBase::finished, answer, [answer, done = std::move(done)]() mutable {
        answer->deleteLater();
        done(answer->result());
    });
    answer->setFuture(QtConcurrent::run(&pool, std::move(work)));
}
