// Everything about radio groups, in one place.
#include "ui/form/kinds/RadioGroupRow.h"

#include "ui/form/FormGrid.h"
#include "ui/form/FormMetrics.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/form/RowParts.h"
#include "settings/TVexlor.h"

#include <QRadioButton>

namespace Form {

namespace {

// The setting holds the chosen item's index as it is, with no mapping as in the drop-down list.
class RadioGroupControl final : public ControlOf<RadioGroupRow, RadioGroup> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &hooks) override
    {
        // The index of the clicked item is stored as the value.
        CommitOnUserChange(widget_, &RadioGroup::Clicked, hooks,
                           [this](TVexlor &record) { record.Set(row_.value, widget_->ItemIndex()); });
    }
    // The stored value is handed to the group as the index of the item to check.
    void Refresh(const TVexlor &record) override { widget_->SetItemIndex(record.*row_.value); }
    void AddToFocusOrder(std::vector<QWidget *> &order) const override
    {
        // Each item button is a focus stop of its own, in item order.
        for (int i = 0; i < widget_->Count(); ++i)
            order.push_back(widget_->Item(i));
    }
};

class RadioGroupKind final : public RowOf<RadioGroupRow> {
public:
    using RowOf::RowOf;

    // The items one above the other, in a frame with the caption as its title.
    QSize Need(int, const FormMetrics &metrics) const override
    {
        // Width is that of the widest button; height is the buttons' heights added together.
        QSize items(0, 0);
        for (const char *item : row_.items) {
            const QSize button = metrics.RadioButtonSize(QString::fromLatin1(item));
            items = {std::max(items.width(), button.width()), items.height() + button.height()};
        }
        // The spacing goes only between neighbours, so three items 20 high give 60 plus two
        // ItemSpacings.
        items.rheight() += RadioGroup::ItemSpacing * (int(row_.items.size()) - 1);
        // The frame and its caption title are added around the items' size.
        return metrics.GroupBoxSize(items, QString::fromLatin1(row_.caption));
    }
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &) const override
    {
        QStringList items;
        for (const char *item : row_.items)
            items << QString::fromLatin1(item);
        // The group gets the grid's group padding and is both the bound widget and the holder that
        // the form places.
        auto *group = Named(new RadioGroup(QString::fromLatin1(row_.caption), items, Grid::GroupPadding), row_.name);
        return std::make_unique<RadioGroupControl>(row_, group, group);
    }
};

} // namespace

std::shared_ptr<const ControlRow> RadioGroupField(RadioGroupRow row)
{
    return std::make_shared<RadioGroupKind>(std::move(row));
}

} // namespace Form
