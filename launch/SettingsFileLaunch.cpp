// Starting the emulator straight from a settings file, with no window.
#include "SettingsFileLaunch.h"

#include "LaunchFailure.h"
#include "TIniFile.h"
#include "TVexlor.h"
#include "VexlorKeys.h"

#include <unistd.h>

std::string LaunchWithSettingsFile(const std::string &path)
{
    TVexlor record;
    record.LoadSettings(path);
    // A relative emulator path and an empty start-up folder count from here, as
    // they do in the window, which starts in this folder.
    const std::string cwd = TIniFile(path).Read().ReadString(WindowSection, WorkingFolderKey, "");
    if (!cwd.empty())
        (void)!::chdir(cwd.c_str());
    const int32_t result = record.Launch();
    // The record would delete the response file as it ends, before the emulator
    // has had time to read it.
    if (result == 0)
        record.ResponseFileName.clear();
    return LaunchFailureText(result, record.VexlorPath);
}
