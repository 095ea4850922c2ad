// Everything about number fields, in one place.
#include "NumberRow.h"

#include "EditNumber.h"
#include "FocusOut.h"
#include "FormMetrics.h"
#include "RowParts.h"
#include "TVexlor.h"
#include "UpDownSpinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace Form {

namespace {

class NumberControl final : public ControlOf<NumberSpec, QLineEdit> {
public:
    NumberControl(const NumberSpec &spec, int captionWidth, const FormMetrics &metrics)
        : ControlOf(spec, Named(new QLineEdit, spec.names.edit), RowHolder(spec.names.panel))
    {
        widget_->setFixedSize(metrics.NumberEditWidth(), metrics.RowHeight());
        const NumberSpec::Spinner &range = spec.spinner;
        auto *spinner = Named(new UpDownSpinner(widget_, range.min, range.max, range.increment, range.start),
                              spec.names.upDown);
        spinner->setFixedHeight(metrics.RowHeight());
        spinner->SetFieldName(QString::fromLatin1(spec.caption).remove(QLatin1Char(':')));
        QHBoxLayout *layout = FieldRowLayout(Holder(), spec.names.panel != nullptr, QString::fromLatin1(spec.caption),
                                             captionWidth, widget_);
        auto *field = new QHBoxLayout;
        field->setSpacing(0);
        field->addWidget(widget_);
        field->addWidget(spinner);
        layout->addLayout(field);
        layout->addStretch();
    }

    void Wire(const FormHooks &hooks) override
    {
        OnFocusOut(widget_, [this, change = hooks.change] { change([this](TVexlor &record) { CommitText(record); }); });
    }

    void Refresh(const TVexlor &record) override { Show(record.*spec_.value); }

    // The number read from the text, stored clamped and shown as stored.
    void CommitText(TVexlor &record) override
    {
        (record.*spec_.set)(ReadEditNumber(widget_->text()));
        Show(record.*spec_.value);
    }

private:
    void Show(int32_t value)
    {
        const QString text = QString::number(value);
        if (widget_->text() != text)
            widget_->setText(text);
    }
};

class NumberRow final : public RowOf<NumberSpec> {
public:
    using RowOf::RowOf;

    QString LeftCaption() const override { return QString::fromLatin1(spec_.caption); }
    QSize Need(int captionWidth, const FormMetrics &metrics) const override
    {
        return FieldRowNeed(spec_.names.panel != nullptr, captionWidth, metrics.NumberEditWidth() + UpDownSpinner::Width,
                            metrics);
    }
    std::unique_ptr<BoundControl> Build(int captionWidth, const FormMetrics &metrics) const override
    {
        return std::make_unique<NumberControl>(spec_, captionWidth, metrics);
    }
};

} // namespace

std::shared_ptr<const ControlRow> NumberField(NumberSpec spec)
{
    return std::make_shared<NumberRow>(spec);
}

} // namespace Form
