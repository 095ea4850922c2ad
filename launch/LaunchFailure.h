// What the user is told when a launch fails, in the error box, on standard error
// and in the mark of the emulator's path row.
#pragma once

#include <cstdint>
#include <string>

// Where the user sets the emulator's path.
inline constexpr char EmulatorPathField[] = "the \"Vexlor path:\" field on the Paths page";

// The message for a result of Launcher::Launch, without the closing full stop: ""
// when the emulator started; that no emulator path is set, and where to set it,
// when vexlorPath is empty; the folder where the response file could not be
// written (-1); else the program that could not be started and the system's reason.
std::string LaunchFailureText(int32_t result, const std::string &vexlorPath);
