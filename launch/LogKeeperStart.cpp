// Starting the log's keeper for a launch, and finding the keeper program.
#include "launch/LogKeeperStart.h"

#include "launch/SpawnSetup.h"
#include "settings/ProgramPaths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

std::string FindLogKeeper(const std::string &programFolder, const std::string &installed)
{
    if (programFolder.empty())
        return "";
    for (const std::string &path : {programFolder + "vexlor-log", programFolder + installed})
        if (::access(path.c_str(), X_OK) == 0)
            return path;
    return "";
}

LogKeeping ProgramLogKeeping()
{
    return {FindLogKeeper(ProgramFolder(), VEXLORKIT_INSTALLED_LOG_KEEPER), EmulatorLogLimit};
}

namespace {

// The first descriptor that the hand-over to the keeper leaves alone.
constexpr int AboveKeepers = KeeperReadyFd + 1;

// fd itself when the hand-over cannot overwrite it before it is handed on, else a
// copy where it cannot, which copy owns; -1 when none can be made.
int OutOfTheWay(int fd, Fd &copy)
{
    if (fd >= AboveKeepers)
        return fd;
    copy.reset(::fcntl(fd, F_DUPFD_CLOEXEC, AboveKeepers));
    return copy.get();
}

// Its descriptors as the keeper takes them (RunLogKeeper): from holds, in order,
// what becomes its standard input, its log, the log's folder, its news and its word.
bool HandOver(SpawnSetup &setup, const int (&from)[5])
{
    auto &actions = setup.actions;
    return OnItsOwn(setup) == 0 && posix_spawn_file_actions_adddup2(&actions, from[0], STDIN_FILENO) == 0
           && posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0
           && posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO) == 0
           && posix_spawn_file_actions_adddup2(&actions, from[1], KeeperLogFd) == 0
           && posix_spawn_file_actions_adddup2(&actions, from[2], KeeperFolderFd) == 0
           && posix_spawn_file_actions_adddup2(&actions, from[3], KeeperNewsFd) == 0
           && posix_spawn_file_actions_adddup2(&actions, from[4], KeeperReadyFd) == 0
           && posix_spawn_file_actions_addclosefrom_np(&actions, AboveKeepers) == 0;
}

} // namespace

LogKeeperStart::LogKeeperStart(const NewEmulatorLog &log, const LogKeeping &keeping)
{
    if (keeping.keeper.empty() || log.Descriptor() < 0 || log.Folder() < 0)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    Fd outputRead(ends[0]);
    Fd outputWrite(ends[1]);
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    Fd newsRead(ends[0]);
    Fd newsWrite(ends[1]);
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    Fd readyRead(ends[0]);
    Fd readyWrite(ends[1]);
    Fd copies[5];
    const int from[5] = {OutOfTheWay(outputRead.get(), copies[0]), OutOfTheWay(log.Descriptor(), copies[1]),
                         OutOfTheWay(log.Folder(), copies[2]), OutOfTheWay(newsWrite.get(), copies[3]),
                         OutOfTheWay(readyWrite.get(), copies[4])};
    SpawnSetup setup;
    if (std::find(std::begin(from), std::end(from), -1) != std::end(from) || !HandOver(setup, from))
        return;

    const std::string limit = std::to_string(keeping.limit);
    const std::string kept = log.KeptName();
    const std::string earlier = log.EarlierName();
    const char *const argv[] = {"vexlor-log", limit.c_str(), kept.c_str(), earlier.c_str(), nullptr};
    pid_t keeper = 0;
    if (posix_spawn(&keeper, keeping.keeper.c_str(), &setup.actions, &setup.attributes,
                    const_cast<char *const *>(argv), environ) != 0)
        return;
    keeper_ = keeper;
    input_.reset(outputWrite.release());
    news_.reset(newsRead.release());
    ready_.reset(readyRead.release());
}

LogKeeperStart::~LogKeeperStart()
{
    if (keeper_ > 0)
        (void)Finish({});
}

KeptLog LogKeeperStart::Finish(LogFile kept)
{
    if (keeper_ <= 0)
        return KeptLog(std::move(kept), -1);
    // The emulator holds an end of its own; with this one gone, the keeper ends once
    // the emulator's has, at once should the emulator not have started.
    input_.reset();
    char word = 0;
    while (::read(ready_.get(), &word, 1) < 0 && errno == EINTR) {
    }
    ready_.reset();
    const pid_t keeper = std::exchange(keeper_, 0);
    if (word == KeeperIsChild)
        return KeptLog(std::move(kept), news_.release(), keeper);
    while (::waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {
    }
    return KeptLog(std::move(kept), news_.release());
}
