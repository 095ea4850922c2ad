// The sizes of the main window's parts at one font.
#include "FormMetrics.h"

#include "BundledIcon.h"
#include "UpDownSpinner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// Builds a parentless throwaway widget of the given kind, owned by the returned pointer, with the
// font set and the style's polish applied, so that its size hints match those of a real widget at
// that font.
template <typename Widget>
std::unique_ptr<Widget> Probe(const QFont &font)
{
    auto widget = std::make_unique<Widget>();
    widget->setFont(font);
    widget->ensurePolished();
    return widget;
}

} // namespace

FormMetrics::FormMetrics(const QFont &font)
    : font_(font), group_(Probe<QGroupBox>(font)), check_(Probe<QCheckBox>(font)),
      radio_(Probe<QRadioButton>(font)), combo_(Probe<QComboBox>(font))
{
    // The list's width follows its items, measured anew for each list.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // One short item gives the list text to measure, so its height hint below counts a line of
    // text.
    combo_->addItem(QStringLiteral("0"));

    const auto edit = Probe<QLineEdit>(font);
    const auto browse = Probe<QPushButton>(font);
    browse->setText(QStringLiteral("Browse..."));
    browse->setIcon(BundledIcon("browse"));
    // The row height is the tallest of edit, list and Browse button, so any caption-and-field row
    // fits whichever of them it holds.
    rowHeight_ = std::max({edit->sizeHint().height(), combo_->sizeHint().height(), browse->sizeHint().height()});
    browseButtonWidth_ = browse->sizeHint().width();

    const QFontMetrics metrics(font);
    // The edit's hinted width less seventeen 'x' advances is the room it adds around its text. For
    // example, a hint of 160 with an 'x' of 8 gives 160 - 136 = 24, and a number edit with five
    // '0's of 8 then needs 40 + 24 = 64.
    const int editFrame = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    numberEditWidth_ = metrics.horizontalAdvance(QStringLiteral("00000")) + editFrame;
    pathEditWidth_ = 24 * metrics.averageCharWidth() + editFrame;

    const auto panel = Probe<QFrame>(font);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    const int frame = panel->frameWidth();
    // The panel's frame width is added on all four sides; for example, a frame of 2 widens and
    // heightens a row by 4 beyond the padding.
    panelMargins_ = Grid::PanelPadding + QMargins(frame, frame, frame, frame);

    group_->setTitle(QStringLiteral("Group"));
    groupMargins_ = Grid::GroupPadding + group_->contentsMargins();
}

FormMetrics::~FormMetrics() = default;

// What a label needs, measured without one: a label's own measure lays its text
// out in full and costs thirty times as much, for the same width or less.
int FormMetrics::LabelWidth(const QString &caption) const
{
    return int(std::ceil(QFontMetricsF(font_).horizontalAdvance(caption)));
}

int FormMetrics::LabelHeight() const
{
    return int(std::ceil(QFontMetricsF(font_).height()));
}

// This method and the three below reuse one shared probe, setting its text or items anew on each
// call. So a result depends only on the argument, and const callers still change the probe's
// content.
int FormMetrics::GroupTitleWidth(const QString &caption) const
{
    group_->setTitle(caption);
    return group_->minimumSizeHint().width();
}

QSize FormMetrics::CheckBoxSize(const QString &caption) const
{
    check_->setText(caption);
    return check_->sizeHint();
}

QSize FormMetrics::RadioButtonSize(const QString &caption) const
{
    radio_->setText(caption);
    return radio_->sizeHint();
}

int FormMetrics::ComboBoxWidth(const std::vector<const char *> &items) const
{
    // This drops the item that the constructor added. With AdjustToContents, the width then
    // follows only these items.
    combo_->clear();
    for (const char *item : items)
        combo_->addItem(QString::fromLatin1(item));
    return combo_->sizeHint().width();
}
