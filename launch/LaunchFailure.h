// What the user is told when a launch fails, in the error box or on standard error.
#pragma once

#include <cstdint>
#include <string>

// The message for a result of TVexlor::Launch, without the closing full stop: ""
// when the emulator started, the folder where the response file could not be
// written (-1), or the program that could not be started and the system's reason.
std::string LaunchFailureText(int32_t result, const std::string &vexlorPath);
