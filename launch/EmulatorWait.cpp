// Waiting in the foreground for the emulator.
#include "launch/EmulatorWait.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

HeldSignals::HeldSignals()
{
    // Held in a descriptor rather than caught by a handler: nothing runs inside a
    // signal, and a signal that comes before the wait begins is kept until it does.
    sigset_t held;
    sigemptyset(&held);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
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

namespace {

void PassOn(int signals, pid_t emulator)
{
    signalfd_siginfo info;
    while (::read(signals, &info, sizeof info) == ssize_t(sizeof info))
        // The id is safe until the reap: an ended, unreaped child keeps it.
        (void)::kill(emulator, int(info.ssi_signo));
}

} // namespace

EmulatorEnd WaitForEmulator(StartedEmulator &emulator, const HeldSignals &signals)
{
    for (;;) {
        if (const std::optional<EmulatorEnd> end = emulator.TryReap())
            return *end;
        pollfd watched[] = {{emulator.Descriptor(), POLLIN, 0}, {signals.Descriptor(), POLLIN, 0}};
        // Without a descriptor of the emulator, it is looked at now and then.
        const int timeout = emulator.Descriptor() < 0 ? 100 : -1;
        (void)::poll(watched, 2, timeout);
        PassOn(signals.Descriptor(), emulator.Pid());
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
