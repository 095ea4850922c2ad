// What the user is told when a launch fails.
#include "launch/LaunchFailure.h"

#include "launch/ResponseFile.h"

#include <cstring>

std::string LaunchFailureText(int32_t result, const std::string &vexlorPath)
{
    if (result == 0)
        return "";
    // Checked before -1, so an empty emulator path is reported even when the response file could
    // not be written.
    if (vexlorPath.empty())
        return std::string("No emulator path is set: set it in ") + EmulatorPathField;
    if (result == -1) {
        std::string folder = TemporaryDirectory();
        // Drops only a trailing slash, so "/tmp/" becomes "/tmp" while "/" alone stays "/".
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return "Unable to write to " + folder;
    }
    // Any other result is read as an errno, so ENOENT yields the system's own text for it.
    return "Cannot start \"" + vexlorPath + "\": " + std::strerror(result);
}
