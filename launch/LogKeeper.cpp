// The log's keeper.
#include "launch/LogKeeper.h"

#include "settings/FolderLock.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The log as the keeper writes it.
struct Keeping {
    int log;
    int folder;
    off_t limit;
    const char *keptName;
    const char *earlierName;
};

LogIdentity IdentityOf(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return {};
    return {uint64_t(status.st_dev), uint64_t(status.st_ino)};
}

bool Stands(int folder, const char *name, const LogIdentity &file)
{
    struct stat status;
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && uint64_t(status.st_dev) == file.device
           && uint64_t(status.st_ino) == file.inode;
}

void Tell(const LogNews &news)
{
    // No one may listen any more (the launcher has ended) or read: the news is lost then.
    while (::write(KeeperNewsFd, &news, sizeof news) < 0 && errno == EINTR) {
    }
}

void WriteOut(int fd, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A full disk loses the output, but the emulator must never wait for it.
        if (n <= 0)
            return;
        bytes += n;
        size -= std::size_t(n);
    }
}

// The log becomes the earlier log and a fresh file takes its name; or, when the
// log no longer has its name, or no fresh file can be made, the log starts again.
void CutOver(Keeping &keeping)
{
    LockFolder(keeping.folder);
    const LogIdentity written = IdentityOf(keeping.log);
    int fresh = -1;
    if (Stands(keeping.folder, keeping.keptName, written)
        && ::renameat(keeping.folder, keeping.keptName, keeping.folder, keeping.earlierName) == 0)
        fresh = ::openat(keeping.folder, keeping.keptName,
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    LogNews news;
    if (fresh >= 0) {
        ::close(keeping.log);
        keeping.log = fresh;
        news = {IdentityOf(fresh), written};
    } else {
        (void)!::ftruncate(keeping.log, 0);
        (void)::lseek(keeping.log, 0, SEEK_SET);
        news = {written, {}};
    }
    UnlockFolder(keeping.folder);
    Tell(news);
}

bool ReadLimit(const char *text, off_t &limit)
{
    char *end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1)
        return false;
    limit = off_t(value);
    return true;
}

} // namespace

int RunLogKeeper(int argc, char *argv[])
{
    off_t limit = 0;
    if (argc != 4 || !ReadLimit(argv[1], limit))
        return 2;
    std::signal(SIGPIPE, SIG_IGN);
    const pid_t keeper = ::fork();
    if (keeper != 0) {
        const char word = keeper > 0 ? KeeperDetached : KeeperIsChild;
        while (::write(KeeperReadyFd, &word, 1) < 0 && errno == EINTR) {
        }
        if (keeper > 0)
            return 0;
    }
    ::close(KeeperReadyFd);
    // A descriptor of its own, so that its lock on the folder is its own rather
    // than one its starter shares.
    const int folder = ::openat(KeeperFolderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    (void)::fcntl(KeeperNewsFd, F_SETFL, O_NONBLOCK);
    Keeping keeping{KeeperLogFd, folder >= 0 ? folder : KeeperFolderFd, limit, argv[2], argv[3]};

    struct stat status;
    off_t size = ::fstat(keeping.log, &status) == 0 ? status.st_size : 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        for (ssize_t at = 0; at < n;) {
            // Cut over only once more comes, so that a log of the limit's size stays whole.
            if (size >= keeping.limit) {
                CutOver(keeping);
                size = 0;
            }
            const ssize_t part = ssize_t(std::min<off_t>(n - at, keeping.limit - size));
            WriteOut(keeping.log, buffer + at, std::size_t(part));
            at += part;
            size += part;
        }
    }
}
