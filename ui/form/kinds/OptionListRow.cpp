// Everything about the shown option list, in one place.
#include "OptionListRow.h"

#include "ByteText.h"
#include "FormMetrics.h"
#include "MemoFont.h"
#include "RowParts.h"
#include "TVexlor.h"

#include <QPlainTextEdit>

namespace Form {

namespace {

class OptionListControl final : public BoundControl {
public:
    OptionListControl(const OptionListSpec &spec, QPlainTextEdit *memo)
        : BoundControl(CaptionedMemo(QString::fromLatin1(spec.caption), memo)), memo_(memo)
    {
    }

    void Wire(const FormHooks &) override {}

    // One option a line, whatever ends the list's lines.
    void Refresh(const TVexlor &record) override
    {
        std::string list;
        record.BuildOptionList(list);
        memo_->setPlainText(
            FromBytes(list).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    }

    void AddToFocusOrder(std::vector<QWidget *> &order) const override { order.push_back(memo_); }

private:
    QPlainTextEdit *memo_;
};

class OptionListRow final : public ControlRow {
public:
    explicit OptionListRow(OptionListSpec spec) : spec_(spec) {}

    bool GrowsWide() const override { return true; }
    bool GrowsTall() const override { return true; }
    QSize Need(int, const FormMetrics &metrics) const override
    {
        return CaptionedMemoNeed(QString::fromLatin1(spec_.caption), metrics);
    }

    std::unique_ptr<BoundControl> Build(int, const FormMetrics &metrics) const override
    {
        auto *memo = SetUpMemo(Named(new QPlainTextEdit, spec_.name), true, QPlainTextEdit::NoWrap);
        memo->setMinimumHeight(MemoLeastHeight(metrics));
        UseMemoFont(memo, metrics.Font());
        return std::make_unique<OptionListControl>(spec_, memo);
    }

private:
    const OptionListSpec spec_;
};

} // namespace

std::shared_ptr<const ControlRow> OptionList(OptionListSpec spec)
{
    return std::make_shared<OptionListRow>(spec);
}

} // namespace Form
