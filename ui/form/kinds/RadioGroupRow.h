// A radio group: a framed, captioned column of radio buttons, bound to a number
// setting: the index of the selected item.
#pragma once

#include "ui/form/ControlRow.h"

#include <cstdint>
#include <memory>
#include <vector>

class TVexlor;

namespace Form {

struct RadioGroupRow {
    const char *name;
    const char *caption;
    std::vector<const char *> items;
    int32_t TVexlor::*value;
};

std::shared_ptr<const ControlRow> RadioGroupField(RadioGroupRow row);

} // namespace Form
