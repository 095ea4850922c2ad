// An emulator that was started, followed to its end without blocking anyone.
#include "launch/StartedEmulator.h"

#include "launch/DetachedProcess.h"

#include <cerrno>
#include <sys/wait.h>
#include <utility>

StartedEmulator::StartedEmulator(pid_t pid, int process, std::string program, KeptLog log,
                                 std::chrono::steady_clock::time_point started)
    : pid_(pid), process_(process), program_(std::move(program)), log_(std::move(log)), started_(started)
{
}

StartedEmulator::~StartedEmulator()
{
    (void)TryReap();
}

StartedEmulator::StartedEmulator(StartedEmulator &&other) noexcept
{
    *this = std::move(other);
}

StartedEmulator &StartedEmulator::operator=(StartedEmulator &&other) noexcept
{
    if (this != &other) {
        (void)TryReap();
        pid_ = std::exchange(other.pid_, 0);
        process_.reset(other.process_.release());
        program_ = std::move(other.program_);
        log_ = std::move(other.log_);
        started_ = other.started_;
        end_ = std::move(other.end_);
    }
    return *this;
}

std::optional<EmulatorEnd> StartedEmulator::TryReap()
{
    if (end_ || pid_ <= 0)
        return end_;
    // By its id rather than its descriptor, which may be missing: the id stays
    // this emulator's until it is reaped here.
    siginfo_t info{};
    int result;
    while ((result = ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG)) == -1 && errno == EINTR) {
    }
    if (result == 0 && info.si_pid == 0)
        return std::nullopt;
    EmulatorEnd end;
    end.ran = std::chrono::steady_clock::now() - started_;
    if (result == 0 && info.si_code == CLD_EXITED) {
        end.how = EmulatorEnd::How::Exited;
        end.code = info.si_status;
    } else if (result == 0) {
        end.how = EmulatorEnd::How::Signalled;
        end.code = info.si_status;
    }
    end_ = end;
    process_.reset();
    return end_;
}

int StartEmulator(const std::string &program, const std::vector<std::string> &arguments, int folder,
                  const std::string &logPath, StartedEmulator &started, const LogKeeping &keeping)
{
    // A log that cannot be made (no home, a full disk) does not stop the game: the
    // output then goes where it would have gone without one.
    NewEmulatorLog log(logPath);
    // A start that fails closes the keeper's pipe, and it ends with nothing written.
    LogKeeperStart keeper(log, keeping);
    const int output = keeper.Input() >= 0 ? keeper.Input() : log.Descriptor();
    pid_t pid = 0;
    Fd process;
    if (const int error = StartDetached(program, arguments, folder, output, pid, process))
        return error;
    started = StartedEmulator(pid, process.release(), program, keeper.Finish(log.Keep()));
    return 0;
}
