// Everything about the shown option list, in one place.
#include "ui/form/kinds/OptionListRow.h"

#include "ui/text/ByteText.h"
#include "ui/form/FormMetrics.h"
#include "ui/form/RowParts.h"
#include "launch/OptionList.h"

#include <QPlainTextEdit>

namespace Form {

namespace {

// Shows a list built from the record and never writes to it, so Wire connects nothing.
class OptionListControl final : public ControlOf<OptionListRow, QPlainTextEdit> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &) override {}

    // One option a line, whatever ends the list's lines.
    void Refresh(const TVexlor &record) override
    {
        // The list is rebuilt from the whole record on every Refresh. CR LF is replaced first so
        // that it becomes one break, not two; lone CRs follow, so "a\r\nb\rc" shows as the lines
        // a, b and c.
        widget_->setPlainText(
            FromBytes(BuildOptionList(record)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    }
};

class OptionListKind final : public CaptionedMemoRowOf<OptionListRow> {
public:
    using CaptionedMemoRowOf::CaptionedMemoRowOf;
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &metrics) const override
    {
        // true makes the memo read-only, and NoWrap keeps each option on one line.
        auto *memo = SetUpMemo(Named(new QPlainTextEdit, row_.name), true, QPlainTextEdit::NoWrap, metrics);
        return std::make_unique<OptionListControl>(row_, memo, CaptionedMemo(QString::fromLatin1(row_.caption), memo));
    }
};

} // namespace

std::shared_ptr<const ControlRow> OptionList(OptionListRow row)
{
    return std::make_shared<OptionListKind>(row);
}

} // namespace Form
