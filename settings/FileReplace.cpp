// Crash-safe replacement of a file's contents.
#include "settings/FileReplace.h"

#include "settings/FileDescriptor.h"
#include "settings/UniqueFile.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Folder(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at, so that the link itself survives.
int FollowLinks(std::string &path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;
        std::string target(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return errno;
        if (std::size_t(n) >= target.size())
            return ENAMETOOLONG;
        target.resize(std::size_t(n));
        path = target.front() == '/' ? target : Folder(path) + "/" + target;
    }
    return ELOOP;
}

std::string BaseName(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

// The new file of a save of base is named ".<base>.<digits>.new", beside it.
std::string SiblingName(const std::string &base, uint64_t number)
{
    return "." + base + "." + std::to_string(number % 1000000000) + ".new";
}

bool IsSiblingName(std::string_view name, const std::string &base)
{
    const std::string prefix = "." + base + ".";
    constexpr std::string_view suffix = ".new";
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix
        || name.substr(name.size() - suffix.size()) != suffix)
        return false;
    const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

// A new file beside the target under a name no one else uses.
int CreateSibling(const std::string &target, mode_t mode, std::string &name, Fd &fd)
{
    const std::string folder = Folder(target);
    const std::string base = BaseName(target);
    return CreateUniqueFile([&](uint64_t number) { return folder + "/" + SiblingName(base, number); }, mode, name,
                            fd);
}

// A save killed before its rename leaves its new file behind. Those of this file's
// saves that no one has written to for a while belong to no save still running, in
// this program or in another copy of it, and are removed.
void RemoveLeftovers(const std::string &target)
{
    constexpr time_t quietSeconds = 60;
    DIR *folder = ::opendir(Folder(target).c_str());
    if (!folder)
        return;
    const std::string base = BaseName(target);
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(folder)) {
        struct stat st;
        if (IsSiblingName(entry->d_name, base)
            && ::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_mtime < now - quietSeconds)
            (void)::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

int RewriteInPlace(int fd, const std::string &bytes)
{
    if (const int error = WriteAll(fd, bytes, 0))
        return error;
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

} // namespace

int ReplaceFile(const std::string &path, const std::string &bytes)
{
    std::string target = path;
    if (const int error = FollowLinks(target))
        return error;

    // Opening the old file for writing is the permission check that a rename
    // would skip; the descriptor also serves a rewrite in place. Root passes that
    // check for any file, so a file that grants write permission to no one is
    // read-only for root too, as a read-only file is where settings files began.
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    Fd oldFd;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        if ((old.st_mode & 0222) == 0)
            return EACCES;
        oldFd.reset(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (!oldFd)
            return errno;
    }

    std::string sibling;
    Fd fd;
    const int created = CreateSibling(target, exists ? 0600 : 0666, sibling, fd);
    if (created != 0) {
        if (exists && (created == EACCES || created == EPERM))
            return RewriteInPlace(oldFd.get(), bytes);
        return created;
    }

    int error = 0;
    if (exists) {
        // Best effort: only the owner or root may change these.
        (void)!::fchown(fd.get(), old.st_uid, old.st_gid);
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0)
            error = errno;
    }
    if (error == 0)
        error = WriteAll(fd.get(), bytes, 0);
    if (error == 0 && ::fsync(fd.get()) != 0)
        error = errno;
    if (::close(fd.release()) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(sibling.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(sibling.c_str());
        return error;
    }
    // Make the rename itself last through a crash.
    Fd folder(::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        (void)::fsync(folder.get());
    RemoveLeftovers(target);
    return 0;
}
