// Walking a game folder: every image file and catalogue below it, by the system's
// own calls, so that names are kept as bytes and nothing is read twice.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <string_view>

struct FoundFile {
    QByteArray path;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
};

// Whether a walk reports the file name: a game image (KindOfImage) or a
// catalogue (".dat" or ".xml").
bool IsWantedFileName(std::string_view name);
bool IsCatalogueFileName(std::string_view name);

// Calls found for every wanted regular file in folder and the folders below it.
// Hidden files and folders (a leading '.') are passed over, and links to folders
// are not followed, so that no walk goes round in circles; links to files are.
// Stops soon after stop is set. Returns "" or why folder itself could not be read;
// a folder below it that cannot be read is passed over.
QString WalkFolder(const QByteArray &folder, const std::atomic<bool> &stop,
                   const std::function<void(FoundFile &&)> &found);
