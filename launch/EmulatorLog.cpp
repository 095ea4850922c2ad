// The log that keeps the emulator's output when no terminal shows it.
#include "launch/EmulatorLog.h"

#include "settings/FolderLock.h"
#include "settings/UniqueFile.h"
#include "settings/UserFolders.h"

#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string EmulatorLogPath()
{
    const std::string state = StateFolder();
    // Without a state folder the path is "". NewEmulatorLog then makes nothing, and WhereLogIs and
    // OpenLog find nothing.
    return state.empty() ? "" : state + "/VexlorKit/vexlor.log";
}

bool OutputReachesTerminal()
{
    return ::isatty(STDOUT_FILENO) || ::isatty(STDERR_FILENO);
}

namespace {

// Device and inode together name one file, and a rename keeps both, so the log is known under
// either of its names.
bool IsThatLog(const struct stat &status, const LogFile &log)
{
    return status.st_dev == log.device && status.st_ino == log.inode;
}

std::string Rotated(const std::string &path)
{
    return path + ".1";
}

} // namespace

std::string WhereLogIs(const LogFile &log)
{
    if (log.path.empty())
        return "";
    // The path is looked at first, then ".1", where a later launch's Keep moves the log. After two
    // later launches the log is gone and this gives "".
    for (const std::string &path : {log.path, Rotated(log.path)}) {
        struct stat status;
        if (::stat(path.c_str(), &status) == 0 && IsThatLog(status, log))
            return path;
    }
    return "";
}

int OpenLog(const LogFile &log)
{
    if (log.path.empty())
        return -1;
    // Checked on the open file, so that a rename between the look and the open
    // cannot give another launch's log.
    for (const std::string &path : {log.path, Rotated(log.path)}) {
        Fd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        struct stat status;
        if (file && ::fstat(file.get(), &status) == 0 && IsThatLog(status, log))
            return file.release();
    }
    return -1;
}

NewEmulatorLog::NewEmulatorLog(const std::string &path) : path_(path)
{
    if (path.empty())
        return;
    // The folder keeps its final separator: "/s/VexlorKit/vexlor.log" gives "/s/VexlorKit/".
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    if (MakeFolders(folder) != 0)
        return;
    folder_.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_)
        return;
    LockFolder(folder_.get());
    // The name is the folder, ".vexlor.log." and the number's low 32 bits as 8 hex digits, so 255
    // gives ".vexlor.log.000000ff".
    const auto nameFor = [&folder](uint64_t number) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08" PRIx32, uint32_t(number));
        return folder + ".vexlor.log." + digits;
    };
    (void)CreateUniqueFile(nameFor, 0600, name_, file_);
}

NewEmulatorLog::~NewEmulatorLog()
{
    if (file_ && !name_.empty())
        ::unlink(name_.c_str());
    if (folder_)
        UnlockFolder(folder_.get());
}

std::string NewEmulatorLog::KeptName() const
{
    // This is the last part of the path. A path without '/' is given whole, since npos + 1 wraps
    // to 0.
    return path_.substr(path_.rfind('/') + 1);
}

std::string NewEmulatorLog::EarlierName() const
{
    return Rotated(KeptName());
}

LogFile NewEmulatorLog::Keep()
{
    struct stat status;
    // The status is taken from the open descriptor before any rename, so it names this file
    // whatever it is called.
    if (!file_ || ::fstat(file_.get(), &status) != 0)
        return {};
    // The previous log goes first, so that the fresh one never replaces it unseen.
    (void)::rename(path_.c_str(), Rotated(path_).c_str());
    // Should the rename fail, the log stays under its own name, and the LogFile carries that name.
    // Clearing name_ stops the destructor deleting it.
    const std::string kept = ::rename(name_.c_str(), path_.c_str()) == 0 ? path_ : name_;
    name_.clear();
    // The folder is unlocked only after both renames, so no other launch's cut-over falls between
    // them.
    UnlockFolder(folder_.get());
    return {kept, status.st_dev, status.st_ino};
}
