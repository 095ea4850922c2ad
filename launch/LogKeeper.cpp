// The process that stands between the emulator and its log.
#include "launch/LogKeeper.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// Which file a log is; inode 0 for none.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
};

// What the keeper tells: at its start, and after each cut-over. Smaller than
// PIPE_BUF, so each is written and read whole.
struct News {
    FileIdentity current;
    FileIdentity earlier;
};

// All the keeper works with, made before the fork: after it, it may only call
// async-signal-safe functions, and allocates nothing.
struct Plan {
    int input;  // the pipe the emulator writes into
    int log;    // the file its output goes to
    int folder; // the log's folder
    int news;   // where the keeper tells which files hold the log
    off_t limit;
    const char *keptName;    // the log's name in its folder
    const char *earlierName; // the earlier log's
};

FileIdentity IdentityOf(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return {};
    return {uint64_t(status.st_dev), uint64_t(status.st_ino)};
}

bool Stands(int folder, const char *name, const FileIdentity &file)
{
    struct stat status;
    return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && uint64_t(status.st_dev) == file.device
           && uint64_t(status.st_ino) == file.inode;
}

void Tell(int news, const News &what)
{
    // No one may listen any more (this program has ended), or read: the news is lost then.
    while (::write(news, &what, sizeof what) < 0 && errno == EINTR) {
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

// The log becomes the earlier log and a fresh file takes its name. When the log no
// longer has its name (a later launch has taken it, and this log is the earlier
// one now), or no fresh file can be made, the log starts again from nothing.
void CutOver(Plan &plan)
{
    LockLogFolder(plan.folder);
    const FileIdentity written = IdentityOf(plan.log);
    int fresh = -1;
    if (Stands(plan.folder, plan.keptName, written)
        && ::renameat(plan.folder, plan.keptName, plan.folder, plan.earlierName) == 0)
        fresh = ::openat(plan.folder, plan.keptName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                         0600);
    News news;
    if (fresh >= 0) {
        ::close(plan.log);
        plan.log = fresh;
        news = {IdentityOf(fresh), written};
    } else {
        (void)!::ftruncate(plan.log, 0);
        (void)::lseek(plan.log, 0, SEEK_SET);
        news = {written, {}};
    }
    UnlockLogFolder(plan.folder);
    Tell(plan.news, news);
}

// Standard descriptors that lead nowhere, so that a terminal or a front-end's pipe
// is not held open; every other descriptor but the plan's closed.
void KeepOnlyThePlans(const Plan &plan)
{
    const int nothing = ::open("/dev/null", O_RDWR | O_NOCTTY);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (fd != nothing)
            nothing >= 0 ? (void)::dup2(nothing, fd) : (void)::close(fd);
    int kept[] = {plan.input, plan.log, plan.folder, plan.news};
    std::sort(std::begin(kept), std::end(kept));
    unsigned from = STDERR_FILENO + 1;
    for (const int fd : kept) {
        if (unsigned(fd) > from)
            (void)::close_range(from, unsigned(fd) - 1, 0);
        from = std::max(from, unsigned(fd) + 1);
    }
    (void)::close_range(from, ~0U, 0);
}

void DefaultSignals()
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        (void)::sigaction(sig, &action, nullptr);
    // Its news may have no reader.
    action.sa_handler = SIG_IGN;
    (void)::sigaction(SIGPIPE, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    (void)::sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void Keep(Plan plan)
{
    // Out of the launcher's session, so that its terminal's hang-up or its group's
    // signals do not end the keeper under a running emulator.
    (void)::setsid();
    (void)::prctl(PR_SET_NAME, "vexlor-log", 0, 0, 0);
    DefaultSignals();
    // A descriptor of its own, so that its lock is its own and not the launcher's.
    const int folder = ::openat(plan.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder > STDERR_FILENO)
        plan.folder = folder;
    KeepOnlyThePlans(plan);
    (void)::fcntl(plan.news, F_SETFL, O_NONBLOCK);

    struct stat status;
    off_t size = ::fstat(plan.log, &status) == 0 ? status.st_size : 0;
    Tell(plan.news, {IdentityOf(plan.log), {}});
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(plan.input, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            // Cut over only once more comes, so that a log of the limit's size stays whole.
            if (size >= plan.limit) {
                CutOver(plan);
                size = 0;
            }
            const ssize_t part = ssize_t(std::min<off_t>(n - at, plan.limit - size));
            WriteOut(plan.log, buffer + at, std::size_t(part));
            at += part;
            size += part;
        }
    }
    ::_exit(0);
}

// fd itself when it lies above the standard descriptors, which the keeper points
// elsewhere, else a copy above them that copy owns; -1 when none can be made.
int AboveStandard(int fd, Fd &copy)
{
    if (fd > STDERR_FILENO)
        return fd;
    copy.reset(::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    return copy.get();
}

} // namespace

int StartLogKeeper(const NewEmulatorLog &log, off_t limit, Fd &input, Fd &news)
{
    if (log.Descriptor() < 0 || log.Folder() < 0)
        return EBADF;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return errno;
    Fd outputRead(ends[0]);
    Fd outputWrite(ends[1]);
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return errno;
    Fd newsRead(ends[0]);
    Fd newsWrite(ends[1]);
    Fd copies[4];
    const std::string keptName = log.KeptName();
    const std::string earlierName = log.EarlierName();
    const Plan plan{AboveStandard(outputRead.get(), copies[0]),
                    AboveStandard(log.Descriptor(), copies[1]),
                    AboveStandard(log.Folder(), copies[2]),
                    AboveStandard(newsWrite.get(), copies[3]),
                    std::max<off_t>(limit, 1),
                    keptName.c_str(),
                    earlierName.c_str()};
    if (plan.input < 0 || plan.log < 0 || plan.folder < 0 || plan.news < 0)
        return EMFILE;

    // The keeper's parent ends at once, so the keeper is no child of this program,
    // which reaps only the children it follows.
    const pid_t middle = ::_Fork();
    if (middle < 0)
        return errno;
    if (middle == 0) {
        const pid_t keeper = ::_Fork();
        if (keeper == 0)
            Keep(plan);
        ::_exit(keeper < 0 ? 1 : 0);
    }
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The keeper says so first when it runs; the end of its news says it does not.
    newsWrite.reset();
    copies[3].reset();
    News first;
    ssize_t n;
    while ((n = ::read(newsRead.get(), &first, sizeof first)) < 0 && errno == EINTR) {
    }
    if (n != ssize_t(sizeof first))
        return EAGAIN;
    input.reset(outputWrite.release());
    news.reset(newsRead.release());
    return 0;
}

KeptLog::KeptLog(LogFile file, int news) : current_(std::move(file)), news_(news) {}

KeptLog &KeptLog::operator=(KeptLog &&other) noexcept
{
    if (this != &other) {
        current_ = std::exchange(other.current_, {});
        earlier_ = std::exchange(other.earlier_, {});
        news_.reset(other.news_.release());
    }
    return *this;
}

void KeptLog::Settle(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (news_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{news_.get(), POLLIN, 0};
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
    News told[64];
    const ssize_t n = ::read(news_.get(), told, sizeof told);
    if (n < 0)
        return;
    // Its end: the keeper has written all there was and gone.
    if (n == 0) {
        news_.reset();
        return;
    }
    if (n < ssize_t(sizeof(News)))
        return;
    const News &last = told[std::size_t(n) / sizeof(News) - 1];
    current_ = {current_.path, dev_t(last.current.device), ino_t(last.current.inode)};
    earlier_ = last.earlier.inode == 0 ? LogFile{}
                                       : LogFile{current_.path, dev_t(last.earlier.device), ino_t(last.earlier.inode)};
}
