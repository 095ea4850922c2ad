// Starting the emulator with a record's settings, and the response file that
// hands them over.
#pragma once

#include "launch/EmulatorLog.h"

#include <cstdint>
#include <string>

class StartedEmulator;
class TVexlor;

class Launcher {
public:
    Launcher() = default;
    // Deletes the last response file, which the emulator has read long since.
    ~Launcher();
    // One launcher owns one response file: a copy would delete it twice.
    Launcher(const Launcher &) = delete;
    Launcher &operator=(const Launcher &) = delete;

    // Writes the record's option list into a new response file (the previous one
    // deleted) and starts the emulator VexlorPath with "@" and that file's path, in
    // the folder part of StartupDirectory (a relative VexlorPath counts from
    // there), without waiting for it. The emulator started goes to started, for
    // the caller to follow to its end; its output goes as output says. Without
    // them, its output goes into a fresh log (EmulatorLogPath) when this program's
    // own output reaches no terminal, and nobody follows it.
    // Returns 0 when it started; -1 when the response file could not be written,
    // nothing being started; else the errno of the failed start (ENOENT, EACCES).
    // After a failed start the response file stays until the next launch.
    int32_t Launch(const TVexlor &record);
    int32_t Launch(const TVexlor &record, StartedEmulator &started, EmulatorOutput output);

    // The last response file; "" before the first launch.
    const std::string &ResponseFile() const { return responseFile_; }
    // Leaves the last response file to an emulator that reads it after this
    // program has ended; RemoveStaleResponseFiles deletes it at a later run.
    void LeaveResponseFile() { responseFile_.clear(); }

private:
    std::string responseFile_;
};
