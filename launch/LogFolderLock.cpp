// The lock of the log's folder, which whoever renames the logs holds.
#include "launch/LogFolderLock.h"

#include <cerrno>
#include <ctime>
#include <sys/file.h>

void LockLogFolder(int folder)
{
    // Held for a few renames at a time: one still taken after this long belongs
    // to someone stuck.
    constexpr int Tries = 300;
    const timespec pause{0, 10 * 1000 * 1000};
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
            return;
        (void)::nanosleep(&pause, nullptr);
    }
}

void UnlockLogFolder(int folder)
{
    (void)::flock(folder, LOCK_UN);
}
