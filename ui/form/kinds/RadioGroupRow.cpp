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

QStringList Items(const RadioGroupSpec &spec)
{
    QStringList items;
    for (const char *item : spec.items)
        items << QString::fromLatin1(item);
    return items;
}

class RadioGroupControl final : public BoundControl {
public:
    explicit RadioGroupControl(const RadioGroupSpec &spec)
        : BoundControl(Named(new RadioGroup(QString::fromLatin1(spec.caption), Items(spec), Grid::GroupPadding),
                             spec.name)),
          spec_(spec), group_(static_cast<RadioGroup *>(Holder()))
    {
    }

    void Wire(const FormHooks &hooks) override
    {
        QObject::connect(group_, &RadioGroup::Clicked, group_, [this, change = hooks.change] {
            change([this](TVexlor &record) { (record.*spec_.set)(group_->ItemIndex()); });
        });
    }

    void Refresh(const TVexlor &record) override { group_->SetItemIndex(record.*spec_.value); }
    void AddToFocusOrder(std::vector<QWidget *> &order) const override
    {
        for (int i = 0; i < group_->Count(); ++i)
            order.push_back(group_->Item(i));
    }

private:
    const RadioGroupSpec &spec_;
    RadioGroup *group_;
};

class RadioGroupRow final : public ControlRow {
public:
    explicit RadioGroupRow(RadioGroupSpec spec) : spec_(std::move(spec)) {}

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
        return std::make_unique<RadioGroupControl>(spec_);
    }

private:
    const RadioGroupSpec spec_;
};

} // namespace

std::shared_ptr<const ControlRow> RadioGroupField(RadioGroupSpec spec)
{
    return std::make_shared<RadioGroupRow>(std::move(spec));
}

} // namespace Form
