// Where a settings file is, and whether its folder is made at the first save.
#pragma once

#include <string>

struct SettingsFile {
    std::string path;
    // The user's configuration folder may not exist yet: the first save makes it.
    bool makeFolder = false;
};
