// The up-down spinner attached to a number field's edit.
#include "ui/widgets/UpDownSpinner.h"

#include "ui/text/EditNumber.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Arrows repeat while held and never take the focus, so the edit keeps the focus and its Up and
// Down keys while they step; fixed width with expanding height lets the two split the spinner's
// height.
QToolButton *ArrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

} // namespace

UpDownSpinner::UpDownSpinner(QLineEdit *associate, int min, int max, int increment, int position, QWidget *parent)
    : QWidget(parent), associate_(associate), up_(ArrowButton(Qt::UpArrow, this)),
      down_(ArrowButton(Qt::DownArrow, this)), min_(min), max_(max), increment_(increment), position_(position)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    up_->setAccessibleName(QStringLiteral("Increase"));
    down_->setAccessibleName(QStringLiteral("Decrease"));
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    // The edit shows the starting position at once, so the edit and Position() agree before any
    // step.
    associate_->setText(QString::number(position_));
    // The filter gives the edit's Up and Down keys to eventFilter below.
    associate_->installEventFilter(this);
    FollowFont();
}

int UpDownSpinner::ArrowWidth(const QFont &font)
{
    // A font whose lines are 13 pixels high gives 16; one whose lines are 20 high gives 20.
    return std::max(16, QFontMetrics(font).height());
}

void UpDownSpinner::FollowFont()
{
    up_->setFixedWidth(ArrowWidth(font()));
    down_->setFixedWidth(ArrowWidth(font()));
}

void UpDownSpinner::changeEvent(QEvent *event)
{
    // The widths were fixed at the font of the moment, so a new font measures them again.
    if (event->type() == QEvent::FontChange)
        FollowFont();
    QWidget::changeEvent(event);
}

// Steps from the number the edit shows; text that holds no number in range steps
// from the nearest end of the range.
void UpDownSpinner::Step(int direction)
{
    // Text past an end steps from that end: with min 0, max 100 and increment 5, "250" is taken as
    // 100 and a step down gives 95. Working in int64_t keeps shown plus the increment from
    // overflowing int before the clamp.
    const int64_t shown = std::clamp<int64_t>(ReadEditNumber(associate_->text()), min_, max_);
    position_ = int(std::clamp<int64_t>(shown + int64_t(direction) * increment_, min_, max_));
    associate_->setText(QString::number(position_));
}

void UpDownSpinner::SetFieldName(const QString &name)
{
    up_->setAccessibleDescription(name);
    down_->setAccessibleDescription(name);
}

bool UpDownSpinner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Returning true means the edit never sees the key itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
