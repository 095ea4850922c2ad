// Everything about memos of typed text, in one place.
#include "MemoRow.h"

#include "ByteMemo.h"
#include "FocusOut.h"
#include "FormMetrics.h"
#include "MemoFont.h"
#include "RowParts.h"
#include "TVexlor.h"

namespace Form {

namespace {

class MemoControl final : public BoundControl {
public:
    MemoControl(const MemoSpec &spec, ByteMemo *memo)
        : BoundControl(CaptionedMemo(QString::fromLatin1(spec.caption), memo)), spec_(spec), memo_(memo)
    {
    }

    void Wire(const FormHooks &hooks) override
    {
        OnFocusOut(memo_, [this, change = hooks.change] {
            change([this](TVexlor &record) { CommitText(record); });
        });
    }

    void Refresh(const TVexlor &record) override { memo_->SetBytes(record.*spec_.value); }
    void CommitText(TVexlor &record) override { (record.*spec_.set)(memo_->Bytes()); }
    void AddToFocusOrder(std::vector<QWidget *> &order) const override { order.push_back(memo_); }

private:
    const MemoSpec &spec_;
    ByteMemo *memo_;
};

class MemoRow final : public ControlRow {
public:
    explicit MemoRow(MemoSpec spec) : spec_(spec) {}

    bool GrowsWide() const override { return true; }
    bool GrowsTall() const override { return true; }
    QSize Need(int, const FormMetrics &metrics) const override
    {
        return CaptionedMemoNeed(QString::fromLatin1(spec_.caption), metrics);
    }

    // Long lines wrap at the memo's width; the vertical scroll bar is always there.
    std::unique_ptr<BoundControl> Build(int, const FormMetrics &metrics) const override
    {
        auto *memo = Named(new ByteMemo, spec_.name);
        SetUpMemo(memo, false, QPlainTextEdit::WidgetWidth);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setMinimumHeight(MemoLeastHeight(metrics));
        UseMemoFont(memo, metrics.Font());
        return std::make_unique<MemoControl>(spec_, memo);
    }

private:
    const MemoSpec spec_;
};

} // namespace

std::shared_ptr<const ControlRow> MemoField(MemoSpec spec)
{
    return std::make_shared<MemoRow>(spec);
}

} // namespace Form
