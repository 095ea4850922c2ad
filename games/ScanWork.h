// What a scan does to the user's folders and files, each called away from the
// window's thread: a folder on a hung mount blocks whoever touches it. Tests put
// in work that waits, as they do for the window's own (PathWork).
#pragma once

#include "games/FolderWalk.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

struct ScanWork {
    // Reports every wanted file below folder (WalkFolder).
    std::function<QString(const QByteArray &folder, const std::atomic<bool> &stop,
                          const std::function<void(FoundFile &&)> &found)>
        walk;
    // The CRC-32 of a file's bytes (FileCrc32).
    std::function<std::optional<quint32>(const QByteArray &path, const std::atomic<bool> &stop)> checksum;
    // A catalogue file's bytes; nothing when it cannot be read.
    std::function<std::optional<QByteArray>(const QByteArray &path)> read;
};

// The system's own: WalkFolder, FileCrc32, and a plain read.
ScanWork SystemScanWork();
