// A push button that opens a menu and shows a text of any length.
#include "ui/widgets/MenuButton.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int TextColumns = 22;

} // namespace

MenuButton::MenuButton(QWidget *parent) : QPushButton(parent) {}

void MenuButton::SetWholeText(const QString &text)
{
    whole_ = text;
    setAccessibleName(text);
    ShowText();
}

// The size of a button with a menu and a text of that many average characters,
// as the button itself works it out.
QSize MenuButton::sizeHint() const
{
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    // As high as the buttons with an icon beside it.
    QSize contents(metrics.averageCharWidth() * TextColumns,
                   std::max(metrics.size(Qt::TextShowMnemonic, QStringLiteral("X")).height(), iconSize().height()));
    // The arrow's size depends on the height.
    option.rect.setSize(contents);
    contents.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

QSize MenuButton::minimumSizeHint() const
{
    return sizeHint();
}

void MenuButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        ShowText();
    }
}

void MenuButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    ShowText();
}

void MenuButton::ShowText()
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // What the style leaves for the text: the button's contents less the menu's arrow.
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width()
                     - style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    QString shown = whole_;
    // A tab would open a column of its own, and a line break a line.
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    shown = fontMetrics().elidedText(shown, Qt::ElideRight, std::max(room, 0));
    setText(shown.replace(u'&', QStringLiteral("&&")));
}
