// One of the radio buttons that share a number setting, standing for one value of
// it; a heading, where given, stands above it.
#pragma once

#include "ui/form/ControlRow.h"

#include <cstdint>
#include <memory>

class TVexlor;

namespace Form {

struct RadioButtonRow {
    const char *heading; // nullptr: none
    const char *name;
    const char *caption;
    int32_t valueWhenChecked;
    int32_t TVexlor::*value;
};

std::shared_ptr<const ControlRow> RadioButtonField(RadioButtonRow row);

} // namespace Form
