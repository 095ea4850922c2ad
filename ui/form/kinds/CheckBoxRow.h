// A check box, bound to a flag setting: checked stands for 1.
#pragma once

#include "ui/form/ControlRow.h"

#include <cstdint>
#include <memory>

class TVexlor;

namespace Form {

struct CheckBoxRow {
    const char *name;
    const char *caption;
    int32_t TVexlor::*value;
};

std::shared_ptr<const ControlRow> CheckBoxField(CheckBoxRow row);

} // namespace Form
