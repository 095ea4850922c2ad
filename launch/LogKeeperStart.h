// Starting the log's keeper for a launch, and finding the keeper program.
#pragma once

#include "launch/EmulatorLog.h"
#include "launch/KeptLog.h"
#include "launch/LogKeeper.h"
#include "settings/FileDescriptor.h"

#include <string>
#include <sys/types.h>

// How a launch keeps the emulator's log: the keeper program, "" for none (the
// emulator then writes into the log itself, without a bound), and its limit.
struct LogKeeping {
    std::string keeper;
    off_t limit = EmulatorLogLimit;
};

// The keeper program that came with the program in programFolder (ending in '/'):
// vexlor-log beside it (a build), else installed, a path relative to programFolder;
// "" when neither is a program this user may run.
std::string FindLogKeeper(const std::string &programFolder, const std::string &installed);
// This program's: the keeper found for its own folder.
LogKeeping ProgramLogKeeping();

// The keeper of one launch's log (RunLogKeeper), started before the emulator, so
// that the emulator's output never lacks a reader, and finished after, so that the
// emulator's start waits for no more than one spawn: the keeper's own start runs
// beside it. It runs in a session of its own, with default signal handling, its
// standard output and error on /dev/null and no other descriptor of this program's.
class LogKeeperStart {
public:
    // Starts keeping.keeper for log; nothing when either is missing or the start fails.
    LogKeeperStart(const NewEmulatorLog &log, const LogKeeping &keeping);
    // Finishes, as Finish does, when Finish was not called (the emulator did not start).
    ~LogKeeperStart();
    LogKeeperStart(const LogKeeperStart &) = delete;
    LogKeeperStart &operator=(const LogKeeperStart &) = delete;

    // The pipe's end for the emulator's output; -1 when no keeper was started, and
    // the emulator is best given the log itself.
    int Input() const { return input_.get(); }
    // Once the emulator has been started (it holds the input now): lets go of the
    // input, reaps the keeper's first process, and gives the log, as kept, to follow.
    KeptLog Finish(LogFile kept);

private:
    Fd input_;
    Fd news_;
    Fd ready_;
    pid_t keeper_ = 0;
};
