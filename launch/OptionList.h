// The emulator's option list: one option per line, built from the settings record.
#pragma once

#include <string>

class TVexlor;

// The emulator's options, one a line in the order the emulator reads them, which
// is the order of the settings table; lines are joined by CR LF. The user's
// options follow unchanged after everything generated.
std::string BuildOptionList(const TVexlor &record);
