// A memo of typed text with its caption above it, bound to a text setting whose
// lines are separated by CR LF.
#pragma once

#include "ui/form/ControlRow.h"

#include <memory>
#include <string>

class TVexlor;

namespace Form {

struct MemoRow {
    const char *caption;
    const char *name;
    std::string TVexlor::*value;
};

std::shared_ptr<const ControlRow> MemoField(MemoRow row);

} // namespace Form
