// Threads for work on users' paths, beside the window's thread.
#include "ui/widgets/PathThreads.h"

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
