// The short form of a path.
#include "launch/ShortPath.h"

std::string ShortPath(const std::string &path)
{
    return path;
}
