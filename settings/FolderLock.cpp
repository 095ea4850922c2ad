// The lock of a folder, which whoever renames files there holds.
#include "settings/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <ctime>
#include <sys/file.h>

void LockFolder(int folder)
{
    // Held for a few renames or a save at a time: one still taken after this long
    // belongs to someone stuck.
    constexpr int Tries = 300;
    const timespec pause{0, 10 * 1000 * 1000};
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
            return;
        (void)::nanosleep(&pause, nullptr);
    }
}

void UnlockFolder(int folder)
{
    (void)::flock(folder, LOCK_UN);
}

FolderOfFileLock::FolderOfFileLock(const std::string &path)
    : folder_(::open(path.substr(0, path.rfind('/') + 1).empty() ? "." : path.substr(0, path.rfind('/') + 1).c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (folder_)
        LockFolder(folder_.get());
}

FolderOfFileLock::~FolderOfFileLock()
{
    if (folder_)
        UnlockFolder(folder_.get());
}
