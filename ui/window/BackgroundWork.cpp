// What the window does to users' paths.
#include "ui/window/BackgroundWork.h"

#include "launch/EmulatorLog.h"
#include "launch/Launcher.h"
#include "launch/StartedEmulator.h"
#include "ui/text/ReadMeText.h"

#include <unistd.h>

// Each entry wraps one system call or library routine, in the order of PathWork's fields.
PathWork SystemPathWork()
{
    return {
        [](const std::string &folder) { return ::chdir(folder.c_str()) == 0; },
        [](const std::string &path) { return LoadReadMeText(path); },
        [](Launcher &launcher, const TVexlor &record, StartedEmulator &started) {
            return launcher.Launch(record, started, EmulatorOutput::LogUnlessTerminal);
        },
        [](const SettingsFile &file) {
            SettingsSession session(file);
            const StoredWindow window = session.Load();
            // The session that read the file is moved into the result with the window it loaded.
            return LoadedSettings{std::move(session), window};
        },
        [](SettingsSession &session, const WindowState &window) { return session.Save(window); },
    };
}
