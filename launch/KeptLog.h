// One emulator's log, followed through what its keeper tells.
#pragma once

#include "launch/EmulatorLog.h"
#include "settings/FileDescriptor.h"

#include <chrono>
#include <sys/types.h>
#include <utility>

// The file the log's keeper writes now, and the one it wrote before its last
// cut-over.
class KeptLog {
public:
    KeptLog() = default;
    // The log as made; news is the keeper's (owned), -1 when there is no keeper.
    // child is the keeper when it is a child of this program's, for this to reap.
    KeptLog(LogFile file, int news, pid_t child = 0);
    KeptLog(KeptLog &&other) noexcept { *this = std::move(other); }
    KeptLog &operator=(KeptLog &&other) noexcept;
    // Reaps the keeper if it is a child of this program's and has ended.
    ~KeptLog();

    // Takes in what the keeper has told, waiting up to wait for it to have written
    // all the emulator wrote: it has once every writer of its pipe has ended.
    void Settle(std::chrono::milliseconds wait);

    const LogFile &Current() const { return current_; }
    // The file before the last cut-over; no path when there is none.
    const LogFile &Earlier() const { return earlier_; }

private:
    void TakeNews();
    void ReapChild(int options);

    LogFile current_;
    LogFile earlier_;
    Fd news_;
    pid_t child_ = 0;
};
