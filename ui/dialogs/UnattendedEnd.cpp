// The end of a run that no one attends.
#include "ui/dialogs/UnattendedEnd.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// Set on the window's thread; read there and by the last save at exit().
std::atomic<bool> begun{false};
std::atomic<bool> notSaved{false};

} // namespace

void BeginUnattendedEnd()
{
    begun = true;
}

bool UnattendedEndBegun()
{
    return begun;
}

void SayOnStandardError(const std::string &text)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
    std::fflush(stderr);
}

void NoteSettingsNotSaved()
{
    notSaved = true;
}

int UnattendedExitStatus()
{
    return notSaved ? SettingsNotSavedStatus : 0;
}

void ResetUnattendedEnd()
{
    begun = false;
    notSaved = false;
}
