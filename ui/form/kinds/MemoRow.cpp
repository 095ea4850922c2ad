// Everything about memos of typed text, in one place.
#include "ui/form/kinds/MemoRow.h"

#include "ui/widgets/ByteMemo.h"
#include "ui/form/FocusOut.h"
#include "ui/form/FormMetrics.h"
#include "ui/form/RowParts.h"
#include "settings/TVexlor.h"

namespace Form {

namespace {

// Binds a text setting to the memo as bytes, and writes it back only when focus leaves, not on
// each keystroke.
class MemoControl final : public ControlOf<MemoRow, ByteMemo> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &hooks) override
    {
        // A copy of hooks.change is captured, so the handler does not rely on the hooks passed to
        // Wire outliving it.
        OnFocusOut(widget_, [this, change = hooks.change] { change([this](TVexlor &record) { CommitText(record); }); });
    }
    void Refresh(const TVexlor &record) override { widget_->SetBytes(record.*row_.value); }
    // The same write as on focus out, also callable through BoundControl to commit text still in
    // the memo.
    void CommitText(TVexlor &record) override { record.Set(row_.value, widget_->Bytes()); }
};

class MemoKind final : public CaptionedMemoRowOf<MemoRow> {
public:
    using CaptionedMemoRowOf::CaptionedMemoRowOf;

    // Long lines wrap at the memo's width; the vertical scroll bar is always there.
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &metrics) const override
    {
        auto *memo = Named(new ByteMemo, row_.name);
        // false keeps the memo editable, where the option list passes true for its read-only one.
        SetUpMemo(memo, false, QPlainTextEdit::WidgetWidth, metrics);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The memo is what is bound; the captioned holder, with its caption above, is what the
        // form places.
        return std::make_unique<MemoControl>(row_, memo, CaptionedMemo(QString::fromLatin1(row_.caption), memo));
    }
};

} // namespace

std::shared_ptr<const ControlRow> MemoField(MemoRow row)
{
    return std::make_shared<MemoKind>(row);
}

} // namespace Form
