// The response file: the option list, handed to the emulator in a temporary file.
#include "launch/ResponseFile.h"

#include "settings/FileDescriptor.h"
#include "settings/UniqueFile.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

std::string TemporaryDirectory()
{
    const char *fromEnvironment = std::getenv("TMPDIR");
    std::string folder = fromEnvironment && *fromEnvironment ? fromEnvironment : "/tmp";
    // The emulator runs in a folder of its own, where a relative name would miss.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (!error)
        folder = absolute.string();
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

namespace {

constexpr char Prefix[] = "m2b";
constexpr char Suffix[] = ".tmp";
constexpr std::size_t Digits = 8;

bool IsResponseFileName(std::string_view name)
{
    const std::string_view prefix = Prefix;
    const std::string_view suffix = Suffix;
    if (name.size() != prefix.size() + Digits + suffix.size() || name.substr(0, prefix.size()) != prefix
        || name.substr(prefix.size() + Digits) != suffix)
        return false;
    return name.substr(prefix.size(), Digits).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A file of this user's, last changed before the time given.
bool IsStale(const struct stat &status, std::time_t before)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < before;
}

std::time_t Before(std::chrono::seconds age)
{
    return std::time(nullptr) - std::time_t(age.count());
}

} // namespace

std::string WriteResponseFile(const std::string &bytes)
{
    const std::string folder = TemporaryDirectory();
    const auto nameFor = [&folder](uint64_t number) {
        char digits[Digits + 1];
        std::snprintf(digits, sizeof digits, "%08" PRIx32, uint32_t(number));
        return folder + Prefix + digits + Suffix;
    };
    // Private, and made exclusively: in a shared /tmp a name can be guessed and
    // planted beforehand, as a link to somewhere else or as a file others can read.
    std::string name;
    Fd fd;
    if (CreateUniqueFile(nameFor, 0600, name, fd) != 0)
        return "";
    const bool written = WriteAll(fd.get(), bytes, 0) == 0;
    if (::close(fd.release()) != 0 || !written) {
        ::unlink(name.c_str());
        return "";
    }
    return name;
}

void RemoveStaleResponseFiles(std::chrono::seconds age)
{
    DIR *folder = ::opendir(TemporaryDirectory().c_str());
    if (!folder)
        return;
    const std::time_t before = Before(age);
    while (const dirent *entry = ::readdir(folder)) {
        struct stat status;
        if (!IsResponseFileName(entry->d_name)
            || ::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (IsStale(status, before))
            (void)::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

bool RemoveResponseFileIfStale(const std::string &path, std::chrono::seconds age)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && IsStale(status, Before(age)) && ::unlink(path.c_str()) == 0;
}
