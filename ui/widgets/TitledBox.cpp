// A framed group of controls whose title may carry an access key.
#include "ui/widgets/TitledBox.h"

#include "ui/text/AccessKey.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

TitledBox::TitledBox(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

QSize TitledBox::minimumSizeHint() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    const QSize title(metrics.horizontalAdvance(ShownCaption(this->title())) + metrics.horizontalAdvance(u' '),
                      metrics.height());
    return style()->sizeFromContents(QStyle::CT_GroupBox, &option, title, this).expandedTo(QWidget::minimumSizeHint());
}

// The window's focus chain starts at the window, and the widgets of a group
// follow one another in it.
QWidget *TitledBox::FirstTabStop() const
{
    QWidget *start = window();
    for (QWidget *widget = start->nextInFocusChain(); widget && widget != start; widget = widget->nextInFocusChain())
        if (isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
            && widget->isVisibleTo(this))
            return widget;
    return nullptr;
}

// Qt's group box goes back to the control that last had the focus in it: the key
// of a title that names a control, as "Expansion module emulation:" names its
// list, must always lead to that control.
bool TitledBox::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        if (QWidget *first = FirstTabStop()) {
            first->setFocus(Qt::ShortcutFocusReason);
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return true;
    }
    return QGroupBox::event(event);
}
