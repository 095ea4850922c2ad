// A drop-down list that the user picks from, with its caption in a framed row
// where it has one, bound to a number setting through a mapping of its items.
#pragma once

#include "ui/form/ControlRow.h"

#include <cstdint>
#include <memory>
#include <vector>

class TVexlor;

namespace Form {

struct ComboBoxRow {
    struct Names {
        const char *panel; // nullptr: no framed row
        const char *box;
    };

    Names names;
    const char *caption; // nullptr: none
    std::vector<const char *> items;
    int32_t TVexlor::*value;
    int32_t (*toSetting)(int index); // -1 when nothing is selected
    int (*toIndex)(int32_t value);   // -1 selects nothing
};

std::shared_ptr<const ControlRow> ComboBoxField(ComboBoxRow row);

} // namespace Form
