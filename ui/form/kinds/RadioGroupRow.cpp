// Everything about radio groups, in one place.
#include "RadioGroupRow.h"

#include "FormGrid.h"
#include "FormMetrics.h"
#include "RadioGroup.h"
#include "RowParts.h"
#include "TVexlor.h"

#include <QRadioButton>

namespace Form {

namespace {

class RadioGroupControl final : public ControlOf<RadioGroupSpec, RadioGroup> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &hooks) override
    {
        CommitOnUserChange(widget_, &RadioGroup::Clicked, hooks,
                           [this](TVexlor &record) { (record.*spec_.set)(widget_->ItemIndex()); });
    }
    void Refresh(const TVexlor &record) override { widget_->SetItemIndex(record.*spec_.value); }
    void AddToFocusOrder(std::vector<QWidget *> &order) const override
    {
        for (int i = 0; i < widget_->Count(); ++i)
            order.push_back(widget_->Item(i));
    }
};

class RadioGroupRow final : public RowOf<RadioGroupSpec> {
public:
    using RowOf::RowOf;

    // The items one above the other, in a frame with the caption as its title.
    QSize Need(int, const FormMetrics &metrics) const override
    {
        QSize items(0, 0);
        for (const char *item : spec_.items) {
            const QSize button = metrics.RadioButtonSize(QString::fromLatin1(item));
            items = {std::max(items.width(), button.width()), items.height() + button.height()};
        }
        items.rheight() += RadioGroup::ItemSpacing * (int(spec_.items.size()) - 1);
        return metrics.GroupBoxSize(items, QString::fromLatin1(spec_.caption));
    }
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &) const override
    {
        QStringList items;
        for (const char *item : spec_.items)
            items << QString::fromLatin1(item);
        auto *group = Named(new RadioGroup(QString::fromLatin1(spec_.caption), items, Grid::GroupPadding), spec_.name);
        return std::make_unique<RadioGroupControl>(spec_, group, group);
    }
};

} // namespace

std::shared_ptr<const ControlRow> RadioGroupField(RadioGroupSpec spec)
{
    return std::make_shared<RadioGroupRow>(std::move(spec));
}

} // namespace Form
