// Splitting and joining paths as the settings see them: in splitting, both '\'
// and '/' separate folders.
#pragma once

#include <string>

// Everything up to and including the last separator; empty when there is none.
// There are no drive letters here, so nothing is split off in front.
std::string DirectoryPart(const std::string &path);

// path as seen from folder: an absolute or empty path as it stands, a relative one
// after the folder and one separator. An empty folder adds nothing.
std::string JoinedPath(const std::string &folder, const std::string &path);
