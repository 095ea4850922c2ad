// The last save of a window's run that ends by exit().
#include "app/ExitSave.h"

#include "ui/dialogs/ErrorBox.h"
#include "ui/dialogs/UnattendedEnd.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Taken by whichever comes first: the handler, or the object's end.
std::atomic<std::function<void()> *> registered{nullptr};

extern "C" void SaveAtExit()
{
    std::function<void()> *const save = registered.exchange(nullptr);
    if (!save)
        return;
    // A box would run an event loop, and the connection it needs is gone.
    BeginUnattendedEnd();
    RunGuarded(*save);
    delete save;
    if (const int status = UnattendedExitStatus()) {
        // exit() has already chosen its status, and calling it again is undefined.
        std::fflush(nullptr);
        ::_exit(status);
    }
}

} // namespace

ExitSave::ExitSave(std::function<void()> save)
{
    static const bool handlerRegistered = std::atexit(SaveAtExit) == 0;
    (void)handlerRegistered;
    delete registered.exchange(new std::function<void()>(std::move(save)));
}

ExitSave::~ExitSave()
{
    delete registered.exchange(nullptr);
}
