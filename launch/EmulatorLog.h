// The log that keeps the emulator's output when no terminal shows it.
#pragma once

#include "settings/FileDescriptor.h"

#include <string>
#include <sys/types.h>

// Where a launch sends the emulator's standard output and error.
enum class EmulatorOutput {
    LogUnlessTerminal, // where this program's own go when either is a terminal, else a log
    Inherited,         // where this program's own go, always
};

// vexlor.log in the folder VexlorKit of the user's state folder
// ($XDG_STATE_HOME, else ~/.local/state); "" when there is no home.
std::string EmulatorLogPath();

// Whether this program's standard output or error is a terminal, where the user
// reads what the emulator writes.
bool OutputReachesTerminal();

// A log file, and which file it was when it was made, so that it is found again
// after a later launch has renamed it.
struct LogFile {
    std::string path; // "" for none
    dev_t device = 0;
    ino_t inode = 0;
};

// Where that log is now: its path, or its path with ".1" once a later launch has
// made a fresh one; "" when it is neither (or there was none).
std::string WhereLogIs(const LogFile &log);

// That log, open for reading (close-on-exec) wherever it is now, for the caller to
// close; -1 when it is gone.
int OpenLog(const LogFile &log);

// A fresh log for one launch. It is made under a name of its own beside path, and
// takes path's place only when kept, once the emulator has started: a start that
// fails leaves the logs as they were, and launches side by side never share one.
// Until then the folder is locked (LockFolder), so that no cut-over of another
// log comes between.
class NewEmulatorLog {
public:
    // Makes the missing folders (0700) and the file (0600); path "" makes nothing.
    explicit NewEmulatorLog(const std::string &path);
    // Deletes the file unless it was kept.
    ~NewEmulatorLog();
    NewEmulatorLog(const NewEmulatorLog &) = delete;
    NewEmulatorLog &operator=(const NewEmulatorLog &) = delete;

    // The file to write into, for the emulator; -1 when none could be made.
    int Descriptor() const { return file_.get(); }
    // The folder it lies in, open for reading; -1 when none was made.
    int Folder() const { return folder_.get(); }
    // Its name in that folder once kept ("vexlor.log"), and the earlier log's.
    std::string KeptName() const;
    std::string EarlierName() const;
    // Renames the log at path, if any, to path with ".1", and this one to path.
    // Gives this log (no path when none was made).
    LogFile Keep();

private:
    std::string path_;
    std::string name_; // the file's own name until it is kept
    Fd folder_;
    Fd file_;
};
