// Whether a path of the settings can serve, by the launch's own rules, so that the
// window can mark a path row whose path cannot.
#pragma once

#include <optional>
#include <string>

// What a path is for decides what it needs.
enum class PathRole {
    Emulator,         // VexlorPath: a program the system can start
    Input,            // EOSImage, WPImage, OS7Image, cassettes, disks, Cartridge,
                      // Snapshot: an existing file (a folder is none)
    StartupDirectory, // its folder part, the folder the emulator runs in, must exist
    OutputLog,        // SoundLog, PrinterLog, ParallelLog: its folder must exist
};

// Where relative paths count from. The current folder belongs to the whole process
// and the window changes it, so the window takes it when it starts the checks.
struct PathContext {
    std::string currentFolder;    // VexlorKit's current folder, absolute
    std::string startupDirectory; // the StartupDirectory setting as stored
};

// Nothing when the path can serve (an empty path always can), else the message:
// "No such file: <path>", "No such folder: <folder>", or for the emulator what a
// launch would say, "Cannot start "<path>": <reason>" (LaunchFailureText).
// A relative StartupDirectory counts from the current folder; every other relative
// path from the folder the emulator will run in, found as the launch finds it (the
// folder part of the start-up directory when it can be entered, else the current
// folder). Only a relative path looks at that folder. The message names the path
// as resolved, which tells the user where it was looked for; for a folder, the
// folder part that is missing, ending in '/'.
// A plain function of its arguments, safe on any thread; it may block as long as
// the file system does (a hung network mount).
std::optional<std::string> PathProblem(PathRole role, const std::string &path, const PathContext &context);
