// The last lines of a log, read from its end.
#include "launch/LogTail.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadFrom(int fd, off_t from, std::size_t size)
{
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, &bytes[got], size - got, from + off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    return bytes;
}

std::size_t SizeOf(int fd)
{
    struct stat status;
    return fd >= 0 && ::fstat(fd, &status) == 0 && status.st_size > 0 ? std::size_t(status.st_size) : 0;
}

} // namespace

std::string LastLines(int fd, std::size_t lines, std::size_t bytes)
{
    return LastLines(-1, fd, lines, bytes);
}

std::string LastLines(int earlier, int later, std::size_t lines, std::size_t bytes)
{
    const std::size_t earlierSize = SizeOf(earlier);
    const std::size_t laterSize = SizeOf(later);
    const std::size_t size = earlierSize + laterSize;
    if (size == 0 || lines == 0)
        return "";
    // One byte more in front tells whether the first line read starts there or
    // was cut in two by the bound, when it is left out.
    const std::size_t from = size > bytes ? size - bytes - 1 : 0;
    std::string text;
    if (from < earlierSize)
        text = ReadFrom(earlier, off_t(from), earlierSize - from);
    const std::size_t laterFrom = from > earlierSize ? from - earlierSize : 0;
    text += ReadFrom(later, off_t(laterFrom), laterSize - laterFrom);
    if (from > 0) {
        const std::size_t end = text.find('\n');
        text.erase(0, end == std::string::npos ? 1 : end + 1);
    }

    // From the end, past the empty lines there, back over enough line ends.
    const std::size_t last = text.find_last_not_of("\r\n");
    if (last == std::string::npos)
        return "";
    text.resize(last + 1);
    std::size_t cut = text.size();
    for (std::size_t count = 0; count < lines && cut != std::string::npos; ++count)
        cut = cut == 0 ? std::string::npos : text.rfind('\n', cut - 1);
    std::string kept = cut == std::string::npos ? text : text.substr(cut + 1);

    std::string joined;
    for (std::size_t at = 0; at < kept.size(); ++at)
        if (!(kept[at] == '\r' && at + 1 < kept.size() && kept[at + 1] == '\n'))
            joined += kept[at];
    return joined;
}
