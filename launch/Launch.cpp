// Starting the emulator with the current settings.
#include "settings/TVexlor.h"

#include "launch/EmulatorFolder.h"
#include "launch/EmulatorLog.h"
#include "settings/FileDescriptor.h"
#include "launch/ResponseFile.h"
#include "launch/ShortPath.h"
#include "launch/StartedEmulator.h"

#include <cstdio>

// The emulator reads its options from the response file after it has started, so
// the file stays until the next launch or the record's end; after a failed start
// it stays as well.
int32_t TVexlor::Launch()
{
    StartedEmulator started;
    return Launch(started, EmulatorOutput::LogUnlessTerminal);
}

int32_t TVexlor::Launch(StartedEmulator &started, EmulatorOutput output)
{
    started = StartedEmulator();
    if (!ResponseFileName.empty())
        std::remove(ResponseFileName.c_str());
    std::string options;
    ResponseFileName = WriteResponseFile(BuildOptionList(options));
    if (ResponseFileName.empty())
        return -1;
    // Opened once: the folder found to be enterable is the folder entered.
    const Fd folder(OpenEmulatorFolder(StartupDirectory));
    // Started from the desktop's menu, nothing would show what the emulator
    // writes; a terminal shows it as it comes.
    const bool logged = output == EmulatorOutput::LogUnlessTerminal && !OutputReachesTerminal();
    return StartEmulator(VexlorPath, {VexlorPath, "@" + ShortPath(ResponseFileName)}, folder.get(),
                         logged ? EmulatorLogPath() : "", started);
}
