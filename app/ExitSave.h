// The last save of a window's run that ends by exit(): Qt's X11 plugin ends the
// program so when its connection to the X server breaks, and the session
// manager's library when its connection breaks, and nothing of the window's close
// runs then.
#pragma once

#include <functional>

class ExitSave {
public:
    // While this lives, an exit() first runs save, once, with no one left to answer
    // a box (UnattendedEnd.h): an error goes to standard error, and settings that
    // cannot be saved to a rescue copy, the program then ending with
    // SettingsNotSavedStatus. save runs on the thread that calls exit(), which both
    // of those libraries call on the window's thread; it must not wait for work
    // beside that thread, which may be stuck on a hung mount. One at a time.
    explicit ExitSave(std::function<void()> save);
    ~ExitSave();
    ExitSave(const ExitSave &) = delete;
    ExitSave &operator=(const ExitSave &) = delete;
};
