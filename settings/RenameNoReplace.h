// Renaming a file only where its new name is free.
#pragma once

#include <string>

// Renames from to to, refusing with EEXIST when something already stands at to.
// Where the file system cannot rename so (older FAT drivers), a hard link takes
// its place, and where it has none either, to is looked at first. 0, or the errno.
int RenameWithoutReplacing(const std::string &from, const std::string &to);
