// Starting a program that runs on by itself, as the emulator does.
#pragma once

#include "settings/FileDescriptor.h"

#include <string>
#include <sys/types.h>
#include <vector>

// Starts program with arguments as its whole argument vector, without waiting for
// it. It runs in folder (an open folder, which the caller keeps and closes), or in
// the caller's current directory when folder is -1; the caller's own directory never
// changes. The program name is used as it stands, with no PATH search, after the
// change of folder, so a relative name counts from the folder it runs in. Its
// standard output and error go to output when that is an open descriptor (the
// caller keeps and closes it), else they are the caller's. The program gets a
// session of its own, default signal handling with nothing blocked, the caller's
// environment, and no descriptor but 0, 1 and 2.
// Returns 0, with the program's id in pid and, in process, a descriptor of it
// (close-on-exec) that becomes readable when it ends; process stays closed where
// the system gives none. The program is the caller's child: the caller reaps it,
// or ends and leaves it to init. Else returns the errno of the failed start
// (ENOENT, EACCES, ...).
int StartDetached(const std::string &program, const std::vector<std::string> &arguments, int folder, int output,
                  pid_t &pid, Fd &process);
