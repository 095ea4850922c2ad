// Waiting in the foreground for the emulator, as a command that a front-end runs
// must: it ends when the game ends, and the signals that end it reach the game.
#pragma once

#include "settings/FileDescriptor.h"
#include "launch/StartedEmulator.h"

#include <signal.h>

// While it lives, SIGTERM, SIGINT and SIGHUP are held for WaitForEmulator instead
// of ending this program, and SIGCHLD wakes it. Made before the emulator starts, so
// that one that comes meanwhile is passed on too (the emulator itself starts with
// none blocked). For a program of one thread: another thread would take these
// signals and end it.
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

// Makes this program the one that the processes the emulator leaves behind come to
// when their parent ends, in place of init, so that WaitForEmulator sees them end
// and reaps them. Called before the emulator starts.
void AdoptEmulatorOrphans();

// Waits, without spinning, until the emulator has ended and its process group has
// no process left: an emulator may hand the game to a child and return at once.
// Each held signal that comes is passed on to the group, as a terminal sends its
// Ctrl+C to the foreground group: the emulator runs in a session of its own, so a
// terminal's Ctrl+C or hang-up reaches only this program. Reaps the processes that
// came to this program (AdoptEmulatorOrphans) as they end. Gives the emulator's end.
EmulatorEnd WaitForEmulator(StartedEmulator &emulator, const HeldSignals &signals);

// The exit status a command gives for that end, as a shell does: the emulator's
// status, 128 + the signal's number when a signal ended it, 1 when it is unknown.
int ExitStatusOf(const EmulatorEnd &end);
