// An emulator that was started, followed to its end without blocking anyone.
#pragma once

#include "launch/EmulatorLog.h"
#include "launch/KeptLog.h"
#include "launch/LogKeeperStart.h"
#include "settings/FileDescriptor.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// How an emulator ended, and how long after its start it was reaped.
struct EmulatorEnd {
    enum class How {
        Exited,    // code is its exit status
        Signalled, // code is the number of the signal that ended it
        Unknown,   // reaped by someone else: its status is lost
    };
    How how = How::Unknown;
    int code = 0;
    std::chrono::steady_clock::duration ran{};
};

// One started emulator. Its descriptor becomes readable when the emulator ends
// (poll for POLLIN, or a QSocketNotifier of type Read); TryReap then gives its end
// and reaps it, so it leaves no zombie. Moves, so that a caller can keep several,
// each followed on its own.
class StartedEmulator {
public:
    // Follows nothing.
    StartedEmulator() = default;
    // Follows the child pid through process, its descriptor (-1 for none), which
    // this then owns; it was started at started.
    StartedEmulator(pid_t pid, int process, std::string program, KeptLog log,
                    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());
    // Reaps the emulator when it has ended. One still running is left to run on:
    // it is reaped when it ends only if this program has ended first (init reaps
    // it then), so whoever starts an emulator in a long-lived program follows it.
    ~StartedEmulator();
    StartedEmulator(StartedEmulator &&other) noexcept;
    StartedEmulator &operator=(StartedEmulator &&other) noexcept;

    // Its process id; 0 when this follows nothing.
    pid_t Pid() const { return pid_; }
    // Readable once the emulator has ended; -1 where the system gave no
    // descriptor (none left), when the caller looks with TryReap now and then.
    int Descriptor() const { return process_.get(); }
    const std::string &Program() const { return program_; }
    std::chrono::steady_clock::time_point StartTime() const { return started_; }
    // Where its standard output and error are kept now; "" when they were not
    // logged (they went to a terminal, or where this program's own go). As last
    // told by the log's keeper: see SettleLog.
    std::string LogPath() const { return WhereLogIs(log_.Current()); }
    const LogFile &Log() const { return log_.Current(); }
    // What the log held before its last cut-over; no path when it was never cut.
    const LogFile &EarlierLog() const { return log_.Earlier(); }
    // Waits up to wait for the log's keeper to have written all the emulator wrote,
    // and takes in where the log is now (KeptLog::Settle).
    void SettleLog(std::chrono::milliseconds wait) { log_.Settle(wait); }

    // Without waiting: its end once it has ended, reaped, and the descriptor
    // closed; nothing while it runs. Asked again afterwards, gives the same end.
    std::optional<EmulatorEnd> TryReap();

private:
    pid_t pid_ = 0;
    Fd process_;
    std::string program_;
    KeptLog log_;
    std::chrono::steady_clock::time_point started_{};
    std::optional<EmulatorEnd> end_;
};

// Starts program as StartDetached does (arguments, folder), its standard output
// and error into a fresh log at logPath (see NewEmulatorLog) through the log's
// keeper (LogKeeperStart), or straight into the log when keeping names no keeper or
// it cannot be started; or where this program's own go when logPath is "" or the
// log cannot be made. Returns 0 with the emulator in started, else the errno of the
// failed start.
int StartEmulator(const std::string &program, const std::vector<std::string> &arguments, int folder,
                  const std::string &logPath, StartedEmulator &started,
                  const LogKeeping &keeping = ProgramLogKeeping());
