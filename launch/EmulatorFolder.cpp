// The folder the emulator runs in: one rule for the launch and for checking paths.
#include "launch/EmulatorFolder.h"

#include "settings/FileDescriptor.h"
#include "settings/PathParts.h"

#include <unistd.h>

int OpenEmulatorFolder(const std::string &startupDirectory, int from)
{
    // "/emu/games/" is entered as it stands; "/emu/games" enters /emu.
    const std::string folderPart = DirectoryPart(startupDirectory);
    if (folderPart.empty())
        return -1;
    Fd folder(::openat(from, folderPart.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder || ::faccessat(folder.get(), ".", X_OK, 0) != 0)
        return -1;
    return folder.release();
}
