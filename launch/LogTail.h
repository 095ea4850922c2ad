// The last lines of a log, read from its end.
#pragma once

#include <cstddef>
#include <string>

// Up to lines lines from the end of the file open at fd, found within its last
// bytes bytes, so that a log of any size costs the same. Lines are joined by "\n"
// (a "\r" before a line end goes). The empty lines at the end are left out, and
// so is a line the bound cuts at the start, unless it is all there is. "" when
// nothing can be read.
std::string LastLines(int fd, std::size_t lines, std::size_t bytes);

// The same over two files read as one, earlier before later: a log that was cut
// over (earlier -1 for none), whose last lines may begin in the earlier file.
std::string LastLines(int earlier, int later, std::size_t lines, std::size_t bytes);
