// A settings file as the close saves it.
#include "WindowSection.h"

#include "TIniFile.h"
#include "TVexlor.h"
#include "VexlorKeys.h"

#include <filesystem>
#include <optional>

namespace {

// The working folder's path as the system gives it, byte for byte; none when it
// cannot be read (it was removed, say) or a line of the file could not hold it.
std::optional<std::string> WorkingFolder()
{
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    if (error || path.empty() || path.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return path;
}

} // namespace

void SaveWithWindowSection(TVexlor &record, const std::string &path, const WindowState &window)
{
    record.SaveSettings(path);
    TIniFile(path).Update([&](IniText &ini) {
        // A working folder that cannot be stored leaves the one stored before.
        if (const std::optional<std::string> cwd = WorkingFolder())
            ini.WriteString(WindowSection, WorkingFolderKey, *cwd);
        if (window.placeKnown) {
            ini.WriteInteger(WindowSection, "Left", window.left);
            ini.WriteInteger(WindowSection, "Top", window.top);
        }
        ini.WriteInteger(WindowSection, "Page", window.page);
    });
}
