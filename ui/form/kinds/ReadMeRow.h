// One read-me of the Read Me page: its caption and a "Full Window" button above a
// read-only memo. What it shows is the window's to give.
#pragma once

#include "ui/form/ControlRow.h"

#include <memory>

namespace Form {

struct ReadMeRow {
    const char *caption;
    const char *buttonName;
    const char *memoName;
    ReadMe which;
};

std::shared_ptr<const ControlRow> ReadMeView(ReadMeRow row);

} // namespace Form
