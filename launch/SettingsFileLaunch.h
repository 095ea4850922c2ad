// Starting the emulator straight from a settings file, with no window.
#pragma once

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
// (ReadyImages has found that the rows take them).
std::string LaunchWithSettingsFile(const std::string &path, const std::string &programName,
                                   const std::vector<std::string> &images = {});

// Starts the emulator as LaunchWithSettingsFile does, its output going where this
// program's own goes, and waits for it to end, passing SIGTERM, SIGINT and SIGHUP
// on to it; then deletes the response file. Returns the exit status for this
// program (ExitStatusOf), or 1 with why in failure when it could not be started.
int LaunchWithSettingsFileAndWait(const std::string &path, const std::string &programName,
                                  const std::vector<std::string> &images, std::string &failure);
