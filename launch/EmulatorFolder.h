// The folder the emulator runs in: one rule for the launch and for checking paths.
#pragma once

#include <fcntl.h>
#include <string>

// Opens the folder part of startupDirectory (up to and including its last separator;
// a relative one counts from the open folder `from`) when it can be entered. Gives
// -1 when the emulator runs in the launcher's own current folder instead: the folder
// part is empty, missing, not a folder, or may not be entered. The caller closes it.
int OpenEmulatorFolder(const std::string &startupDirectory, int from = AT_FDCWD);
