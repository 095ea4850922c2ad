// Typed text is committed when the user leaves its control.
#pragma once

#include <functional>

class QWidget;

namespace Form {

// Calls left each time the widget loses the keyboard focus. A context menu takes
// the focus only for a moment: the widget is not left.
void OnFocusOut(QWidget *widget, std::function<void()> left);

} // namespace Form
