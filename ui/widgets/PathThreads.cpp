// Threads for work on users' paths, beside the window's thread.
#include "ui/widgets/PathThreads.h"

#include <QDeadlineTimer>
#include <QMutex>

#include <map>
#include <vector>

namespace {

// Threads stuck in the kernel cost little; a thread that is missing holds up
// every check and read behind it.
constexpr int PathThreadCount = 64;

} // namespace

QThreadPool &PathThreads()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(PathThreadCount);
        return made;
    }();
    return *pool;
}

QThreadPool &FolderThread()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

namespace {

QMutex poolsLock;
// By folder; never destroyed, as the other pools.
std::map<std::string, QThreadPool *> &Pools()
{
    static auto *pools = new std::map<std::string, QThreadPool *>;
    return *pools;
}

} // namespace

QThreadPool &SettingsFileThread(const std::string &path)
{
    const QMutexLocker locked(&poolsLock);
    QThreadPool *&pool = Pools()[path.substr(0, path.rfind('/') + 1)];
    if (!pool) {
        pool = new QThreadPool;
        pool->setMaxThreadCount(1);
    }
    return *pool;
}

bool WaitForSettingsFiles(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    std::vector<QThreadPool *> pools;
    {
        const QMutexLocker locked(&poolsLock);
        for (const auto &[folder, pool] : Pools())
            pools.push_back(pool);
    }
    for (QThreadPool *pool : pools)
        if (!pool->waitForDone(int(deadline.remainingTime())))
            return false;
    return true;
}
