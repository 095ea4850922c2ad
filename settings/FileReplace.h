// Replacing a file so that no reader ever sees it half written.
#pragma once

#include <string>

// Writes bytes to a new file beside path and renames it over path, keeping the old
// file's permission bits and owner; a symbolic link stays a link and its target is
// replaced. A file that may not be written, or whose mode grants write permission
// to no one (read-only, even for root), is refused. Where the folder takes no new
// file but the file itself may be written, the file is rewritten in place.
// A save removes the new files that earlier saves of the same file left behind
// when they were killed, once no one has written to them for a minute.
// Returns 0, or the errno of the failure; path is then as it was.
int ReplaceFile(const std::string &path, const std::string &bytes);
