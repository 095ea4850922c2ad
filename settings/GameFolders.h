// The folders of the Games page, kept in the "VexlorKit" section of the Default
// settings file as GameFolder1, GameFolder2 and on, byte for byte. Each call
// reads or writes the file as it is then: call them away from the window's thread.
#pragma once

#include "settings/ProgramPaths.h"

#include <string>
#include <vector>

// The folders named in file; a file that is not there names none. "" or why the
// file could not be read.
std::string ReadGameFolders(const std::string &file, std::vector<std::string> &folders);
// Writes folders into file in one go, every other key and line left as it stands
// (and the file's folder made where it is missing). "" or why it could not.
std::string WriteGameFolders(const SettingsFile &file, const std::vector<std::string> &folders);
// Why folder cannot be kept as a game folder; "" when it can.
std::string GameFolderFault(const std::string &folder);
