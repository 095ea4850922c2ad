// Starting the emulator straight from a settings file, with no window.
#include "launch/SettingsFileLaunch.h"

#include "launch/EmulatorLog.h"
#include "launch/EmulatorWait.h"
#include "launch/LaunchFailure.h"
#include "launch/Launcher.h"
#include "settings/GameImages.h"
#include "settings/SettingsSession.h"

#include <unistd.h>

namespace {

// The record of the settings file, in the folder the window would start in; or,
// after programName, why there is nothing to start.
std::string Prepare(SettingsSession &session, const std::string &programName, const std::vector<std::string> &images)
{
    const std::string &path = session.File().path;
    const std::string cwd = session.Load().workingFolder;
    if (const ReadFailure &failure = session.LoadFailure())
        return programName + ": cannot read settings file " + path + ": " + failure.Reason();
    if (!images.empty())
        (void)PlaceImages(session.Record(), images, ImagePlacement::Replace);
    if (session.Record().VexlorPath.empty())
        return programName + ": no emulator path is set in " + path + ": set it in " + EmulatorPathField;
    // A relative emulator path and an empty start-up folder count from here, as
    // they do in the window, which starts in this folder.
    if (!cwd.empty())
        (void)!::chdir(cwd.c_str());
    return "";
}

} // namespace

std::string LaunchWithSettingsFile(const std::string &path, const std::string &programName,
                                   const std::vector<std::string> &images)
{
    SettingsSession session({path});
    if (std::string failure = Prepare(session, programName, images); !failure.empty())
        return failure;
    Launcher launcher;
    const int32_t result = launcher.Launch(session.Record());
    // The launcher would delete the response file as it ends, before the emulator
    // has had time to read it.
    if (result == 0)
        launcher.LeaveResponseFile();
    return LaunchFailureText(result, session.Record().VexlorPath);
}

int LaunchWithSettingsFileAndWait(const std::string &path, const std::string &programName,
                                  const std::vector<std::string> &images, std::string &failure)
{
    // Held first and given their way last, once the launcher has deleted the
    // response file as it ends.
    const HeldSignals signals;
    SettingsSession session({path});
    failure = Prepare(session, programName, images);
    if (!failure.empty())
        return 1;
    // The caller of a command that waits reads its output as it comes.
    Launcher launcher;
    StartedEmulator started;
    const int32_t result = launcher.Launch(session.Record(), started, EmulatorOutput::Inherited);
    failure = LaunchFailureText(result, session.Record().VexlorPath);
    if (result != 0)
        return 1;
    return ExitStatusOf(WaitForEmulator(started, signals));
}
