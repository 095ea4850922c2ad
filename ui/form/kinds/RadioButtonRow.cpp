// Everything about single radio buttons, in one place.
#include "RadioButtonRow.h"

#include "FormGrid.h"
#include "FormMetrics.h"
#include "RowParts.h"
#include "TVexlor.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Form {

namespace {

class RadioButtonControl final : public ControlOf<RadioButtonSpec, QRadioButton> {
public:
    using ControlOf::ControlOf;

    // A button stands for its value when checked and for the other when not.
    void Wire(const FormHooks &hooks) override
    {
        CommitOnUserChange(widget_, &QRadioButton::clicked, hooks, [this](TVexlor &record) {
            (record.*spec_.set)(widget_->isChecked() ? spec_.valueWhenChecked : 1 - spec_.valueWhenChecked);
        });
    }
    void Refresh(const TVexlor &record) override { widget_->setChecked(record.*spec_.value == spec_.valueWhenChecked); }
};

class RadioButtonRow final : public RowOf<RadioButtonSpec> {
public:
    using RowOf::RowOf;

    QSize Need(int, const FormMetrics &metrics) const override
    {
        QSize size = metrics.RadioButtonSize(QString::fromLatin1(spec_.caption));
        if (spec_.heading)
            size = {std::max(size.width(), metrics.LabelWidth(QString::fromLatin1(spec_.heading))),
                    size.height() + Grid::Spacing + metrics.LabelHeight()};
        return size;
    }

    std::unique_ptr<BoundControl> Build(int, const FormMetrics &) const override
    {
        auto *button = Named(new QRadioButton(QString::fromLatin1(spec_.caption)), spec_.name);
        if (!spec_.heading)
            return std::make_unique<RadioButtonControl>(spec_, button, button);
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(QMargins());
        layout->setSpacing(Grid::Spacing);
        layout->addWidget(new QLabel(QString::fromLatin1(spec_.heading)));
        layout->addWidget(button);
        return std::make_unique<RadioButtonControl>(spec_, button, holder);
    }
};

} // namespace

std::shared_ptr<const ControlRow> RadioButtonField(RadioButtonSpec spec)
{
    return std::make_shared<RadioButtonRow>(spec);
}

} // namespace Form
