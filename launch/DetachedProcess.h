// Starting a program that runs on by itself, as the emulator does.
#pragma once

#include <string>
#include <vector>

// Starts program with arguments as its whole argument vector, without waiting for
// it. It runs in folder (an open folder, which the caller keeps and closes), or in
// the caller's current directory when folder is -1; the caller's own directory never
// changes. The program name is used as it stands, with no PATH search, after the
// change of folder, so a relative name counts from the folder it runs in. The
// program gets a session of its own, default signal handling with nothing blocked,
// the caller's environment, and no descriptor but 0, 1 and 2. When it ends it is
// reaped, so it leaves no zombie.
// Returns 0, or the errno of the failed start (ENOENT, EACCES, ...).
int StartDetached(const std::string &program, const std::vector<std::string> &arguments, int folder);
