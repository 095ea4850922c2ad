// A change to a file or folder that failed, as the user reads it.
#include "settings/UnableText.h"

#include <cstring>

std::string UnableText(const std::string &action, const std::string &path, int error)
{
    return "Unable to " + action + " " + path + ": " + std::strerror(error) + ".";
}
