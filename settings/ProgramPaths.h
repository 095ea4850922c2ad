// Where a run of VexlorKit finds its files: the program's own folder, the
// settings file and the program's read-me.
#pragma once

#include "settings/SettingsFile.h"

#include <string>

// The folder of the program's own file, ending in '/'; "" when it cannot be found.
std::string ProgramFolder();
// The program's own file, links resolved; "" when it cannot be found.
std::string ProgramFile();

// The settings file of a run, always an absolute path:
// - given (the file named on the command line) when it is not empty, made absolute
//   from the current folder;
// - else VexlorKit.ini in programFolder, when that file exists or the folder takes
//   new files;
// - else VexlorKit/VexlorKit.ini in the user's configuration folder:
//   XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
// Root may write in every folder: for root, the folder of an installed copy (one
// whose read-me is the installed one, a path relative to programFolder) takes no
// new file, or every other user would then read a file they may not write.
SettingsFile ChooseSettingsFile(const std::string &programFolder, const std::string &given,
                                const std::string &installedReadMe = "");

// Makes the settings file's folder, and the folders above it that are missing,
// readable by the user alone, when file asks for it. 0, or the errno; a failure
// shows at the save that follows, which names the file.
int MakeSettingsFolder(const SettingsFile &file);

// VexlorKit.txt in programFolder when it is there (a copy run from its build or
// its own folder); else installed, a path relative to programFolder.
std::string ChooseOwnReadMe(const std::string &programFolder, const std::string &installed);
