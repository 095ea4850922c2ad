// Which settings file a run uses, and the list that --list-setups prints.
#pragma once

#include "app/CommandLine.h"
#include "settings/Setups.h"

#include <string>

struct RunSettings {
    SettingsFile file;
    // Why there is none: --setup named no set-up there is.
    std::string failure;
};

// The file --settings names; else that of the set-up --setup names; else that of
// the set-up last chosen in the window, which is the Default file unless another
// was chosen.
RunSettings ChooseRunSettings(const CommandLine &line, const Setups &setups);

// "Default" and then each set-up, one a line; "" when it printed them all, else
// what went wrong.
std::string PrintSetups(const Setups &setups);
