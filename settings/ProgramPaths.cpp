// Where a run of VexlorKit finds its files.
#include "settings/ProgramPaths.h"

#include "settings/UserFolders.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const std::string &path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

// The effective user's rights, so that root sees what root may do.
bool TakesNewFiles(const std::string &folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// An installed copy finds its read-me in the installed place, not beside itself.
bool InstalledCopy(const std::string &programFolder, const std::string &installedReadMe)
{
    return !installedReadMe.empty() && !Exists(programFolder + "VexlorKit.txt")
           && Exists(programFolder + installedReadMe);
}

} // namespace

std::string ProgramFolder()
{
    const std::string program = ProgramFile();
    if (program.empty())
        return "";
    std::string folder = std::filesystem::path(program).parent_path().string();
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ProgramFile()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || !program.is_absolute() ? "" : program.string();
}

SettingsFile ChooseSettingsFile(const std::string &programFolder, const std::string &given,
                                const std::string &installedReadMe)
{
    if (!given.empty()) {
        // Absolute now: start-up moves to the stored working folder before the save.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(given, error);
        return {error ? given : absolute.string()};
    }
    const std::string beside = programFolder + "VexlorKit.ini";
    const bool rootOfInstalledCopy = ::geteuid() == 0 && InstalledCopy(programFolder, installedReadMe);
    if (!programFolder.empty() && (Exists(beside) || (TakesNewFiles(programFolder) && !rootOfInstalledCopy)))
        return {beside};
    const std::string configuration = ConfigurationFolder();
    // With neither, the file beside the program is the one the save reports.
    if (configuration.empty())
        return {beside};
    return {std::filesystem::path(configuration + "/VexlorKit/VexlorKit.ini").lexically_normal().string(), true};
}

int MakeSettingsFolder(const SettingsFile &file)
{
    if (!file.makeFolder)
        return 0;
    const auto slash = file.path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return 0;
    return MakeFolders(file.path.substr(0, slash));
}

std::string ChooseOwnReadMe(const std::string &programFolder, const std::string &installed)
{
    if (programFolder.empty())
        return "";
    const std::string beside = programFolder + "VexlorKit.txt";
    return Exists(beside) ? beside : std::filesystem::path(programFolder + installed).lexically_normal().string();
}
