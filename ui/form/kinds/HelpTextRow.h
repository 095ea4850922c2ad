// A paragraph of explanation that reads like part of the page: no frame, the
// page's background, text colour and font, and no caret. It wraps to the width
// the page gives it, so that it never runs off the side of a small screen, and
// is as high as its wrapped lines. Bound to no setting.
#pragma once

#include "ui/form/ControlRow.h"

#include <memory>

namespace Form {

struct HelpTextRow {
    const char *name;
    const char *text;
};

std::shared_ptr<const ControlRow> HelpText(HelpTextRow row);

} // namespace Form
