// What the window does to users' paths, each done beside its thread
// (PathThreads.h): a file or folder on a hung network mount blocks whoever
// touches it.
#pragma once

#include "settings/SettingsSession.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Launcher;
class StartedEmulator;
struct Setting;

// A settings file as a load found it.
struct LoadedSettings {
    SettingsSession session;
    StoredWindow window;
};

// Each called away from the window's thread; tests put in slow ones.
struct PathWork {
    // Makes folder the process's working folder; whether it could.
    std::function<bool(const std::string &folder)> enterFolder;
    // The read-me's text (LoadReadMeText).
    std::function<std::optional<QString>(const std::string &path)> readReadMe;
    // Starts the emulator with the record's settings, and gives it to started to
    // follow (Launcher::Launch).
    std::function<int32_t(Launcher &launcher, const TVexlor &record, StartedEmulator &started)> launch;
    // Reads a settings file (SettingsSession::Load).
    std::function<LoadedSettings(const SettingsFile &file)> loadSettings;
    // Saves a session's record and the window's section (SettingsSession::Save).
    std::function<std::vector<const Setting *>(SettingsSession &session, const WindowState &window)> saveSettings;
};

// The system's own: chdir, LoadReadMeText, Launcher::Launch and SettingsSession.
PathWork SystemPathWork();
