// What the user is told when the emulator stops soon after its start: a refused
// image, option or library ends it before the user sees anything.
#pragma once

#include "launch/StartedEmulator.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

// An emulator that ends this soon after its start, and not well, stopped early.
inline constexpr std::chrono::seconds EarlyStopWindow{5};
// How much of its output the message shows: lines, found within that many bytes
// of the end of its log.
inline constexpr std::size_t EarlyStopLines = 20;
inline constexpr std::size_t EarlyStopTailBytes = 64 * 1024;
// How long the message waits for the log's keeper to have written the emulator's
// last lines; the whole of it only while a process the emulator left behind still
// holds its output open.
inline constexpr std::chrono::milliseconds EarlyStopLogWait{1000};

struct EarlyStop {
    // How long it ran and how it ended:
    // "/opt/vexlor/vexlor" stopped after 0.4 seconds with exit status 3.
    // "/opt/vexlor/vexlor" stopped after 1.2 seconds by signal 11 (Segmentation fault).
    std::string summary;
    // Its last lines of output, "\n" between; "" when it wrote none or its output
    // was not logged (a terminal showed it).
    std::string lastLines;
    // Where its whole output is; "" when it was not logged.
    std::string logPath;

    // The summary and, after a blank line, the last lines under a heading.
    std::string Message() const;
};

// Whether the emulator that ended so stopped early: within window of its start,
// with a non-zero exit status or by a signal. Nothing for one that ended with
// status 0, ran longer, or whose end is unknown. It reads the log's end, across
// its last cut-over, once the log has settled (EarlyStopLogWait); the log may lie
// on a slow mount: a window calls it away from its own thread.
std::optional<EarlyStop> EarlyStopOf(StartedEmulator &emulator, const EmulatorEnd &end,
                                     std::chrono::steady_clock::duration window = EarlyStopWindow);
