// The option list that the emulator will be given, built from the record and shown
// in a read-only memo with its caption above it.
#pragma once

#include "ui/form/ControlRow.h"

#include <memory>

namespace Form {

struct OptionListRow {
    const char *caption;
    const char *name;
};

std::shared_ptr<const ControlRow> OptionList(OptionListRow row);

} // namespace Form
