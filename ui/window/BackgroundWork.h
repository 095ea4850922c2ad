// What the window does to users' paths, each done beside its thread
// (PathThreads.h): a file or folder on a hung network mount blocks whoever
// touches it.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class StartedEmulator;
class TVexlor;

// Each called away from the window's thread; tests put in slow ones.
struct PathWork {
    // Makes folder the process's working folder; whether it could.
    std::function<bool(const std::string &folder)> enterFolder;
    // The read-me's text (LoadReadMeText).
    std::function<std::optional<QString>(const std::string &path)> readReadMe;
    // Starts the emulator with the record's settings, and gives it to started to
    // follow (TVexlor::Launch).
    std::function<int32_t(TVexlor &record, StartedEmulator &started)> launch;
};

// The system's own: chdir, LoadReadMeText and TVexlor::Launch.
PathWork SystemPathWork();
