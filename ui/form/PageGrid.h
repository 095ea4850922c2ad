// How the controls of a page are arranged, worked out from the table: in what (the
// page or a group box), in which column, at which row. The same arrangement builds
// a page and tells, before any widget of it exists, how much room the page needs.
#pragma once

#include "ui/form/Bindings.h"

#include <QSize>

#include <map>
#include <memory>

class QWidget;

namespace Form {

class BoundControl;
class FormMetrics;

// The room a page needs at the metrics' font.
QSize PageNeed(Page page, const FormMetrics &metrics);

// Builds the controls of a page into its sheet, each with its row.
std::map<const Binding *, std::unique_ptr<BoundControl>> BuildPageGrid(Page page, QWidget *sheet,
                                                                       const FormMetrics &metrics);

} // namespace Form
