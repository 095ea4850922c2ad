// Whether a path of the settings can serve, by the launch's own rules.
#include "launch/PathCheck.h"

#include "launch/EmulatorFolder.h"
#include "settings/FileDescriptor.h"
#include "launch/LaunchFailure.h"
#include "settings/PathParts.h"

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder the emulator will run in, as a path.
std::string EmulatorFolder(const PathContext &context)
{
    const Fd current(::open(context.currentFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const Fd entered(OpenEmulatorFolder(context.startupDirectory, current.get()));
    return entered ? JoinedPath(context.currentFolder, DirectoryPart(context.startupDirectory)) : context.currentFolder;
}

// Only a relative path depends on the folder the emulator runs in: an absolute one
// never waits for a start-up folder on a hung mount.
std::string Resolved(const std::string &path, const PathContext &context)
{
    return path.front() == '/' ? path : JoinedPath(EmulatorFolder(context), path);
}

std::optional<std::string> FolderProblem(const std::string &folder)
{
    struct stat st;
    if (folder.empty() || (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        return std::nullopt;
    return "No such folder: " + folder;
}

// The first bytes of a program that the system reads to tell its format; a
// script's first line must name its interpreter within them.
constexpr std::size_t FormatBytes = 256;
// How many interpreters deep the system follows scripts run by scripts.
constexpr int InterpreterDepth = 4;

// The interpreter that a script's first bytes name: the path after "#!" and any
// blanks, up to the next blank or the line's end. Nothing where they name none,
// or where the name runs on to the end of all bytes the system reads (full).
std::optional<std::string> Interpreter(std::string_view head, bool full)
{
    constexpr std::string_view Blanks = " \t";
    constexpr std::string_view Ends(" \t\n\0", 4);
    head.remove_prefix(2);
    const std::size_t start = head.find_first_not_of(Blanks);
    if (start == std::string_view::npos || Ends.find(head[start]) != std::string_view::npos)
        return std::nullopt;
    head.remove_prefix(start);
    const std::size_t end = head.find_first_of(Ends);
    if (end == std::string_view::npos && full)
        return std::nullopt;
    return std::string(head.substr(0, end));
}

// The errno that starting the program would end in, as the system decides it: a
// folder or a file without execute permission (which root has through any x bit)
// cannot be run; a file that is neither a binary nor a script that names its
// interpreter has no format the system can run; and a script fails as its
// interpreter would. 0 where it can start, or where its first bytes cannot be
// read to tell.
int StartError(const std::string &program, int depth = 0)
{
    struct stat st;
    if (::stat(program.c_str(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, program.c_str(), X_OK, AT_EACCESS) != 0)
        return EACCES;
    const Fd file(::open(program.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    char head[FormatBytes];
    const ssize_t got = file ? ::pread(file.get(), head, sizeof head, 0) : -1;
    if (got < 0)
        return 0;
    const std::string_view start(head, std::size_t(got));
    if (start.substr(0, 4) == "\x7F" "ELF")
        return 0;
    if (start.substr(0, 2) != "#!")
        return ENOEXEC;
    if (depth == InterpreterDepth)
        return ELOOP;
    const std::optional<std::string> interpreter = Interpreter(start, start.size() == FormatBytes);
    if (!interpreter)
        return ENOEXEC;
    // A relative one counts from the folder the emulator runs in, as the system
    // finds it at the start.
    return interpreter->front() == '/' ? StartError(*interpreter, depth + 1) : 0;
}

} // namespace

std::optional<std::string> PathProblem(PathRole role, const std::string &path, const PathContext &context)
{
    if (path.empty())
        return std::nullopt;
    if (role == PathRole::StartupDirectory)
        return FolderProblem(DirectoryPart(JoinedPath(context.currentFolder, path)));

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
