// What the window does to users' paths.
#include "ui/window/BackgroundWork.h"

#include "launch/EmulatorLog.h"
#include "ui/text/ReadMeText.h"
#include "launch/StartedEmulator.h"
#include "settings/TVexlor.h"

#include <unistd.h>

PathWork SystemPathWork()
{
    return {
        [](const std::string &folder) { return ::chdir(folder.c_str()) == 0; },
        [](const std::string &path) { return LoadReadMeText(path); },
        [](TVexlor &record, StartedEmulator &started) {
            return record.Launch(started, EmulatorOutput::LogUnlessTerminal);
        },
    };
}
