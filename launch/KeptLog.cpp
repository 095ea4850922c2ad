// One emulator's log, followed through what its keeper tells.
#include "launch/KeptLog.h"

#include "launch/LogKeeper.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// news is read for LogNews records from the keeper, and child is the keeper's process id, 0 for
// none.
KeptLog::KeptLog(LogFile file, int news, pid_t child) : current_(std::move(file)), news_(news), child_(child) {}

KeptLog &KeptLog::operator=(KeptLog &&other) noexcept
{
    if (this != &other) {
        // This object's own keeper is reaped first, without waiting. other is left with no news
        // and child 0, so its destructor reaps nothing.
        ReapChild(WNOHANG);
        current_ = std::exchange(other.current_, {});
        earlier_ = std::exchange(other.earlier_, {});
        news_.reset(other.news_.release());
        child_ = std::exchange(other.child_, 0);
    }
    return *this;
}

KeptLog::~KeptLog()
{
    // Without waiting: one that runs on is reaped by init once this program has ended.
    ReapChild(WNOHANG);
}

void KeptLog::ReapChild(int options)
{
    if (child_ <= 0)
        return;
    int result;
    while ((result = ::waitpid(child_, nullptr, options)) < 0 && errno == EINTR) {
    }
    // A result other than 0 means the child was reaped, or there is none (an error), so it is
    // forgotten. A 0 under WNOHANG means it still runs and is kept for a later try.
    if (result != 0)
        child_ = 0;
}

void KeptLog::Settle(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (news_) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{news_.get(), POLLIN, 0};
        // The time left is clamped at 0, so a passed deadline polls once without waiting. With a
        // wait of 1000 ms and news at 300 ms, the next poll gets about 700 ms.
        const int ready = ::poll(&watched, 1, int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;
        TakeNews();
    }
}

void KeptLog::TakeNews()
{
    // Up to 64 records are taken per read. Only the last one counts, since each tells the whole
    // state, and a read shorter than one record is ignored.
    LogNews told[64];
    const ssize_t n = ::read(news_.get(), told, sizeof told);
    if (n < 0)
        return;
    // Its end: the keeper has written all there was, and is ending.
    if (n == 0) {
        news_.reset();
        // The keeper is ending, so this waits for it.
        ReapChild(0);
        return;
    }
    if (n < ssize_t(sizeof(LogNews)))
        return;
    // With three records read, n / sizeof(LogNews) - 1 is 2, so told[2] is used.
    const LogNews &last = told[std::size_t(n) / sizeof(LogNews) - 1];
    current_ = {current_.path, dev_t(last.current.device), ino_t(last.current.inode)};
    // An earlier inode of 0 means there is no earlier log. The earlier one keeps the current path,
    // since WhereLogIs and OpenLog try both path and path.1.
    earlier_ = last.earlier.inode == 0 ? LogFile{}
                                       : LogFile{current_.path, dev_t(last.earlier.device), ino_t(last.earlier.inode)};
}
