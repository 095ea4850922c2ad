// Waiting in the foreground for the emulator.
#include "launch/EmulatorWait.h"

#include <cerrno>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

HeldSignals::HeldSignals()
{
    // Held in a descriptor rather than caught by a handler: nothing runs inside a
    // signal, and a signal that comes before the wait begins is kept until it does.
    sigset_t held;
    sigemptyset(&held);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&held, sig);
    ::sigprocmask(SIG_BLOCK, &held, &before_);
    signals_.reset(::signalfd(-1, &held, SFD_NONBLOCK | SFD_CLOEXEC));
    // Without a descriptor they would be held for ever: they end this program
    // instead, as they would have without the wait.
    if (!signals_)
        ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

HeldSignals::~HeldSignals()
{
    signals_.reset();
    ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

void AdoptEmulatorOrphans()
{
    (void)::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

namespace {

// Once the emulator has ended, how often its group is looked at: a process of the
// group whose parent is another of the group wakes no one here when it ends.
constexpr int LookAtGroupMs = 250;

// Whether the group has a process left; one of another user's counts.
bool GroupLives(pid_t group)
{
    return ::kill(-group, 0) == 0 || errno == EPERM;
}

// The ids are safe: the group's while it has a process, the emulator's until it
// is reaped here.
void PassOn(int signals, pid_t group, bool emulatorReaped)
{
    signalfd_siginfo info;
    while (::read(signals, &info, sizeof info) == ssize_t(sizeof info)) {
        const int sig = int(info.ssi_signo);
        if (sig == SIGCHLD)
            continue;
        // To the emulator alone should it have left its group.
        if (::kill(-group, sig) != 0 && errno == ESRCH && !emulatorReaped)
            (void)::kill(group, sig);
    }
}

// Reaps every process that came to this program and has ended, but the emulator,
// whose end StartedEmulator takes.
void ReapOrphans(pid_t emulator, bool emulatorReaped)
{
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
            return;
        if (info.si_pid == emulator && !emulatorReaped)
            return;
        (void)::waitid(P_PID, id_t(info.si_pid), &info, WEXITED | WNOHANG);
    }
}

} // namespace

EmulatorEnd WaitForEmulator(StartedEmulator &emulator, const HeldSignals &signals)
{
    // In a session of its own, the emulator leads its process group.
    const pid_t group = emulator.Pid();
    std::optional<EmulatorEnd> end;
    for (;;) {
        if (!end)
            end = emulator.TryReap();
        ReapOrphans(group, bool(end));
        if (end && !GroupLives(group))
            return *end;
        pollfd watched[] = {{end ? -1 : emulator.Descriptor(), POLLIN, 0}, {signals.Descriptor(), POLLIN, 0}};
        // Without a descriptor of the emulator, it is looked at now and then too.
        const int timeout = end || emulator.Descriptor() < 0 ? LookAtGroupMs : -1;
        (void)::poll(watched, 2, timeout);
        PassOn(signals.Descriptor(), group, bool(end));
    }
}

int ExitStatusOf(const EmulatorEnd &end)
{
    switch (end.how) {
    case EmulatorEnd::How::Exited:
        return end.code;
    case EmulatorEnd::How::Signalled:
        return 128 + end.code;
    case EmulatorEnd::How::Unknown:
        break;
    }
    return 1;
}
