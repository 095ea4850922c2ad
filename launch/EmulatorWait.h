// Waiting in the foreground for the emulator, as a command that a front-end runs
// must: it ends when the game ends, and the signals that end it reach the game.
#pragma once

#include "settings/FileDescriptor.h"
#include "launch/StartedEmulator.h"

#include <signal.h>

// While it lives, SIGTERM, SIGINT and SIGHUP are held for WaitForEmulator instead
// of ending this program. Made before the emulator starts, so that one that comes
// meanwhile is passed on too (the emulator itself starts with none blocked). For a
// program of one thread: another thread would take these signals and end it.
class HeldSignals {
public:
    HeldSignals();
    // Gives them their way again; one that came after the wait then ends this program.
    ~HeldSignals();
    HeldSignals(const HeldSignals &) = delete;
    HeldSignals &operator=(const HeldSignals &) = delete;

    // Readable when one of them has come.
    int Descriptor() const { return signals_.get(); }

private:
    sigset_t before_;
    Fd signals_;
};

// Waits, without spinning, until the emulator has ended, passing each held signal
// that comes on to it, and gives its end. The emulator runs in a session of its
// own, so a terminal's Ctrl+C or hang-up reaches only this program.
EmulatorEnd WaitForEmulator(StartedEmulator &emulator, const HeldSignals &signals);

// The exit status a command gives for that end, as a shell does: the emulator's
// status, 128 + the signal's number when a signal ended it, 1 when it is unknown.
int ExitStatusOf(const EmulatorEnd &end);
