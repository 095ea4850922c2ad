// A settings file as the close saves it.
#include "ui/window/WindowSection.h"

#include "settings/TIniFile.h"
#include "settings/TVexlor.h"
#include "settings/VexlorKeys.h"

void SaveWithWindowSection(TVexlor &record, const std::string &path, const WindowState &window)
{
    record.SaveSettings(path);
    // Runs after the record's save, so the window's keys land in the file just written. A key left
    // unwritten here, such as a missing folder or an unknown place, keeps its earlier value.
    TIniFile(path).Update([&](IniText &ini) {
        if (window.workingFolder)
            ini.WriteString(WindowSection, WorkingFolderKey, *window.workingFolder);
        if (window.placeKnown) {
            ini.WriteInteger(WindowSection, "Left", window.left);
            ini.WriteInteger(WindowSection, "Top", window.top);
        }
        ini.WriteInteger(WindowSection, "Page", window.page);
    });
}
