// Everything about memos of typed text, in one place.
#include "MemoRow.h"

#include "ByteMemo.h"
#include "FocusOut.h"
#include "FormMetrics.h"
#include "RowParts.h"
#include "TVexlor.h"

namespace Form {

namespace {

class MemoControl final : public ControlOf<MemoSpec, ByteMemo> {
public:
    using ControlOf::ControlOf;

    void Wire(const FormHooks &hooks) override
    {
        OnFocusOut(widget_, [this, change = hooks.change] { change([this](TVexlor &record) { CommitText(record); }); });
    }
    void Refresh(const TVexlor &record) override { widget_->SetBytes(record.*spec_.value); }
    void CommitText(TVexlor &record) override { (record.*spec_.set)(widget_->Bytes()); }
};

class MemoRow final : public CaptionedMemoRowOf<MemoSpec> {
public:
    using CaptionedMemoRowOf::CaptionedMemoRowOf;

    // Long lines wrap at the memo's width; the vertical scroll bar is always there.
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &metrics) const override
    {
        auto *memo = Named(new ByteMemo, spec_.name);
        SetUpMemo(memo, false, QPlainTextEdit::WidgetWidth, metrics);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return std::make_unique<MemoControl>(spec_, memo, CaptionedMemo(QString::fromLatin1(spec_.caption), memo));
    }
};

} // namespace

std::shared_ptr<const ControlRow> MemoField(MemoSpec spec)
{
    return std::make_shared<MemoRow>(spec);
}

} // namespace Form
