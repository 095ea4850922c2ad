// Starting the emulator straight from a settings file, with no window.
#pragma once

#include "settings/GameImages.h"

#include <string>
#include <vector>

// Starts the emulator as "Launch Vexlor" does in a window opened on the settings
// file at path: from the working folder stored there, with the same option list,
// response file and start-up folder. The process stays in that working folder.
// The response file is left behind: the emulator reads it after this program may
// have ended, and RemoveStaleResponseFiles deletes it at a later run.
// Returns "" when the emulator started, else why not, without the closing full
// stop: the window's own message for a start that failed (LaunchFailureText), or,
// after programName and a colon as the program's other command-line errors go, that
// the settings file could not be read (a missing one included: there is nothing to
// start) or sets no emulator path.
// With images, they alone are played: they replace the image rows of the settings
// (ReadyImages has found that the rows take them) as placement says, Replace or Play.
std::string LaunchWithSettingsFile(const std::string &path, const std::string &programName,
                                   const std::vector<std::string> &images = {},
                                   ImagePlacement placement = ImagePlacement::Replace);

// Starts the emulator as LaunchWithSettingsFile does, its output going where this
// program's own goes, and waits until it and every process left in its process
// group have ended, passing SIGTERM, SIGINT and SIGHUP on to the group
// (WaitForEmulator). Then deletes the response file when it is a minute old
// (StaleResponseAge), else leaves it for RemoveStaleResponseFiles at a later run.
// Returns the emulator's exit status for this program (ExitStatusOf); else, with
// why in failure, 127 when the emulator is not there, 126 when it is there but cannot be started, and 1 when this program could
// not prepare the start (the settings file, the emulator path, the response file).
int LaunchWithSettingsFileAndWait(const std::string &path, const std::string &programName,
                                  const std::vector<std::string> &images, ImagePlacement placement,
                                  std::string &failure);
