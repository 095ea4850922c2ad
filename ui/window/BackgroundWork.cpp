// What the window does to users' paths.
#include "BackgroundWork.h"

#include "EmulatorLog.h"
#include "ReadMeText.h"
#include "StartedEmulator.h"
#include "TVexlor.h"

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
