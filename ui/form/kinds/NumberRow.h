// A number: an edit with an up-down spinner, in a framed row unless it sits in a
// group box, bound to a number setting.
#pragma once

#include "ui/form/ControlRow.h"

#include <cstdint>
#include <memory>
#include <optional>

class TVexlor;

namespace Form {

struct NumberRow {
    struct Names {
        const char *panel; // nullptr: no framed row
        const char *edit;
        const char *upDown;
    };
    struct Range {
        int min;
        int max;
    };

    Names names;
    const char *caption;
    int32_t TVexlor::*value;
    // How far a click of the spinner goes. The spinner stops at the setting's
    // range, or at a range of the window's own where its rule differs, and starts
    // where the setting's row says.
    int increment;
    std::optional<Range> spinnerRange = std::nullopt;
};

std::shared_ptr<const ControlRow> NumberField(NumberRow row);

} // namespace Form
