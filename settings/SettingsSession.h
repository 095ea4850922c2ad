// One settings file and the record read from it: the one load that start-up, a
// switch of set-ups and a launch without a window use, and the one save.
#pragma once

#include "settings/SettingsFile.h"
#include "settings/TVexlor.h"
#include "settings/VexlorFile.h"

#include <optional>
#include <string>
#include <vector>

// What the window's own section holds of the window.
struct StoredWindow {
    // "" where none is stored.
    std::string workingFolder;
    // None where the key is missing or no number.
    std::optional<int> left;
    std::optional<int> top;
    int page = 0;
    // How the Games page shows its list (its sort, filter and column widths).
    std::string gamesView;
};

// What a save writes into the window's own section.
struct WindowState {
    // None where a line cannot hold it: the folder stored before stays.
    std::optional<std::string> workingFolder;
    // Where the window system tells no program where its windows are (Wayland),
    // the place stored stays as it was.
    bool placeKnown = true;
    int left = 0;
    int top = 0;
    int page = 0;
    // "" where the Games page has nothing to keep: what is stored stays.
    std::string gamesView;
};

class SettingsSession {
public:
    explicit SettingsSession(SettingsFile file);

    const SettingsFile &File() const { return file_; }
    TVexlor &Record() { return record_; }
    const TVexlor &Record() const { return record_; }

    // Reads the file into the record (VexlorFile::Load) and gives what it keeps of
    // the window.
    StoredWindow Load();
    // Something stands at the path that is no readable settings file: it is left
    // as it is, and the record shows the defaults.
    bool Unreadable() const { return vexlor_.LoadFailure().Unreadable(); }
    const ReadFailure &LoadFailure() const { return vexlor_.LoadFailure(); }
    // Said once, when the load finds the file unreadable.
    std::string UnreadableText() const;

    // Saves every setting of the record (VexlorFile::Save) and the window's own
    // section, its folder made first where the file asks for it; gives the
    // settings that the record took from another copy's save. A file that could
    // not be read is left as it is. Throws IniWriteError. Runs on any thread.
    std::vector<const Setting *> Save(const WindowState &window);

private:
    SettingsFile file_;
    TVexlor record_;
    VexlorFile vexlor_;
};
