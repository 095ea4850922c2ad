// The system's scan work.
#include "games/ScanWork.h"

#include "games/FileChecksum.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Catalogues run to a few megabytes; anything far larger is no catalogue of
// cartridges and disks.
constexpr qint64 MaxCatalogueSize = 64 << 20;

std::optional<QByteArray> ReadCatalogueFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    QByteArray bytes;
    bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= MaxCatalogueSize;
    if (whole) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype at = 0;
        while (at < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + at, std::size_t(bytes.size() - at));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            at += got;
        }
        // A file that shrank meanwhile is read as far as it goes.
        bytes.truncate(at);
    }
    ::close(fd);
    if (!whole)
        return std::nullopt;
    return bytes;
}

} // namespace

ScanWork SystemScanWork()
{
    return {WalkFolder, FileCrc32, ReadCatalogueFile};
}
