// Whether a path of the settings can serve, by the launch's own rules.
#include "PathCheck.h"

#include "EmulatorFolder.h"
#include "FileDescriptor.h"
#include "PathParts.h"

#include <fcntl.h>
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

std::optional<std::string> FolderProblem(const std::string &folder)
{
    struct stat st;
    if (folder.empty() || (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        return std::nullopt;
    return "No such folder: " + folder;
}

} // namespace

std::optional<std::string> PathProblem(PathRole role, const std::string &path, const PathContext &context)
{
    if (path.empty())
        return std::nullopt;
    if (role == PathRole::StartupDirectory)
        return FolderProblem(DirectoryPart(Join(context.currentFolder, path)));

    const std::string resolved = Join(EmulatorFolder(context), path);
    if (role == PathRole::OutputLog)
        return FolderProblem(DirectoryPart(resolved));
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0 || (role == PathRole::Input && S_ISDIR(st.st_mode)))
        return "No such file: " + resolved;
    // The spawn's own test: execute permission, which root has through any x bit.
    if (role == PathRole::Emulator
        && (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, resolved.c_str(), X_OK, AT_EACCESS) != 0))
        return "Not a program: " + resolved;
    return std::nullopt;
}
