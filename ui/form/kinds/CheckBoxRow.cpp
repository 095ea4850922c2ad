// Everything about check boxes, in one place.
#include "CheckBoxRow.h"

#include "FormMetrics.h"
#include "RowParts.h"
#include "TVexlor.h"

#include <QCheckBox>

namespace Form {

namespace {

class CheckBoxControl final : public ControlOf<CheckBoxSpec, QCheckBox> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &hooks) override
    {
        CommitOnUserChange(widget_, &QCheckBox::clicked, hooks,
                           [this](TVexlor &record) { (record.*spec_.set)(widget_->isChecked() ? 1 : 0); });
    }
    void Refresh(const TVexlor &record) override { widget_->setChecked(record.*spec_.value != 0); }
};

class CheckBoxRow final : public RowOf<CheckBoxSpec> {
public:
    using RowOf::RowOf;

    QSize Need(int, const FormMetrics &metrics) const override
    {
        return metrics.CheckBoxSize(QString::fromLatin1(spec_.caption));
    }
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &) const override
    {
        auto *box = Named(new QCheckBox(QString::fromLatin1(spec_.caption)), spec_.name);
        return std::make_unique<CheckBoxControl>(spec_, box, box);
    }
};

} // namespace

std::shared_ptr<const ControlRow> CheckBoxField(CheckBoxSpec spec)
{
    return std::make_shared<CheckBoxRow>(spec);
}

} // namespace Form
