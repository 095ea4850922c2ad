// A number: an edit with an up-down spinner, in a framed row unless it sits in a
// group box, bound to a number setting.
#pragma once

#include "ui/form/ControlRow.h"

#include <cstdint>
#include <memory>

class TVexlor;

namespace Form {

struct NumberRow {
    struct Names {
        const char *panel; // nullptr: no framed row
        const char *edit;
        const char *upDown;
    };
    // The spinner's range and step, and what the edit shows before start-up.
    struct Spinner {
        int min;
        int max;
        int increment;
        int start;
    };

    Names names;
    const char *caption;
    Spinner spinner;
    void (TVexlor::*set)(int32_t);
    int32_t TVexlor::*value;
};

std::shared_ptr<const ControlRow> NumberField(NumberRow row);

} // namespace Form
