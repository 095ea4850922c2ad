// A framed group of radio buttons read as an item index.
#include "ui/widgets/RadioGroup.h"

#include "ui/widgets/RadioButtonSet.h"

#include <QRadioButton>
#include <QVBoxLayout>

// The group owns its RadioButtonSet, and each item's id is its position in items, so checkedId and
// button(index) translate directly between buttons and indexes: items {"A", "B", "C"} get ids 0, 1
// and 2.
RadioGroup::RadioGroup(const QString &caption, const QStringList &items, const QMargins &padding, QWidget *parent)
    : TitledBox(caption, parent), buttons_(new RadioButtonSet(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(ItemSpacing);
    layout->setAlignment(Qt::AlignTop);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        buttons_->Add(button, i);
        layout->addWidget(button);
    }
    // idClicked follows clicks, not setChecked, so SetItemIndex changes the selection without
    // raising Clicked.
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::Clicked);
}

int RadioGroup::ItemIndex() const
{
    // checkedId gives -1 while no button is checked, which is the group's index for none.
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    // Any index without a button, such as -1 or Count(), falls through to clearing every button.
    if (QAbstractButton *button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; let go of it to select none.
    buttons_->setExclusive(false);
    for (QAbstractButton *button : buttons_->buttons())
        button->setChecked(false);
    buttons_->setExclusive(true);
}

QRadioButton *RadioGroup::Item(int index) const
{
    return qobject_cast<QRadioButton *>(buttons_->button(index));
}

int RadioGroup::Count() const
{
    return int(buttons_->buttons().size());
}
