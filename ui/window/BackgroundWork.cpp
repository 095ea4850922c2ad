// Work on users' paths, done beside the window's thread.
#include "BackgroundWork.h"

#include "ReadMeText.h"
#include "TVexlor.h"

#include <unistd.h>

namespace {

// Threads stuck in the kernel cost little; a thread that is missing holds up
// every check and read behind it.
constexpr int PathThreadCount = 32;

} // namespace

PathWork SystemPathWork()
{
    return {
        [](const std::string &folder) { return ::chdir(folder.c_str()) == 0; },
        [](const std::string &path) { return LoadReadMeText(path); },
        [](TVexlor &record) { return record.Launch(); },
    };
}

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
