// Everything about the read-mes of the Read Me page, in one place.
#include "ui/form/kinds/ReadMeRow.h"

#include "ui/icons/BundledIcon.h"
#include "ui/form/FormGrid.h"
#include "ui/form/FormMetrics.h"
#include "ui/form/RowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Form {

namespace {

// The button's caption, kept in one place so that the width Need counts matches the text Build
// puts on the button.
const QString FullWindowCaption = QStringLiteral("Full Window");

// The control of one read-me. Its widget is the memo, which takes the text and the focus. The
// holder is the laid-out column. The button is kept aside so that Wire and the focus order can
// reach it.
class ReadMeControl final : public ControlOf<ReadMeRow, QPlainTextEdit> {
public:
    ReadMeControl(const ReadMeRow &row, QPlainTextEdit *memo, QWidget *holder, QPushButton *button)
        : ControlOf(row, memo, holder), button_(button)
    {
    }

    void Wire(const FormHooks &hooks) override
    {
        // The lambda gets its own copies of which and of the fullWindow hook, so a click still
        // works after hooks is gone. Using the button as context ends the connection when the
        // button is destroyed.
        QObject::connect(button_, &QPushButton::clicked, button_,
                         [which = row_.which, fullWindow = hooks.fullWindow] { fullWindow(which); });
    }

    // The memo is bound to no setting, so a refresh leaves its text alone; text arrives only
    // through ShowReadMe.
    void Refresh(const TVexlor &) override {}
    void AddToFocusOrder(std::vector<QWidget *> &order) const override
    {
        // Button first, then memo: Tab moves through the heading and then down into the text, in
        // the order of the layout.
        order.push_back(button_);
        order.push_back(widget_);
    }
    void ShowReadMe(ReadMe which, const QString &text) override
    {
        // A text meant for another read-me is ignored, so the same call can be made on each row.
        if (which == row_.which)
            widget_->setPlainText(text);
    }

private:
    QPushButton *button_;
};

class ReadMeKind final : public RowOf<ReadMeRow> {
public:
    using RowOf::RowOf;

    bool GrowsWide() const override { return true; }
    bool GrowsTall() const override { return true; }
    QSize Need(int, const FormMetrics &metrics) const override
    {
        // The heading's width is the caption, the gap and the button side by side: a 60 px
        // caption, a 6 px gap and a 90 px button need 156 px. The height is the heading row, the
        // spacing and the memo's least height.
        const int heading = metrics.LabelWidth(QString::fromLatin1(row_.caption)) + Grid::RowSpacing
                            + metrics.PushButtonWidth(FullWindowCaption);
        return {heading, metrics.RowHeight() + Grid::Spacing + MemoLeastHeight(metrics)};
    }

    std::unique_ptr<BoundControl> Build(int, const FormMetrics &metrics) const override
    {
        auto *button = Named(new QPushButton(BundledIcon("fullwindow"), FullWindowCaption), row_.buttonName);
        // A focused button takes Enter for itself; elsewhere Enter launches.
        button->setAutoDefault(true);
        // The button is one row tall, so the heading takes exactly the RowHeight that Need
        // counted.
        button->setFixedHeight(metrics.RowHeight());
        auto *memo = SetUpMemo(Named(new QPlainTextEdit, row_.memoName), true, QPlainTextEdit::NoWrap, metrics);
        auto *label = new QLabel(QString::fromLatin1(row_.caption));
        // The buddy lets the caption's access key move the focus to the memo.
        label->setBuddy(memo);

        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        // With no margins, the holder's edges sit where the grid puts them. The spacing matches
        // the Grid::Spacing that Need adds.
        layout->setContentsMargins(QMargins());
        layout->setSpacing(Grid::Spacing);
        auto *heading = new QHBoxLayout;
        heading->setSpacing(Grid::RowSpacing);
        heading->addWidget(label);
        // The stretch pushes the button to the right edge, whatever the caption's length.
        heading->addStretch();
        heading->addWidget(button);
        layout->addLayout(heading);
        // Stretch factor 1 gives the memo all the height beyond the heading, as GrowsTall
        // promises.
        layout->addWidget(memo, 1);
        return std::make_unique<ReadMeControl>(row_, memo, holder, button);
    }
};

} // namespace

std::shared_ptr<const ControlRow> ReadMeView(ReadMeRow row)
{
    return std::make_shared<ReadMeKind>(row);
}

} // namespace Form
