// Where a run of VexlorKit finds its files.
#include "ProgramPaths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Absolute(const char *path) { return path && path[0] == '/'; }

std::string HomeFolder()
{
    if (const char *home = std::getenv("HOME"); Absolute(home))
        return home;
    const passwd *user = ::getpwuid(::geteuid());
    return user && Absolute(user->pw_dir) ? user->pw_dir : "";
}

// Relative or unset XDG_CONFIG_HOME counts as unset, as the XDG base directories ask.
std::string ConfigurationFolder()
{
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); Absolute(config))
        return config;
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.config";
}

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

std::string ApplicationsFolder()
{
    if (const char *data = std::getenv("XDG_DATA_HOME"); Absolute(data))
        return std::string(data) + "/applications";
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/share/applications";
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
    return MakePrivateFolders(file.path.substr(0, slash));
}

int MakePrivateFolders(const std::string &folder)
{
    // Each missing folder from the top down, so that each one gets the mode.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string step = folder.substr(0, end);
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (end == std::string::npos)
            return 0;
    }
}

std::string ChooseOwnReadMe(const std::string &programFolder, const std::string &installed)
{
    if (programFolder.empty())
        return "";
    const std::string beside = programFolder + "VexlorKit.txt";
    return Exists(beside) ? beside : std::filesystem::path(programFolder + installed).lexically_normal().string();
}
