// A change to a file or folder that failed, as the user reads it.
#pragma once

#include <string>

// "Unable to <action> <path>: <the system's reason>.", as in "Unable to write to
// /home/ann/setups: No space left on device."
std::string UnableText(const std::string &action, const std::string &path, int error);
