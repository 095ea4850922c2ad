// The message that the emulator stopped soon after its start.
#include "ui/dialogs/EarlyStopBox.h"

#include "ui/icons/BundledIcon.h"
#include "ui/text/ByteText.h"
#include "launch/EarlyStop.h"
#include "ui/widgets/MemoFont.h"
#include "ui/widgets/ReadOnlyText.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace {

// The output's box is as wide as its widest line, within these many characters,
// and shows every line the message holds, as far as the screen allows.
constexpr int OutputLeastColumns = 60;
constexpr int OutputMostColumns = 100;
constexpr int OutputLeastLines = 4;
// A line of the message wraps beyond this many characters, or the screen's width.
constexpr int MessageColumns = 70;

QLabel *SelectableLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Paths and output may hold anything, markup included: shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // One line where it fits: a label that wraps asks for little width.
    const QFontMetrics metrics(label->font());
    label->setMinimumWidth(std::min({metrics.horizontalAdvance(text) + 1, metrics.averageCharWidth() * MessageColumns,
                                     parent->screen()->availableGeometry().width() / 2}));
    return label;
}

// The last lines, in a box of fixed-pitch text that keeps each line whole.
QPlainTextEdit *OutputBox(const QString &lines, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("OutputMemo"));
    MakeReadOnlyText(box);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    UseMemoFont(box, parent->font());
    box->setPlainText(lines);

    const QFontMetrics metrics(box->font());
    const int column = metrics.horizontalAdvance(QLatin1Char('x'));
    int widest = 0;
    for (const QString &line : lines.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The box counts a line as shown once it is whole within the margins, one
    // pixel clear of the bottom. It has room across for a scroll bar and a column
    // more, so that the one scroll bar never brings the other.
    const int margins = 2 * (box->frameWidth() + int(box->document()->documentMargin())) + 1;
    const int across = widest + margins + column + box->verticalScrollBar()->sizeHint().width();
    const QSize room = parent->screen()->availableGeometry().size();
    const int width = std::min(std::clamp(across, column * OutputLeastColumns, column * OutputMostColumns),
                               room.width() * 3 / 4);
    const int lineHeight = int(std::ceil(
        box->document()->documentLayout()->blockBoundingRect(box->document()->firstBlock()).height()));
    const int count = std::max(OutputLeastLines, box->document()->blockCount());
    const int scrollBar = across > width ? box->horizontalScrollBar()->sizeHint().height() : 0;
    box->setMinimumSize(width, std::min(lineHeight * count + margins + scrollBar, room.height() / 2));
    return box;
}

} // namespace

EarlyStopBox::EarlyStopBox(const EarlyStop &stop, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("EarlyStopBox"));
    setWindowTitle(QStringLiteral("Vexlor Stopped"));

    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize, iconSize));

    auto *layout = new QGridLayout(this);
    layout->setColumnStretch(1, 1);
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    int row = 0;
    const auto add = [&](QWidget *widget, int stretch = 0) {
        layout->addWidget(widget, row, 1);
        layout->setRowStretch(row++, stretch);
    };

    const QString summary = FromBytes(stop.summary);
    add(SelectableLabel(summary, this));
    text_ = summary;
    if (!stop.lastLines.empty()) {
        const QString lines = FromBytes(stop.lastLines);
        auto *caption = new QLabel(QStringLiteral("Its &last output:"), this);
        QPlainTextEdit *output = OutputBox(lines, this);
        caption->setBuddy(output);
        add(caption);
        add(output, 1);
        text_ += QStringLiteral("\n\nIts last output:\n") + lines;
    } else {
        const QString none = stop.logPath.empty()
                                 ? QStringLiteral("Its output went to the terminal that VexlorKit writes to.")
                                 : QStringLiteral("It wrote nothing.");
        add(SelectableLabel(none, this));
        text_ += QStringLiteral("\n\n") + none;
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setIcon(BundledIcon("close"));
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!stop.logPath.empty()) {
        const QString kept = QStringLiteral("All of it is kept in %1.").arg(FromBytes(stop.logPath));
        add(SelectableLabel(kept, this));
        text_ += u'\n' + kept;
        QPushButton *open = buttons->addButton(QStringLiteral("&Open Log"), QDialogButtonBox::ActionRole);
        open->setObjectName(QStringLiteral("OpenLogButton"));
        open->setAutoDefault(false);
        connect(open, &QPushButton::clicked, this, [this, path = stop.logPath] { emit logAsked(path); });
    }
    layout->addWidget(buttons, row, 0, 1, 2);
    close->setFocus();
    // Tall enough for its wrapped lines at the width it opens with; a window
    // system knows nothing of text that wraps.
    const int width = sizeHint().width();
    setMinimumSize(width, heightForWidth(width));
}

// The last lines matter most: where the box cannot show them all, it shows the
// end, from the start of each line.
void EarlyStopBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (auto *output = findChild<QPlainTextEdit *>(QStringLiteral("OutputMemo"))) {
        output->moveCursor(QTextCursor::End);
        output->moveCursor(QTextCursor::StartOfLine);
    }
}

void EarlyStopBox::keyPressEvent(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Copy)) {
        QDialog::keyPressEvent(event);
        return;
    }
    QApplication::clipboard()->setText(text_);
}
