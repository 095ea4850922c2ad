// Radio buttons that exclude one another and are one Tab stop together.
#include "ui/widgets/RadioButtonSet.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>

RadioButtonSet::RadioButtonSet(QObject *parent) : QButtonGroup(parent)
{
    connect(this, &QButtonGroup::buttonToggled, this, &RadioButtonSet::PlaceTabStop);
}

RadioButtonSet *RadioButtonSet::Of(QWidget *box)
{
    auto *set = box->findChild<RadioButtonSet *>(QString(), Qt::FindDirectChildrenOnly);
    // One set per box, found among its direct children, so repeated calls for a box share it.
    return set ? set : new RadioButtonSet(box);
}

void RadioButtonSet::Add(QAbstractButton *button, int id)
{
    addButton(button, id);
    button->installEventFilter(this);
    PlaceTabStop();
}

QAbstractButton *RadioButtonSet::TabStop() const
{
    if (QAbstractButton *checked = checkedButton())
        return checked;
    // With nothing checked, the first button added takes the stop; an empty set gives null.
    return buttons().isEmpty() ? nullptr : buttons().first();
}

void RadioButtonSet::PlaceTabStop()
{
    QAbstractButton *stop = TabStop();
    // Only the Tab flag changes; click focus and the rest of each button's policy stay as they
    // were.
    for (QAbstractButton *button : buttons())
        button->setFocusPolicy(button == stop ? Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus)
                                              : Qt::FocusPolicy(button->focusPolicy() & ~Qt::TabFocus));
    emit tabStopPlaced(stop);
}

bool RadioButtonSet::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving any button places the stop again, on the checked button or, with none checked, the
    // first.
    if (event->type() == QEvent::FocusOut)
        PlaceTabStop();
    return QButtonGroup::eventFilter(watched, event);
}
