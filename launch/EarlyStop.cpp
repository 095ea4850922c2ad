// What the user is told when the emulator stops soon after its start.
#include "launch/EarlyStop.h"

#include "launch/LogTail.h"

#include <cstdio>
#include <string.h>

namespace {

// One decimal place is shown. Below 0.1 seconds a phrase is used instead of a rounded "0.0", so
// 0.43 gives "0.4 seconds" and 0.04 gives "less than 0.1 seconds".
std::string Seconds(std::chrono::steady_clock::duration ran)
{
    const double seconds = std::chrono::duration<double>(ran).count();
    if (seconds < 0.1)
        return "less than 0.1 seconds";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f seconds", seconds);
    return text;
}

std::string HowItEnded(const EmulatorEnd &end)
{
    if (end.how == EmulatorEnd::How::Exited)
        return "with exit status " + std::to_string(end.code);
    // Every end other than Exited is told as a signal here. EarlyStopOf calls this only for an
    // exit or a signal, never for an unknown end.
    return "by signal " + std::to_string(end.code) + " (" + ::strsignal(end.code) + ")";
}

} // namespace

std::string EarlyStop::Message() const
{
    return lastLines.empty() ? summary : summary + "\n\nIts last output:\n" + lastLines;
}

std::optional<EarlyStop> EarlyStopOf(StartedEmulator &emulator, const EmulatorEnd &end,
                                     std::chrono::steady_clock::duration window)
{
    // An unknown end is not a failure, so it gives nothing. An end exactly at the window still
    // counts, since only a longer run is refused.
    const bool failed = end.how == EmulatorEnd::How::Signalled || (end.how == EmulatorEnd::How::Exited && end.code != 0);
    if (!failed || end.ran > window)
        return std::nullopt;
    EarlyStop stop;
    stop.summary = "\"" + emulator.Program() + "\" stopped after " + Seconds(end.ran) + " " + HowItEnded(end) + ".";
    // Its last lines may still be on their way through the log's keeper.
    emulator.SettleLog(EarlyStopLogWait);
    // Both the earlier log and the current one are read, so lines from before a cut-over still
    // show. An Fd that could not be opened holds -1, and each closes on leaving.
    const Fd earlier(OpenLog(emulator.EarlierLog()));
    const Fd log(OpenLog(emulator.Log()));
    stop.lastLines = LastLines(earlier.get(), log.get(), EarlyStopLines, EarlyStopTailBytes);
    stop.logPath = emulator.LogPath();
    return stop;
}
