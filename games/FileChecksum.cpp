// Reading a file in large pieces through zlib's crc32.
#include "games/FileChecksum.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

std::optional<quint32> FileCrc32(const QByteArray &path, const std::atomic<bool> &stop)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // On the scan thread's stack: a thread_local buffer would be cleared in every
    // thread the program starts, the window's own included.
    unsigned char buffer[1 << 17];
    uLong crc = ::crc32(0, nullptr, 0);
    bool whole = true;
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) {
            whole = false;
            break;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            whole = false;
            break;
        }
        if (got == 0)
            break;
        crc = ::crc32(crc, buffer, uInt(got));
    }
    ::close(fd);
    if (!whole)
        return std::nullopt;
    return quint32(crc);
}
