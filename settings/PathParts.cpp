// Splitting and joining paths as the settings see them.
#include "settings/PathParts.h"

std::string DirectoryPart(const std::string &path)
{
    const auto last = path.find_last_of("\\/");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string JoinedPath(const std::string &folder, const std::string &path)
{
    if (folder.empty() || path.empty() || path.front() == '/')
        return path;
    return folder.back() == '/' ? folder + path : folder + '/' + path;
}
