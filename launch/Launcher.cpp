// Starting the emulator with a record's settings.
#include "launch/Launcher.h"

#include "launch/EmulatorFolder.h"
#include "launch/OptionList.h"
#include "launch/ResponseFile.h"
#include "launch/ShortPath.h"
#include "launch/StartedEmulator.h"
#include "settings/FileDescriptor.h"
#include "settings/TVexlor.h"

#include <cstdio>

Launcher::~Launcher()
{
    if (!responseFile_.empty())
        std::remove(responseFile_.c_str());
}

int32_t Launcher::Launch(const TVexlor &record)
{
    StartedEmulator started;
    return Launch(record, started, EmulatorOutput::LogUnlessTerminal);
}

int32_t Launcher::Launch(const TVexlor &record, StartedEmulator &started, EmulatorOutput output)
{
    started = StartedEmulator();
    if (!responseFile_.empty())
        std::remove(responseFile_.c_str());
    responseFile_ = WriteResponseFile(BuildOptionList(record));
    if (responseFile_.empty())
        return -1;
    // Opened once: the folder found to be enterable is the folder entered.
    const Fd folder(OpenEmulatorFolder(record.StartupDirectory));
    // Started from the desktop's menu, nothing would show what the emulator
    // writes; a terminal shows it as it comes.
    const bool logged = output == EmulatorOutput::LogUnlessTerminal && !OutputReachesTerminal();
    return StartEmulator(record.VexlorPath, {record.VexlorPath, "@" + ShortPath(responseFile_)}, folder.get(),
                         logged ? EmulatorLogPath() : "", started);
}
