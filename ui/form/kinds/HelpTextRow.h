// Lines of explanation that read like part of the page: no frame, the page's
// background, text colour and font, each line as it is, and no caret. Bound to no
// setting.
#pragma once

#include "ui/form/ControlRow.h"

#include <memory>
#include <vector>

namespace Form {

struct HelpTextRow {
    const char *name;
    std::vector<const char *> lines;
};

std::shared_ptr<const ControlRow> HelpText(HelpTextRow row);

} // namespace Form
