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

class RadioButtonControl final : public ControlOf<RadioButtonRow, QRadioButton> {
public:
    using ControlOf::ControlOf;

    // A button stands for its value when checked and for the other when not.
    void Wire(const FormHooks &hooks) override
    {
        CommitOnUserChange(widget_, &QRadioButton::clicked, hooks, [this](TVexlor &record) {
            (record.*row_.set)(widget_->isChecked() ? row_.valueWhenChecked : 1 - row_.valueWhenChecked);
        });
    }
    void Refresh(const TVexlor &record) override { widget_->setChecked(record.*row_.value == row_.valueWhenChecked); }
};

class RadioButtonKind final : public RowOf<RadioButtonRow> {
public:
    using RowOf::RowOf;

    QSize Need(int, const FormMetrics &metrics) const override
    {
        QSize size = metrics.RadioButtonSize(QString::fromLatin1(row_.caption));
        if (row_.heading)
            size = {std::max(size.width(), metrics.LabelWidth(QString::fromLatin1(row_.heading))),
                    size.height() + Grid::Spacing + metrics.LabelHeight()};
        return size;
    }

    std::unique_ptr<BoundControl> Build(int, const FormMetrics &) const override
    {
        auto *button = Named(new QRadioButton(QString::fromLatin1(row_.caption)), row_.name);
        if (!row_.heading)
            return std::make_unique<RadioButtonControl>(row_, button, button);
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(QMargins());
        layout->setSpacing(Grid::Spacing);
        layout->addWidget(new QLabel(QString::fromLatin1(row_.heading)));
        layout->addWidget(button);
        return std::make_unique<RadioButtonControl>(row_, button, holder);
    }
};

} // namespace

std::shared_ptr<const ControlRow> RadioButtonField(RadioButtonRow row)
{
    return std::make_shared<RadioButtonKind>(row);
}

} // namespace Form
