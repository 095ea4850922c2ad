// The end of a run that no one attends: a quit signal (a logout, a closed
// terminal), or the display or the session manager gone. No box can be answered
// then, so none shows: what a box would say goes to standard error, and settings
// that cannot be saved go to a rescue copy.
#pragma once

#include <string>

// The program's exit status when settings went to a rescue copy, or nowhere,
// instead of their own file.
constexpr int SettingsNotSavedStatus = 3;

// From now on until the program ends, no one answers a box.
void BeginUnattendedEnd();
bool UnattendedEndBegun();

// One line on standard error, after the program's name; bytes as they are.
void SayOnStandardError(const std::string &text);

// Settings of this run could not go to their own file.
void NoteSettingsNotSaved();
// 0, or SettingsNotSavedStatus once settings could not be saved.
int UnattendedExitStatus();

// Tests start each case as a run starts.
void ResetUnattendedEnd();
