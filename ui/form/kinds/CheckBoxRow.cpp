// Everything about check boxes, in one place.
#include "CheckBoxRow.h"

#include "FormMetrics.h"
#include "RowParts.h"
#include "TVexlor.h"

#include <QCheckBox>

namespace Form {

namespace {

class CheckBoxControl final : public BoundControl {
public:
    explicit CheckBoxControl(const CheckBoxSpec &spec)
        : BoundControl(Named(new QCheckBox(QString::fromLatin1(spec.caption)), spec.name)), spec_(spec),
          box_(static_cast<QCheckBox *>(Holder()))
    {
    }

    // Only a click raises clicked: a refresh from the record commits nothing.
    void Wire(const FormHooks &hooks) override
    {
        QObject::connect(box_, &QCheckBox::clicked, box_, [this, change = hooks.change] {
            change([this](TVexlor &record) { (record.*spec_.set)(box_->isChecked() ? 1 : 0); });
        });
    }

    void Refresh(const TVexlor &record) override { box_->setChecked(record.*spec_.value != 0); }
    void AddToFocusOrder(std::vector<QWidget *> &order) const override { order.push_back(box_); }

private:
    const CheckBoxSpec &spec_;
    QCheckBox *box_;
};

class CheckBoxRow final : public ControlRow {
public:
    explicit CheckBoxRow(CheckBoxSpec spec) : spec_(spec) {}

    QSize Need(int, const FormMetrics &metrics) const override
    {
        return metrics.CheckBoxSize(QString::fromLatin1(spec_.caption));
    }
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &) const override
    {
        return std::make_unique<CheckBoxControl>(spec_);
    }

private:
    const CheckBoxSpec spec_;
};

} // namespace

std::shared_ptr<const ControlRow> CheckBoxField(CheckBoxSpec spec)
{
    return std::make_shared<CheckBoxRow>(spec);
}

} // namespace Form
