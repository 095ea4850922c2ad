// Starting the emulator straight from a settings file, with no window.
#include "launch/SettingsFileLaunch.h"

#include "launch/EmulatorFolder.h"
#include "launch/EmulatorLog.h"
#include "launch/EmulatorWait.h"
#include "launch/LaunchFailure.h"
#include "launch/Launcher.h"
#include "launch/ResponseFile.h"
#include "settings/FileDescriptor.h"
#include "settings/GameImages.h"
#include "settings/SettingsSession.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The record of the settings file, in the folder the window would start in; or,
// after programName, why there is nothing to start.
std::string Prepare(SettingsSession &session, const std::string &programName, const std::vector<std::string> &images,
                    ImagePlacement placement)
{
    const std::string &path = session.File().path;
    const std::string cwd = session.Load().workingFolder;
    if (const ReadFailure &failure = session.LoadFailure())
        return programName + ": cannot read settings file " + path + ": " + failure.Reason();
    if (!images.empty())
        (void)PlaceImages(session.Record(), images, placement);
    if (session.Record().VexlorPath.empty())
        return programName + ": no emulator path is set in " + path + ": set it in " + EmulatorPathField;
    // A relative emulator path and an empty start-up folder count from here, as
    // they do in the window, which starts in this folder.
    if (!cwd.empty())
        (void)!::chdir(cwd.c_str());
    return "";
}

// Whether the emulator's file stands where the start looked for it: in the folder
// it runs in, as the start counts a relative path.
bool EmulatorStands(const TVexlor &record)
{
    const Fd folder(OpenEmulatorFolder(record.StartupDirectory));
    struct stat status;
    return ::fstatat(folder ? folder.get() : AT_FDCWD, record.VexlorPath.c_str(), &status, 0) == 0;
}

// As a shell tells them apart: 127 for a program that is not there, 126 for one
// that is there but cannot be started. A program whose file stands but whose
// loader or interpreter is missing also gives ENOENT: it is there, so 126.
int StartFailureStatus(int error, const TVexlor &record)
{
    const bool notThere = error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
    return notThere && !EmulatorStands(record) ? 127 : 126;
}

} // namespace

std::string LaunchWithSettingsFile(const std::string &path, const std::string &programName,
                                   const std::vector<std::string> &images, ImagePlacement placement)
{
    SettingsSession session({path});
    if (std::string failure = Prepare(session, programName, images, placement); !failure.empty())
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
                                  const std::vector<std::string> &images, ImagePlacement placement,
                                  std::string &failure)
{
    // Held first and given their way last, once the response file is seen to.
    const HeldSignals signals;
    AdoptEmulatorOrphans();
    SettingsSession session({path});
    failure = Prepare(session, programName, images, placement);
    if (!failure.empty())
        return 1;
    // The caller of a command that waits reads its output as it comes.
    Launcher launcher;
    StartedEmulator started;
    const TVexlor &record = session.Record();
    const int32_t result = launcher.Launch(record, started, EmulatorOutput::Inherited);
    failure = LaunchFailureText(result, record.VexlorPath);
    // -1: the response file could not be written, which is this program's failure.
    if (result == -1)
        return 1;
    if (result != 0)
        return StartFailureStatus(result, record);
    const EmulatorEnd end = WaitForEmulator(started, signals);
    // A process the emulator started may read the file after its group has gone
    // (one that left the group): it stays a minute in any case.
    (void)RemoveResponseFileIfStale(launcher.ResponseFile(), StaleResponseAge);
    launcher.LeaveResponseFile();
    return ExitStatusOf(end);
}
