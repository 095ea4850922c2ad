// The sizes of the main window's parts at one font.
#include "ui/form/FormMetrics.h"

#include "ui/text/AccessKey.h"
#include "ui/icons/BundledIcon.h"
#include "ui/form/FormGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <memory>

namespace Form {

namespace {

// The gap a line edit keeps between its frame and its text, on either side.
constexpr int LineEditTextGap = 2;

template <typename Widget>
std::unique_ptr<Widget> Probe(const QFont &font)
{
    auto widget = std::make_unique<Widget>();
    widget->setFont(font);
    widget->ensurePolished();
    return widget;
}

// A group box as the style sees it: framed, captioned, at a size of no account.
QStyleOptionGroupBox GroupOption(const QFont &font, const QString &caption)
{
    QStyleOptionGroupBox option;
    option.fontMetrics = QFontMetrics(font);
    option.text = ShownCaption(caption);
    option.rect = QRect(0, 0, 400, 300);
    option.lineWidth = 1;
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.state = QStyle::State_Enabled;
    return option;
}

} // namespace

// The drop-down lists and the group boxes are asked of the style: a probe of
// each would bring in code that the first page may not need, a megabyte of it.
// Check and radio buttons are buttons, whose code the button strip needs anyway.
FormMetrics::FormMetrics(const QFont &font)
    : font_(font), style_(QApplication::style()), check_(Probe<QCheckBox>(font)), radio_(Probe<QRadioButton>(font)),
      button_(Probe<QPushButton>(font))
{
    const auto edit = Probe<QLineEdit>(font);
    // Every icon of a row is 16 pixels wide.
    button_->setIcon(BundledIcon("browse"));
    // The buttons of the rows take Enter when focused, and some styles frame such
    // a button wider.
    button_->setAutoDefault(true);
    browseButtonWidth_ = PushButtonWidth(QStringLiteral("Browse..."));
    rowHeight_ = std::max({edit->sizeHint().height(), ComboBoxSize({"0"}).height(), button_->sizeHint().height()});

    // The edit's frame is the style's; its text margins are the edit's own.
    QStyleOptionFrame frameOption;
    frameOption.initFrom(edit.get());
    frameOption.lineWidth = style_->pixelMetric(QStyle::PM_DefaultFrameWidth, &frameOption, edit.get());
    frameOption.state |= QStyle::State_Sunken;
    const QMargins textMargins = edit->textMargins();
    const int editFrame = style_->sizeFromContents(QStyle::CT_LineEdit, &frameOption, QSize(0, 0), edit.get()).width()
                          + textMargins.left() + textMargins.right() + 2 * LineEditTextGap;
    const QFontMetrics metrics(font);
    numberEditWidth_ = metrics.horizontalAdvance(QStringLiteral("00000")) + editFrame;
    pathEditWidth_ = 24 * metrics.averageCharWidth() + editFrame;

    const auto panel = Probe<QFrame>(font);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    const int frame = panel->frameWidth();
    panelMargins_ = Grid::PanelPadding + QMargins(frame, frame, frame, frame);

    const QStyleOptionGroupBox group = GroupOption(font, QStringLiteral("Group"));
    const QRect inside = style_->subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxContents, nullptr);
    groupMargins_ = Grid::GroupPadding
                    + QMargins(inside.left(), inside.top(), group.rect.right() - inside.right(),
                               group.rect.bottom() - inside.bottom());
}

FormMetrics::~FormMetrics() = default;

// What a label needs, measured without one: a label's own measure lays its text
// out in full and costs thirty times as much, for the same width or less. An
// access key's mark takes no room.
int FormMetrics::LabelWidth(const QString &caption) const
{
    return int(std::ceil(QFontMetricsF(font_).horizontalAdvance(ShownCaption(caption))));
}

int FormMetrics::LabelHeight() const
{
    return int(std::ceil(QFontMetricsF(font_).height()));
}

// A list's or title's text as its widget measures it, give or take the pixel
// that the widget's own rounding may add: a pixel more than needed shows as
// nothing, one less would cut the text.
QSize FormMetrics::TextSize(const QString &text) const
{
    return {LabelWidth(text) + 1, QFontMetrics(font_).height() + 1};
}

int FormMetrics::GroupTitleWidth(const QString &caption) const
{
    const QStyleOptionGroupBox group = GroupOption(font_, caption);
    return style_->sizeFromContents(QStyle::CT_GroupBox, &group, TextSize(caption + QLatin1Char(' ')), nullptr).width();
}

QSize FormMetrics::GroupBoxSize(QSize contents, const QString &caption) const
{
    const QSize framed = contents.grownBy(groupMargins_);
    return {std::max(framed.width(), GroupTitleWidth(caption)), framed.height()};
}

// The probes are given the caption as it shows: with its mark, a probe would
// take the access key for itself.
int FormMetrics::PushButtonWidth(const QString &caption) const
{
    button_->setText(ShownCaption(caption));
    return button_->sizeHint().width();
}

QSize FormMetrics::CheckBoxSize(const QString &caption) const
{
    check_->setText(ShownCaption(caption));
    return check_->sizeHint();
}

QSize FormMetrics::RadioButtonSize(const QString &caption) const
{
    radio_->setText(ShownCaption(caption));
    return radio_->sizeHint();
}

QSize FormMetrics::ComboBoxSize(const std::vector<const char *> &items) const
{
    QStyleOptionComboBox option;
    option.fontMetrics = QFontMetrics(font_);
    option.frame = true;
    option.state = QStyle::State_Enabled;
    QSize widest(0, 0);
    for (const char *item : items)
        widest = widest.expandedTo(TextSize(QString::fromLatin1(item)));
    return style_->sizeFromContents(QStyle::CT_ComboBox, &option, widest + QSize(1, 2), nullptr);
}

} // namespace Form
