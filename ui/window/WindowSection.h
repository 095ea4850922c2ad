// A settings file as the close saves it: every setting of the record, and the
// window's own section with the working folder, the window's place and its page.
#pragma once

#include <optional>
#include <string>

class TVexlor;

// What the section keeps of the window.
struct WindowState {
    // None where a line cannot hold it: the folder stored before stays.
    std::optional<std::string> workingFolder;
    // Where the window system tells no program where its windows are (Wayland),
    // the place stored stays as it was.
    bool placeKnown = true;
    int left = 0;
    int top = 0;
    int page = 0;
};

// Throws IniWriteError. Runs on any thread.
void SaveWithWindowSection(TVexlor &record, const std::string &path, const WindowState &window);
