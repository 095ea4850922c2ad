// The form as tables: its pages, its group boxes, and every control, a row each,
// page by page in tab order. A row names the control, its caption, where it sits
// and, for a bound control, the setter that stores its value and the setting it
// shows. The same rows build the pages, size them, wire, commit and refresh the
// controls, and give the tab order.
#pragma once

#include "ui/form/ControlRow.h"
#include "ui/form/FormTypes.h"

#include <memory>
#include <vector>

namespace Form {

struct PageRow {
    Page page;
    const char *name;
    const char *caption;
    // What holds the page's controls.
    Box box;
    // A page that shows what the record makes of the settings is refreshed from it
    // each time it is shown.
    bool refreshedWhenShown = false;
};

struct GroupBoxRow {
    Box box;
    const char *name;
    const char *caption;
    Place place;
};

struct Binding {
    Place place;
    std::shared_ptr<const ControlRow> control;
};

extern const std::vector<PageRow> Pages;
extern const std::vector<GroupBoxRow> GroupBoxes;
extern const std::vector<Binding> Bindings;

const PageRow &PageOf(Page page);
// The page that a box is on, or that it is.
Page PageOfBox(Box box);

} // namespace Form
