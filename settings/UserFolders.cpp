// The user's own folders, as the XDG base directories name them, and making them.
#include "settings/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A null pointer counts as not absolute, so unset, empty and relative values all fall through
// alike.
bool Absolute(const char *path) { return path && path[0] == '/'; }

std::string FolderOf(const char *variable, const char *underHome)
{
    if (const char *folder = std::getenv(variable); Absolute(folder))
        return folder;
    const std::string home = HomeFolder();
    // Without a home this gives "" rather than a bare folder at the root. For example,
    // XDG_CONFIG_HOME=conf is relative and ignored, giving $HOME/.config.
    return home.empty() ? "" : home + underHome;
}

} // namespace

std::string HomeFolder()
{
    if (const char *home = std::getenv("HOME"); Absolute(home))
        return home;
    const passwd *user = ::getpwuid(::geteuid());
    // getpwuid can return null, and its home entry must also be absolute, else "".
    return user && Absolute(user->pw_dir) ? user->pw_dir : "";
}

std::string ConfigurationFolder()
{
    return FolderOf("XDG_CONFIG_HOME", "/.config");
}

std::string StateFolder()
{
    return FolderOf("XDG_STATE_HOME", "/.local/state");
}

std::string DataFolder()
{
    return FolderOf("XDG_DATA_HOME", "/.local/share");
}

std::string CacheFolder()
{
    return FolderOf("XDG_CACHE_HOME", "/.cache");
}

std::string ApplicationsFolder()
{
    const std::string data = DataFolder();
    return data.empty() ? "" : data + "/applications";
}

int MakeFolders(const std::string &folder)
{
    // Each missing folder from the top down, so that each one gets the mode.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        // Prefixes end at each slash after the first character: "/a/b" makes "/a" then "/a/b", and
        // the root itself is never a step.
        const std::string step = folder.substr(0, end);
        // Steps that end in '/', from a doubled or trailing slash, are skipped. A folder that
        // already exists gives EEXIST and is passed over.
        if (!step.empty() && step.back() != '/' && ::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (end == std::string::npos)
            return 0;
    }
}
