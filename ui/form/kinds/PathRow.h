// A path: a framed row of caption, edit and "Browse..." button, bound to a text
// setting. A file can also be dropped onto the row.
#pragma once

#include "ui/form/ControlRow.h"
#include "launch/PathCheck.h"

#include <memory>
#include <string>

class TVexlor;

namespace Form {

struct PathRow {
    struct Names {
        const char *panel;
        const char *edit;
        const char *button;
    };
    // The Browse dialog's own file type, none where name is empty, and the
    // extension added to a typed name without one. Programs are of the type too:
    // here a program has no extension.
    struct FileType {
        const char *name;
        const char *pattern;
        const char *defaultExtension;
        bool programs = false;
    };

    Names names;
    const char *caption;
    std::string TVexlor::*value;
    // What the path is for, which decides when it cannot serve and what Browse picks.
    PathRole role;
    FileType type;
};

std::shared_ptr<const ControlRow> PathField(PathRow row);

} // namespace Form
