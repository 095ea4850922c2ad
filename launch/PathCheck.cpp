// Whether a path of the settings can serve, by the launch's own rules.
#include "PathCheck.h"

#include "EmulatorFolder.h"
#include "FileDescriptor.h"
#include "LaunchFailure.h"
#include "PathParts.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Join(const std::string &folder, const std::string &path)
{
    if (folder.empty() || path.empty() || path.front() == '/')
        return path;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}

// The folder the emulator will run in, as a path.
std::string EmulatorFolder(const PathContext &context)
{
    const Fd current(::open(context.currentFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const Fd entered(OpenEmulatorFolder(context.startupDirectory, current.get()));
    return entered ? Join(context.currentFolder, DirectoryPart(context.startupDirectory)) : context.currentFolder;
}

// Only a relative path depends on the folder the emulator runs in: an absolute one
// never waits for a start-up folder on a hung mount.
std::string Resolved(const std::string &path, const PathContext &context)
{
    return path.front() == '/' ? path : Join(EmulatorFolder(context), path);
}

std::optional<std::string> FolderProblem(const std::string &folder)
{
    struct stat st;
    if (folder.empty() || (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        return std::nullopt;
    return "No such folder: " + folder;
}

// The errno that starting the program would end in, as the system decides it: a
// folder or a file without execute permission (which root has through any x bit)
// cannot be run, and a file that is neither a binary nor a script that names its
// interpreter has no format the system can run. 0 where it can start, or where its
// first bytes cannot be read to tell.
int StartError(const std::string &program)
{
    struct stat st;
    if (::stat(program.c_str(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, program.c_str(), X_OK, AT_EACCESS) != 0)
        return EACCES;
    const Fd file(::open(program.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    char head[4];
    const ssize_t got = file ? ::pread(file.get(), head, sizeof head, 0) : -1;
    if (got < 0)
        return 0;
    const std::string_view start(head, std::size_t(got));
    return start == "\x7F" "ELF" || start.substr(0, 2) == "#!" ? 0 : ENOEXEC;
}

} // namespace

std::optional<std::string> PathProblem(PathRole role, const std::string &path, const PathContext &context)
{
    if (path.empty())
        return std::nullopt;
    if (role == PathRole::StartupDirectory)
        return FolderProblem(DirectoryPart(Join(context.currentFolder, path)));

    const std::string resolved = Resolved(path, context);
    if (role == PathRole::OutputLog)
        return FolderProblem(DirectoryPart(resolved));
    // The mark says what the launch would say.
    if (role == PathRole::Emulator) {
        const int error = StartError(resolved);
        return error != 0 ? std::optional(LaunchFailureText(error, resolved)) : std::nullopt;
    }
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return "No such file: " + resolved;
    return std::nullopt;
}
