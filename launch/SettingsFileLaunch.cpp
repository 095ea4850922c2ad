// Starting the emulator straight from a settings file, with no window.
#include "launch/SettingsFileLaunch.h"

#include "launch/EmulatorLog.h"
#include "launch/EmulatorWait.h"
#include "launch/LaunchFailure.h"
#include "settings/TVexlor.h"
#include "settings/VexlorKeys.h"

#include <unistd.h>

namespace {

// The record of the settings file, in the folder the window would start in; or,
// after programName, why there is nothing to start.
std::string Prepare(TVexlor &record, const std::string &path, const std::string &programName)
{
    const IniText file = record.LoadSettings(path);
    if (const ReadFailure &failure = record.LoadFailure())
        return programName + ": cannot read settings file " + path + ": " + failure.Reason();
    if (record.VexlorPath.empty())
        return programName + ": no emulator path is set in " + path + ": set it in " + EmulatorPathField;
    // A relative emulator path and an empty start-up folder count from here, as
    // they do in the window, which starts in this folder.
    const std::string cwd = file.ReadString(WindowSection, WorkingFolderKey, "");
    if (!cwd.empty())
        (void)!::chdir(cwd.c_str());
    return "";
}

} // namespace

std::string LaunchWithSettingsFile(const std::string &path, const std::string &programName)
{
    TVexlor record;
    if (std::string failure = Prepare(record, path, programName); !failure.empty())
        return failure;
    const int32_t result = record.Launch();
    // The record would delete the response file as it ends, before the emulator
    // has had time to read it.
    if (result == 0)
        record.ResponseFileName.clear();
    return LaunchFailureText(result, record.VexlorPath);
}

int LaunchWithSettingsFileAndWait(const std::string &path, const std::string &programName, std::string &failure)
{
    // Held first and given their way last, once the record has deleted the
    // response file as it ends.
    const HeldSignals signals;
    TVexlor record;
    failure = Prepare(record, path, programName);
    if (!failure.empty())
        return 1;
    // The caller of a command that waits reads its output as it comes.
    StartedEmulator started;
    const int32_t result = record.Launch(started, EmulatorOutput::Inherited);
    failure = LaunchFailureText(result, record.VexlorPath);
    if (result != 0)
        return 1;
    return ExitStatusOf(WaitForEmulator(started, signals));
}
