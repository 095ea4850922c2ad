// What the window does to users' paths.
#include "BackgroundWork.h"

#include "ReadMeText.h"
#include "TVexlor.h"

#include <unistd.h>

PathWork SystemPathWork()
{
    return {
        [](const std::string &folder) { return ::chdir(folder.c_str()) == 0; },
        [](const std::string &path) { return LoadReadMeText(path); },
        [](TVexlor &record) { return record.Launch(); },
    };
}
