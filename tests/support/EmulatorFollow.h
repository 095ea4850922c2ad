// Following a started emulator to its end in a test, as a window does: through its
// descriptor, and never longer than a bound that means "never". Then its log has
// settled: its keeper has written all it wrote.
#pragma once

#include "launch/StartedEmulator.h"

#include <chrono>
#include <optional>
#include <poll.h>

inline std::optional<EmulatorEnd> WaitForEnd(StartedEmulator &emulator, int timeoutMs = 30000)
{
    pollfd watched{emulator.Descriptor(), POLLIN, 0};
    if (::poll(&watched, 1, timeoutMs) != 1)
        return std::nullopt;
    const std::optional<EmulatorEnd> end = emulator.TryReap();
    emulator.SettleLog(std::chrono::milliseconds(timeoutMs));
    return end;
}
