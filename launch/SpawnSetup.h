// A spawn's attributes and file actions, for a program that runs on by itself.
#pragma once

#include <signal.h>
#include <spawn.h>

// Released however the start goes.
struct SpawnSetup {
    SpawnSetup()
    {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

// A new session keeps the program alive when the launcher's terminal closes, and
// signals ignored or blocked in the launcher must not stay so in the program.
// Returns 0, else the error of the spawn's attributes.
inline int OnItsOwn(SpawnSetup &setup)
{
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    if (const int error = posix_spawnattr_setflags(
            &setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF))
        return error;
    if (const int error = posix_spawnattr_setsigmask(&setup.attributes, &none))
        return error;
    return posix_spawnattr_setsigdefault(&setup.attributes, &all);
}
