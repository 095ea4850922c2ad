// The process that stands between the emulator and its log, so that a chatty
// emulator cannot fill the disk, and what it tells of the files it writes.
#pragma once

#include "launch/EmulatorLog.h"
#include "settings/FileDescriptor.h"

#include <chrono>
#include <sys/types.h>
#include <utility>

// Once the log passes this many bytes, it is cut over: it becomes the earlier log
// (vexlor.log.1) and a fresh one takes its name.
inline constexpr off_t EmulatorLogLimit = off_t(5) << 20;

// Starts the keeper of log: a process of its own that reads the emulator's output
// from a pipe and appends it to the log, at most limit bytes to a file; at the
// limit it cuts the log over, or, when a later launch has taken the log's name
// meanwhile, starts its file again from nothing. It ends when every writer of the
// pipe has ended, and it outlives this program, as the emulator may: it is no child
// of this program (no one here reaps it), runs in a session of its own, and holds
// only its pipe, its log and its folder. Forked, it runs on a copy of this
// program's memory and calls only async-signal-safe functions.
// Returns 0 with the pipe's end for the emulator's output in input, and in news a
// descriptor that tells of each cut-over (KeptLog reads it); else the errno, and
// the emulator is best given the log itself.
int StartLogKeeper(const NewEmulatorLog &log, off_t limit, Fd &input, Fd &news);

// One emulator's log, followed through its keeper's news: the file written now,
// and the one written before the last cut-over.
class KeptLog {
public:
    KeptLog() = default;
    // The log as made; news is the keeper's (owned), -1 when there is no keeper.
    KeptLog(LogFile file, int news);
    KeptLog(KeptLog &&other) noexcept { *this = std::move(other); }
    KeptLog &operator=(KeptLog &&other) noexcept;

    // Takes in what the keeper has told, waiting up to wait for it to have written
    // all the emulator wrote (it has when every writer of its pipe has ended).
    void Settle(std::chrono::milliseconds wait);

    const LogFile &Current() const { return current_; }
    // The file before the last cut-over; no path when there is none.
    const LogFile &Earlier() const { return earlier_; }

private:
    void TakeNews();

    LogFile current_;
    LogFile earlier_;
    Fd news_;
};
