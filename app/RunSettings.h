// Which settings file a run uses, and the list that --list-setups prints.
#pragma once

#include "app/CommandLine.h"
#include "settings/Setups.h"

#include <string>

struct RunSettings {
    SettingsFile file;
    // Why there is none: --setup named no set-up there is.
    std::string failure;
    // The set-up last chosen in the window, not named on the command line: its
    // file has not been looked at, and may have gone. "" for any other file.
    std::string chosenSetup;
};

// The file --settings names; else that of the set-up --setup names; else that of
// the set-up last chosen in the window, which is the Default file unless another
// was chosen.
RunSettings ChooseRunSettings(const CommandLine &line, const Setups &setups);

// A set-up last chosen whose file has gone since: the Default file instead, with
// a note for standard error in note. Any other failure to read it is the load's
// to report. Looks at the set-up's folder.
RunSettings DefaultWhereChosenHasGone(const RunSettings &run, const Setups &setups, std::string &note);

// "Default" and then each set-up, one a line; "" when it printed them all, else
// what went wrong.
std::string PrintSetups(const Setups &setups);
