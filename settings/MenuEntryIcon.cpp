// The icon that a set-up's desktop entry names.
#include "settings/MenuEntryIcon.h"

#include "settings/FileReplace.h"
#include "settings/ProgramIconFiles.h"
#include "settings/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr char AppId[] = VEXLORKIT_APP_ID;

bool IsFile(const std::string &path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string FolderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The data folders whose icon themes a desktop searches: the user's own first,
// then XDG_DATA_DIRS, whose entries that are not absolute count for nothing.
std::vector<std::string> SearchedDataFolders(const std::string &own)
{
    std::vector<std::string> folders = {own};
    const char *shared = std::getenv("XDG_DATA_DIRS");
    const std::string list = shared && *shared ? shared : "/usr/local/share/:/usr/share/";
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (const std::string folder = list.substr(start, end - start); !folder.empty() && folder[0] == '/')
            folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

bool ThemeHoldsTheIcon(const std::string &hicolor)
{
    for (std::size_t i = 0; i < ProgramIconFilesCount; ++i)
        if (IsFile(hicolor + "/" + ProgramIconFiles[i].path))
            return true;
    return false;
}

// Puts each size that is missing into the theme, as far as the theme's folder
// takes them.
void InstallIcon(const std::string &hicolor)
{
    for (std::size_t i = 0; i < ProgramIconFilesCount; ++i) {
        const std::string path = hicolor + "/" + ProgramIconFiles[i].path;
        if (!IsFile(path) && (MakeFolders(FolderOf(path)) != 0 || ReplaceFile(path, std::string(ProgramIconFiles[i].bytes)) != 0))
            return;
    }
}

} // namespace

std::string MenuEntryIcon(const std::string &applications, const std::string &program)
{
    const std::string data = FolderOf(applications);
    for (const std::string &folder : SearchedDataFolders(data))
        if (ThemeHoldsTheIcon(folder + "/icons/hicolor"))
            return AppId;
    if (!program.empty()) {
        const std::string installed =
            std::filesystem::path(FolderOf(program) + "/" VEXLORKIT_INSTALLED_ICONS "/scalable/apps/" + AppId + ".svg")
                .lexically_normal()
                .string();
        if (IsFile(installed))
            return installed;
    }
    if (!data.empty())
        InstallIcon(data + "/icons/hicolor");
    return AppId;
}
