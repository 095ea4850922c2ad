// Reading a settings file whole, whatever stands at its path.
#include "settings/FileRead.h"

#include "settings/FileDescriptor.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ReadFailure SystemFailure(int error) { return {ReadFailure::Kind::System, error}; }

} // namespace

std::string ReadFailure::Reason() const
{
    switch (kind) {
    case Kind::None:
        break;
    case Kind::System:
        return std::strerror(error);
    case Kind::NotAFile:
        return "Not a regular file";
    case Kind::TooLarge:
        return "File too large (more than " + std::to_string(MaxSettingsFileSize >> 20) + " MiB)";
    }
    return "";
}

ReadFailure ReadWholeFile(const std::string &path, std::string &out)
{
    // A FIFO would block the open until a writer comes, and a terminal would become
    // the controlling one; the type is looked at before anything is read.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return SystemFailure(errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return SystemFailure(errno);
    if (S_ISDIR(st.st_mode))
        return SystemFailure(EISDIR);
    if (!S_ISREG(st.st_mode))
        return {ReadFailure::Kind::NotAFile};
    if (std::size_t(st.st_size) > MaxSettingsFileSize)
        return {ReadFailure::Kind::TooLarge};
    return ReadAtMost(fd.get(), MaxSettingsFileSize, out);
}

ReadFailure ReadAtMost(int fd, std::size_t limit, std::string &out)
{
    out.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return SystemFailure(errno);
        }
        if (n == 0)
            return {};
        // What this read adds counts: the last read may be the one that passes.
        if (out.size() + std::size_t(n) > limit) {
            out.clear();
            return {ReadFailure::Kind::TooLarge};
        }
        out.append(buffer, std::size_t(n));
    }
}
