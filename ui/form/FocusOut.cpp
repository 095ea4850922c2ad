// Typed text is committed when the user leaves its control.
#include "ui/form/FocusOut.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace Form {

namespace {

// Holds the callback for a single widget and calls it on each focus-out that is not caused by a
// popup.
class FocusOutWatch : public QObject {
public:
    // Parented to the widget, the watch is deleted along with it, so the callback never outlives
    // the widget it watches.
    FocusOutWatch(QWidget *widget, std::function<void()> left) : QObject(widget), left_(std::move(left))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            left_();
        // Returning false still lets the widget handle the focus-out itself.
        return false;
    }

private:
    std::function<void()> left_;
};

} // namespace

void OnFocusOut(QWidget *widget, std::function<void()> left)
{
    new FocusOutWatch(widget, std::move(left));
}

} // namespace Form
