// A framed, captioned group of radio buttons in one column, read as an item index.
// The group is one Tab stop, at its checked item, and its title's access key leads
// there; the arrow keys move the check, as a click does.
#pragma once

#include "ui/widgets/TitledBox.h"

#include <QStringList>

class QRadioButton;
class RadioButtonSet;

class RadioGroup : public TitledBox {
    Q_OBJECT

public:
    // padding: the room between the frame and the items.
    RadioGroup(const QString &caption, const QStringList &items, const QMargins &padding, QWidget *parent = nullptr);

    // The gap between two items.
    static constexpr int ItemSpacing = 2;

    // The selected item, 0 for the first; -1 when none is selected.
    int ItemIndex() const;
    // Selects an item without raising Clicked; -1 selects none.
    void SetItemIndex(int index);
    QRadioButton *Item(int index) const;
    int Count() const;

signals:
    // The user selected an item.
    void Clicked();

private:
    RadioButtonSet *buttons_;
};
