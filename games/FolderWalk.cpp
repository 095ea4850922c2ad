// Walking a game folder with openat, fdopendir and fstatat.
#include "games/FolderWalk.h"

#include "settings/GameImages.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper than any collection goes; bind mounts can loop without a link.
constexpr int MaxDepth = 64;

bool EndsWithLetters(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != ending[i])
            return false;
    }
    return true;
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

struct Walk {
    const std::atomic<bool> &stop;
    const std::function<void(FoundFile &&)> &found;

    // Walks the open folder dirFd, whose path is prefix without the '/'. Takes dirFd.
    void Folder(int dirFd, const QByteArray &prefix, int depth)
    {
        DIR *dir = ::fdopendir(dirFd);
        if (!dir) {
            ::close(dirFd);
            return;
        }
        while (!stop.load(std::memory_order_relaxed)) {
            errno = 0;
            const dirent *entry = ::readdir(dir);
            if (!entry)
                break;
            if (entry->d_name[0] == '.' || entry->d_name[0] == '\0')
                continue;
            Entry(::dirfd(dir), prefix, entry->d_name, entry->d_type, depth);
        }
        ::closedir(dir);
    }

    static QByteArray Join(const QByteArray &prefix, const char *name)
    {
        return prefix + '/' + name;
    }

    // name: an entry of the open folder dirFd, whose path is prefix.
    void Entry(int dirFd, const QByteArray &prefix, const char *name, unsigned char type, int depth)
    {
        if (type == DT_DIR) {
            if (depth < MaxDepth)
                Subfolder(dirFd, Join(prefix, name), name, depth);
            return;
        }
        if (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN)
            return;
        const bool wanted = IsWantedFileName(name);
        // A file of no interest needs no look, unless the system did not say
        // what it is.
        if (!wanted && type != DT_UNKNOWN)
            return;
        struct stat st;
        if (::fstatat(dirFd, name, &st, 0) != 0)
            return;
        if (S_ISDIR(st.st_mode)) {
            // A link to a folder is not followed; an entry of unknown type may be one.
            struct stat own;
            if (type == DT_UNKNOWN && depth < MaxDepth && ::fstatat(dirFd, name, &own, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISDIR(own.st_mode))
                Subfolder(dirFd, Join(prefix, name), name, depth);
            return;
        }
        if (wanted && S_ISREG(st.st_mode))
            found({Join(prefix, name), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }

    void Subfolder(int dirFd, const QByteArray &path, const char *name, int depth)
    {
        const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0)
            Folder(fd, path, depth + 1);
    }
};

} // namespace

bool IsCatalogueFileName(std::string_view name)
{
    return EndsWithLetters(name, ".dat") || EndsWithLetters(name, ".xml");
}

bool IsWantedFileName(std::string_view name)
{
    return KindOfImage(name) != ImageKind::None || IsCatalogueFileName(name);
}

QString WalkFolder(const QByteArray &folder, const std::atomic<bool> &stop,
                   const std::function<void(FoundFile &&)> &found)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Reason(errno);
    QByteArray prefix = folder;
    while (prefix.size() > 1 && prefix.endsWith('/'))
        prefix.chop(1);
    if (prefix == "/")
        prefix.clear();
    Walk{stop, found}.Folder(fd, prefix, 0);
    return {};
}
