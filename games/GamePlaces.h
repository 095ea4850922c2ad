// Where the game library keeps what it knows: the folders in the Default settings
// file, the cache of the last scan in the user's cache folder, and the played
// time in the user's data folder.
#pragma once

#include "settings/ProgramPaths.h"

#include <QString>

struct GamePlaces {
    // Its "VexlorKit" section names the folders (settings/GameFolders.h).
    SettingsFile settingsFile;
    QString cacheFile;
    QString databaseFile;

    // $XDG_CACHE_HOME/VexlorKit/games.cache (else ~/.cache) and
    // $XDG_DATA_HOME/VexlorKit/played.sqlite (else ~/.local/share), as they are
    // now; "" where there is no home folder.
    static GamePlaces OfUser(SettingsFile settingsFile);
};
