// Everything about check boxes, in one place.
#include "ui/form/kinds/CheckBoxRow.h"

#include "ui/form/FormMetrics.h"
#include "ui/form/RowParts.h"
#include "settings/TVexlor.h"

#include <QCheckBox>

namespace Form {

namespace {

class CheckBoxControl final : public ControlOf<CheckBoxRow, QCheckBox> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &hooks) override
    {
        // Commits on clicked, which Qt raises for a user's click but not for the setChecked in
        // Refresh, so showing a record never writes it back.
        CommitOnUserChange(widget_, &QCheckBox::clicked, hooks,
                           [this](TVexlor &record) { record.Set(row_.value, widget_->isChecked() ? 1 : 0); });
    }
    // Any non-zero value, for example 2, shows as checked, and the next click stores only 0 or 1.
    void Refresh(const TVexlor &record) override { widget_->setChecked(record.*row_.value != 0); }
};

class CheckBoxKind final : public RowOf<CheckBoxRow> {
public:
    using RowOf::RowOf;

    QSize Need(int, const FormMetrics &metrics) const override
    {
        // The caption is drawn beside the box, not in the form's caption column, so the caption
        // width passed in plays no part.
        return metrics.CheckBoxSize(QString::fromLatin1(row_.caption));
    }
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &) const override
    {
        auto *box = Named(new QCheckBox(QString::fromLatin1(row_.caption)), row_.name);
        // The check box is both the bound widget and the holder that the form places.
        return std::make_unique<CheckBoxControl>(row_, box, box);
    }
};

} // namespace

std::shared_ptr<const ControlRow> CheckBoxField(CheckBoxRow row)
{
    return std::make_shared<CheckBoxKind>(row);
}

} // namespace Form
