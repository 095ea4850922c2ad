// The parts that rows of several kinds share.
#include "ui/form/RowParts.h"

#include "ui/form/FormGrid.h"
#include "ui/form/FormMetrics.h"
#include "ui/widgets/MemoFont.h"
#include "ui/widgets/ReadOnlyText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Form {

QWidget *RowHolder(const char *panelName)
{
    // FieldRowLayout and FieldRowNeed choose their padding from their own framed flag, not from
    // whether this holder has a frame.
    if (!panelName)
        return new QWidget;
    auto *frame = Named(new QFrame, panelName);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return frame;
}

QHBoxLayout *FieldRowLayout(QWidget *row, bool framed, const QString &caption, int captionWidth, QWidget *field)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(framed ? Grid::PanelPadding : QMargins());
    layout->setSpacing(Grid::RowSpacing);
    auto *label = new QLabel(caption);
    // The label never narrows below captionWidth, so every field of a column starts at the same x
    // even when its own caption is shorter.
    label->setMinimumWidth(captionWidth);
    label->setBuddy(field);
    layout->addWidget(label);
    return layout;
}

QSize FieldRowNeed(bool framed, int captionWidth, int fieldWidth, const FormMetrics &metrics)
{
    // For example, a caption width of 80 and a field width of 60 give 80 + RowSpacing + 60 wide
    // and RowHeight tall; a framed row adds PanelMargins on each side.
    const QSize row(captionWidth + Grid::RowSpacing + fieldWidth, metrics.RowHeight());
    return framed ? row.grownBy(metrics.PanelMargins()) : row;
}

QPlainTextEdit *SetUpMemo(QPlainTextEdit *memo, bool readOnly, QPlainTextEdit::LineWrapMode wrap,
                          const FormMetrics &metrics)
{
    memo->setMinimumHeight(MemoLeastHeight(metrics));
    UseMemoFont(memo, metrics.Font());
    memo->setLineWrapMode(wrap);
    memo->setTabChangesFocus(true);
    if (readOnly) {
        MakeReadOnlyText(memo);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    return memo;
}

int MemoLeastHeight(const FormMetrics &metrics)
{
    // Four lines, each 1.5 times the pixel size: at 12 pixels, 4 × 12 × 3 / 2 = 72. Multiplying
    // first keeps it exact, because 4 × n × 3 is always even.
    return 4 * MemoPixelSize(metrics.Font()) * 3 / 2;
}

QSize CaptionedMemoNeed(const QString &caption, const FormMetrics &metrics)
{
    // The width is only the caption's, since the memo has no least width of its own here.
    return {metrics.LabelWidth(caption), metrics.LabelHeight() + Grid::Spacing + MemoLeastHeight(metrics)};
}

QWidget *CaptionedMemo(const QString &caption, QPlainTextEdit *memo)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(QMargins());
    layout->setSpacing(Grid::Spacing);
    auto *label = new QLabel(caption);
    label->setBuddy(memo);
    layout->addWidget(label);
    // The stretch gives all extra height to the memo, while the label keeps its own height.
    layout->addWidget(memo, 1);
    return holder;
}

} // namespace Form
