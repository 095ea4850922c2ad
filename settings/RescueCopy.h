// A copy of the settings made elsewhere when their own file cannot take them and
// no one is left to ask what to do: the program is ending on a signal or has lost
// its display.
#pragma once

#include <ctime>
#include <functional>
#include <string>

struct RescueCopy {
    // The copy made; "" when none could be.
    std::string path;
    // Why none could be, for a message.
    std::string failure;
};

// Makes a new private file (0600, made exclusively: nothing standing there is
// followed or overwritten) named "VexlorKit-rescued-<name>-<date and time>.ini",
// where name is the settings file's name without ".ini" and the time is when, in
// the user's state folder ($XDG_STATE_HOME/VexlorKit, else
// ~/.local/state/VexlorKit, made 0700), else in the temporary folder: a disk that
// is full is often the settings file's own. The copy starts as the settings file
// now is, where it can still be read, so that what VexlorKit does not write stays
// in it; then write saves the settings into it, as they would have gone into the
// settings file, and may throw. A copy that write could not finish is removed.
RescueCopy WriteRescueCopy(const std::string &settingsFile, std::time_t when,
                           const std::function<void(const std::string &copy)> &write);
