// Set-ups: where they are, what they are called, and which names are free.
#include "settings/Setups.h"

#include "settings/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr std::string_view IniSuffix = ".ini";

std::optional<std::string_view> StemOf(std::string_view fileName)
{
    // ".ini" alone, with no stem, is no set-up's file, and the suffix must match case exactly.
    if (fileName.size() <= IniSuffix.size() || fileName.substr(fileName.size() - IniSuffix.size()) != IniSuffix)
        return std::nullopt;
    return fileName.substr(0, fileName.size() - IniSuffix.size());
}

bool IsRegularFile(const std::string &path)
{
    struct stat status;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Purely lexical: links are not resolved and the disk is not read, so "a/./b" matches "a/b", but a
// link to the file does not.
std::string Normal(const std::string &path) { return std::filesystem::path(path).lexically_normal().string(); }

// Calls each(name) for every entry of folder but "." and "..". 0, or the errno;
// a folder that is not there has no entries.
int ForEachEntry(const std::string &folder, const std::function<void(const char *)> &each)
{
    DIR *entries = ::opendir(folder.c_str());
    if (!entries)
        return errno == ENOENT ? 0 : errno;
    int error = 0;
    for (;;) {
        // errno is cleared because readdir returns null both at the end and on an error; only
        // errno tells the two apart.
        errno = 0;
        const dirent *entry = ::readdir(entries);
        if (!entry) {
            error = errno;
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            each(entry->d_name);
    }
    ::closedir(entries);
    return error;
}

std::string CannotRead(const std::string &folder, int error)
{
    return "Cannot read the set-ups in " + folder + ": " + std::strerror(error) + ".";
}

} // namespace

Setups::Setups(SettingsFile defaultFile, std::string applications, std::string program)
    : defaultFile_(std::move(defaultFile)), applications_(std::move(applications)), program_(std::move(program))
{
    const auto slash = defaultFile_.path.find_last_of('/');
    // Example: "/a/b/settings.ini" gives "/a/b/setups", and a path with no '/' gives "./setups".
    folder_ = (slash == std::string::npos ? std::string(".") : defaultFile_.path.substr(0, slash)) + "/setups";
}

Setups Setups::OfUser(const SettingsFile &defaultFile)
{
    return Setups(defaultFile, ApplicationsFolder(), ProgramFile());
}

std::string Setups::List(std::vector<std::string> &names) const
{
    names.clear();
    const int error = ForEachEntry(folder_, [&](const char *fileName) {
        // Files whose stem decodes to no name, and entries that are not regular files, are skipped
        // without a word.
        const auto stem = StemOf(fileName);
        if (!stem)
            return;
        std::optional<std::string> name = SetupNameOfStem(*stem);
        if (name && IsRegularFile(folder_ + "/" + fileName))
            names.push_back(std::move(*name));
    });
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return SetupNameBefore(a, b);
    });
    // After a read error, names keeps the set-ups found before it, sorted.
    return error == 0 ? "" : CannotRead(folder_, error);
}

std::string Setups::File(const std::string &name) const
{
    // Only the exact spelling "Default" maps to the Default file; other spellings of it map into
    // the folder, but SetupNameFault refuses them.
    return name == DefaultSetupName ? defaultFile_.path : folder_ + "/" + SetupStem(name) + std::string(IniSuffix);
}

std::optional<std::string> Setups::Find(const std::string &name) const
{
    if (name == DefaultSetupName)
        return defaultFile_.path;
    // The name is checked first, so File is only asked for names that a set-up could have.
    if (!SetupNameFault(name).empty() || !IsRegularFile(File(name)))
        return std::nullopt;
    return File(name);
}

std::optional<std::string> Setups::NameOfFile(const std::string &path) const
{
    const std::string normal = Normal(path);
    if (normal == Normal(defaultFile_.path))
        return std::string(DefaultSetupName);
    const std::string folder = Normal(folder_) + "/";
    if (normal.compare(0, folder.size(), folder) != 0)
        return std::nullopt;
    const auto stem = StemOf(std::string_view(normal).substr(folder.size()));
    // Only a file directly in the folder counts: "setups/sub/x.ini" leaves a '/' in its stem and
    // is refused.
    if (!stem || stem->find('/') != std::string_view::npos)
        return std::nullopt;
    return SetupNameOfStem(*stem);
}

std::string Setups::NameFault(const std::string &name, const std::string &renaming) const
{
    if (std::string fault = SetupNameFault(name); !fault.empty())
        return fault;
    // Any file whose name differs only in case is a clash: on a FAT memory stick it
    // is the same file, and elsewhere two such set-ups would be easy to confuse.
    const std::string fileName = SetupStem(name) + std::string(IniSuffix);
    // The renamed set-up's own file is left out, so "abc" can become "ABC".
    const std::string ownFileName = renaming.empty() ? "" : SetupStem(renaming) + std::string(IniSuffix);
    std::string taken;
    const int error = ForEachEntry(folder_, [&](const char *entry) {
        // The first clash found wins, and later ones are ignored.
        if (taken.empty() && SameSetupName(entry, fileName) && entry != ownFileName)
            taken = entry;
    });
    if (error != 0)
        return CannotRead(folder_, error);
    if (taken.empty())
        return "";
    const std::optional<std::string> other = SetupNameOfStem(*StemOf(taken));
    // A clash that is a set-up is reported by its name; anything else, such as a folder, is
    // reported by its path.
    if (other && IsRegularFile(folder_ + "/" + taken))
        return "There is already a set-up named \"" + *other + "\".";
    return "The name is taken by " + folder_ + "/" + taken + ".";
}
