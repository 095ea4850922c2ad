// Everything about number fields, in one place.
#include "ui/form/kinds/NumberRow.h"

#include "ui/text/AccessKey.h"
#include "ui/text/EditNumber.h"
#include "ui/form/FocusOut.h"
#include "ui/form/FormMetrics.h"
#include "ui/form/RowParts.h"
#include "settings/SettingsTable.h"
#include "ui/widgets/UpDownSpinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace Form {

namespace {

// Builds its whole row in the constructor: a fixed-size edit, an up-down spinner beside it, and
// the caption in a framed row or a plain one. Typed text is read, stored and shown back only when
// focus leaves the edit.
class NumberControl final : public ControlOf<NumberRow, QLineEdit> {
public:
    NumberControl(const NumberRow &row, int captionWidth, const FormMetrics &metrics)
        : ControlOf(row, Named(new QLineEdit, row.names.edit), RowHolder(row.names.panel))
    {
        widget_->setFixedSize(metrics.NumberEditWidth(), metrics.RowHeight());
        const Setting &setting = SettingOf(row.value);
        // The window's own range wins where the row gives one; otherwise the setting's low and
        // high from the settings table, so a setting of 0 to 100 gives a spinner from 0 to 100.
        const NumberRow::Range range = row.spinnerRange.value_or(NumberRow::Range{setting.low, setting.high});
        auto *spinner = Named(new UpDownSpinner(widget_, range.min, range.max, row.increment, setting.spinnerStart),
                              row.names.upDown);
        spinner->setFixedHeight(metrics.RowHeight());
        // The spinner is named after the caption as shown, with every colon removed.
        spinner->SetFieldName(ShownCaption(QString::fromLatin1(row.caption)).remove(QLatin1Char(':')));
        QHBoxLayout *layout = FieldRowLayout(Holder(), row.names.panel != nullptr, QString::fromLatin1(row.caption),
                                             captionWidth, widget_);
        // No spacing, so the spinner's arrows sit against the edit as one field.
        auto *field = new QHBoxLayout;
        field->setSpacing(0);
        field->addWidget(widget_);
        field->addWidget(spinner);
        layout->addLayout(field);
        // The trailing stretch keeps the fixed-width field at the start of the row instead of
        // spreading it out.
        layout->addStretch();
    }

    void Wire(const FormHooks &hooks) override
    {
        // The same focus-out commit as the memo's, through a captured copy of hooks.change.
        OnFocusOut(widget_, [this, change = hooks.change] { change([this](TVexlor &record) { CommitText(record); }); });
    }

    void Refresh(const TVexlor &record) override { Show(record.*row_.value); }

    // The number read from the text, stored clamped and shown as stored.
    void CommitText(TVexlor &record) override
    {
        // Showing the value read back from the record, not the parsed number, puts in the edit
        // exactly what Set kept.
        record.Set(row_.value, ReadEditNumber(widget_->text()));
        Show(record.*row_.value);
    }

private:
    void Show(int32_t value)
    {
        const QString text = QString::number(value);
        // Setting only a changed text leaves the cursor and undo history alone when the edit
        // already shows the value.
        if (widget_->text() != text)
            widget_->setText(text);
    }
};

class NumberKind final : public RowOf<NumberRow> {
public:
    using RowOf::RowOf;

    QString LeftCaption() const override { return QString::fromLatin1(row_.caption); }
    QSize Need(int captionWidth, const FormMetrics &metrics) const override
    {
        // The field's width is the edit plus the spinner's arrows at the window's font, placed in
        // a row with the caption column and any frame.
        return FieldRowNeed(row_.names.panel != nullptr, captionWidth,
                            metrics.NumberEditWidth() + UpDownSpinner::ArrowWidth(metrics.Font()), metrics);
    }
    std::unique_ptr<BoundControl> Build(int captionWidth, const FormMetrics &metrics) const override
    {
        // All the building happens in NumberControl's constructor.
        return std::make_unique<NumberControl>(row_, captionWidth, metrics);
    }
};

} // namespace

std::shared_ptr<const ControlRow> NumberField(NumberRow row)
{
    return std::make_shared<NumberKind>(row);
}

} // namespace Form
