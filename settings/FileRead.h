// Reading a settings file whole, whatever stands at its path.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>

// A settings file is a few kilobytes. Anything much larger is no settings file (a
// link to /dev/zero, a log named by mistake), and reading it would fill the memory.
constexpr std::size_t MaxSettingsFileSize = std::size_t(4) << 20;

// Why a file could not be read; nothing when it could.
struct ReadFailure {
    enum class Kind { None, System, NotAFile, TooLarge };
    Kind kind = Kind::None;
    int error = 0; // the errno, for System

    explicit operator bool() const { return kind != Kind::None; }
    // Nothing stands at the path: a file that saving makes.
    bool Missing() const { return kind == Kind::System && error == ENOENT; }
    // Something stands at the path, or is in its way, that is no readable settings
    // file: a program leaves it as it is.
    bool Unreadable() const { return kind != Kind::None && !Missing(); }
    // In words, for a message: "No such file or directory", "Is a directory",
    // "Not a regular file", "File too large (more than 4 MiB)".
    std::string Reason() const;
};

// Reads what fd gives until its end into out, refusing (TooLarge, out empty) as soon
// as it would pass limit bytes: a file's size may grow while it is read, and some
// files (under /proc) give none beforehand.
ReadFailure ReadAtMost(int fd, std::size_t limit, std::string &out);

// Reads the regular file at path, or the one a symbolic link there leads to, into
// out. What is no regular file (a FIFO, a device, a socket, a folder) is refused
// without a byte read and without waiting for a writer, and so is a file larger than
// MaxSettingsFileSize.
ReadFailure ReadWholeFile(const std::string &path, std::string &out);
