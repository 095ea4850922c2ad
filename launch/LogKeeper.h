// The log's keeper: a small program of its own, vexlor-log, that stands between
// the emulator and its log, so that a chatty emulator cannot fill the disk.
#pragma once

#include <cstdint>
#include <sys/types.h>

// Once the log has this many bytes and more comes, it is cut over: it becomes the
// earlier log (vexlor.log.1) and a fresh one takes its name.
inline constexpr off_t EmulatorLogLimit = off_t(5) << 20;

// The keeper's descriptors, as its starter hands them over. The emulator's output
// comes on its standard input; then the log (for writing), the log's folder (for
// reading), where it tells of each cut-over (LogNews), and where it says, in one
// byte, whether it is its starter's child.
inline constexpr int KeeperLogFd = 3;
inline constexpr int KeeperFolderFd = 4;
inline constexpr int KeeperNewsFd = 5;
inline constexpr int KeeperReadyFd = 6;
inline constexpr char KeeperDetached = 'd'; // it is no child of its starter's
inline constexpr char KeeperIsChild = 'c';  // no process could be forked: it is

// Which file a log is; inode 0 for none.
struct LogIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
};

// What the keeper tells after each cut-over: the file it writes now, and the one
// before, which is none when its log started again from nothing. Smaller than
// PIPE_BUF, so that each is written and read whole.
struct LogNews {
    LogIdentity current;
    LogIdentity earlier;
};

// The keeper's run. argv: its name, the limit in bytes, the log's name in its
// folder and the earlier log's name ("vexlor.log", "vexlor.log.1"). It appends what
// comes on its standard input to the log, at most limit bytes to a file; when more
// comes, it cuts the log over, or, when the log no longer has its name (a later
// launch has made a fresh log, and this one is the earlier log now), starts it
// again from nothing. Renames take the folder's lock (LockFolder).
// It first forks and lets its first process end, so that its starter reaps that at
// once and it outlives its starter, as the emulator may. It ends when every writer
// of its input has ended. Gives its exit status: 2 for arguments it cannot use.
int RunLogKeeper(int argc, char *argv[]);
