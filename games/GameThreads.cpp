// The game library's threads.
#include "games/GameThreads.h"

QThreadPool &ScanThreads()
{
    static QThreadPool *pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(16);
        return threads;
    }();
    return *pool;
}

QThreadPool &StoreThread()
{
    static QThreadPool *pool = [] {
        auto *thread = new QThreadPool;
        // With one thread, tasks run one at a time, in the order they were started.
        thread->setMaxThreadCount(1);
        return thread;
    }();
    return *pool;
}
