// The cache of what the last scan found, so that the list shows at once: a file
// in the user's cache folder that can be deleted at any time, and is then made
// again by the next scan. The played time is kept elsewhere (PlayedTime).
#pragma once

#include "games/GameFile.h"

#include <QString>

#include <map>

using FolderMap = std::map<QByteArray, FolderContents>;

// What the cache at file holds; a cache that is missing, from another version or
// damaged holds nothing. "" or why it could not be read.
QString ReadGameCache(const QString &file, FolderMap &folders);
// Replaces the cache at file with folders at once, making its folder; "" or why
// it could not be written.
QString WriteGameCache(const QString &file, const FolderMap &folders);
