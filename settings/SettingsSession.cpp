// One settings file and the record read from it.
#include "settings/SettingsSession.h"

#include "settings/ProgramPaths.h"
#include "settings/Sections.h"
#include "settings/TIniFile.h"

namespace {

// A stored coordinate of the window; none where the key is missing or no number.
std::optional<int> Coordinate(const IniText &ini, std::string_view key)
{
    const auto value = ini.Find(WindowSection, key);
    return value ? ParseProfileInteger(*value) : std::nullopt;
}

constexpr std::string_view GamesViewKey = "GamesView";

} // namespace

// vexlor_ reads file_.path, which holds the path only because file_ is declared, and so moved
// into, before vexlor_; swapping the two members would pass it a moved-from path.
SettingsSession::SettingsSession(SettingsFile file) : file_(std::move(file)), vexlor_(file_.path) {}

StoredWindow SettingsSession::Load()
{
    // The load fills record_ and gives the parsed text, from which the window's keys are read:
    // Page falls back to 0, and the folder and the games view fall back to "".
    const IniText ini = vexlor_.Load(record_);
    return {ini.ReadString(WindowSection, WorkingFolderKey, ""), Coordinate(ini, "Left"), Coordinate(ini, "Top"),
            ini.ReadInteger(WindowSection, "Page", 0), ini.ReadString(WindowSection, GamesViewKey, "")};
}

std::string SettingsSession::UnreadableText() const
{
    return "Cannot read the settings file " + file_.path + ": " + LoadFailure().Reason()
           + ". VexlorKit shows its default settings and leaves the file as it is";
}

std::vector<const Setting *> SettingsSession::Save(const WindowState &window)
{
    // Nothing is written, not even the folder, when the load found the file unreadable.
    if (Unreadable())
        return {};
    (void)MakeSettingsFolder(file_);
    // The record is saved first; a second update of the same file then writes the window's
    // section.
    std::vector<const Setting *> taken = vexlor_.Save(record_);
    TIniFile(file_.path).Update([&](IniText &ini) {
        if (window.workingFolder)
            ini.WriteString(WindowSection, WorkingFolderKey, *window.workingFolder);
        if (window.placeKnown) {
            ini.WriteInteger(WindowSection, "Left", window.left);
            ini.WriteInteger(WindowSection, "Top", window.top);
        }
        ini.WriteInteger(WindowSection, "Page", window.page);
        if (!window.gamesView.empty())
            ini.WriteString(WindowSection, GamesViewKey, window.gamesView);
    });
    return taken;
}
