// The user's own folders, as the XDG base directories name them, and making them.
#pragma once

#include <string>

// HOME when it is an absolute path, else the user's entry in the password file;
// "" when neither gives one.
std::string HomeFolder();

// XDG_CONFIG_HOME, else ~/.config; XDG_STATE_HOME, else ~/.local/state. A variable
// that is unset, empty or relative counts as unset. "" when there is no home.
std::string ConfigurationFolder();
std::string StateFolder();
// XDG_DATA_HOME, else ~/.local/share; XDG_CACHE_HOME, else ~/.cache; as above.
std::string DataFolder();
std::string CacheFolder();
// The user's folder of desktop entries: $XDG_DATA_HOME/applications, else
// ~/.local/share/applications; "" without a home folder.
std::string ApplicationsFolder();

// Makes folder and the folders above it that are missing, each readable by the
// user alone; folders that exist stay as they are. 0, or the errno.
int MakeFolders(const std::string &folder);
