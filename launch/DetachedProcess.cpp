// Starting a program that runs on by itself.
#include "launch/DetachedProcess.h"

#include "launch/SpawnSetup.h"

#include <unistd.h>
// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

namespace {

// On its own, in folder, writing to output, and with only the standard
// descriptors.
int Prepare(SpawnSetup &setup, int folder, int output)
{
    if (const int error = OnItsOwn(setup))
        return error;
    if (folder >= 0)
        if (const int error = posix_spawn_file_actions_addfchdir_np(&setup.actions, folder))
            return error;
    if (output >= 0)
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
            if (const int error = posix_spawn_file_actions_adddup2(&setup.actions, output, stream))
                return error;
    return posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
}

} // namespace

int StartDetached(const std::string &program, const std::vector<std::string> &arguments, int folder, int output,
                  pid_t &pid, Fd &process)
{
    SpawnSetup setup;
    if (const int error = Prepare(setup, folder, output))
        return error;
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    // The child enters the folder before it looks the program up, so a relative
    // program name counts from the folder the program runs in.
    if (const int error = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ))
        return error;
    // Taken after the start, but safely: the pid stays the child's, even once it
    // has ended, until its parent reaps it. Nothing is reaped process-wide, so the
    // children others start are left to them, and no thread waits.
    process.reset(pidfd_open(pid, 0));
    return 0;
}
