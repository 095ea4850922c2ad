// The style of the desktop, with marks that show in every theme.
#include "ui/widgets/VisibleMarksStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// Draws with the option as it is, but for the focus shown as after a key, where
// the option is of a kind whose focus styles hide until then: a copy of its own
// kind, as a copy of another kind would lose what the style draws from.
template <typename Draw>
void WithFocusShown(const QStyleOption *option, Draw draw)
{
    const auto shown = [&](auto copy) {
        copy.state |= QStyle::State_KeyboardFocusChange;
        draw(&copy);
    };
    if (!(option->state & QStyle::State_HasFocus))
        draw(option);
    else if (option->type == QStyleOption::SO_Button)
        shown(*static_cast<const QStyleOptionButton *>(option));
    else if (option->type == QStyleOption::SO_Tab)
        shown(*static_cast<const QStyleOptionTab *>(option));
    else if (option->type == QStyleOption::SO_ComboBox)
        shown(*static_cast<const QStyleOptionComboBox *>(option));
    else
        draw(option);
}

void DrawMark(QPainter *painter, const QStyleOption &option, const QRect &around)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1));
    painter->drawRect(around.adjusted(0, 0, -1, -1));
    painter->restore();
}

// A box in the colour of the menu's text, ticked when the item is checked.
void DrawMenuCheckBox(QPainter *painter, const QStyleOption &option)
{
    const QColor ink =
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    const QRectF box = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(ink, 1));
    painter->drawRect(box);
    if (option.state & QStyle::State_On) {
        painter->setPen(QPen(ink, std::max(1.5, box.width() / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {box.topLeft() + QPointF(box.width() * 0.22, box.height() * 0.52),
                                box.topLeft() + QPointF(box.width() * 0.42, box.height() * 0.74),
                                box.topLeft() + QPointF(box.width() * 0.78, box.height() * 0.28)};
        painter->drawPolyline(tick, 3);
    }
    painter->restore();
}

} // namespace

void VisibleMarksStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        DrawMark(painter, *option, option->rect);
    } else if (element == PE_Frame && (option->state & State_HasFocus)
               && qobject_cast<const QAbstractItemView *>(widget)) {
        // A list shows its focus on its current item, and an empty one has none:
        // its frame takes the mark.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        DrawMark(painter, *option, option->rect);
    }
    else if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu *>(widget))
        DrawMenuCheckBox(painter, *option);
    else
        WithFocusShown(option, [&](const QStyleOption *shown) {
            QProxyStyle::drawPrimitive(element, shown, painter, widget);
        });
}

void VisibleMarksStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    // A button or a tab is drawn as the style draws it without the focus, and
    // takes the one mark: where styles draw one, it is ours anyway, and Fusion
    // draws none on a tab or a default button.
    const auto unfocused = [&](auto copy, const QRect &around) {
        copy.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &copy, painter, widget);
        DrawMark(painter, *option, around);
    };
    if (option->state & State_HasFocus) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option); button && element == CE_PushButton)
            return unfocused(*button, subElementRect(SE_PushButtonFocusRect, option, widget));
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option); tab && element == CE_TabBarTabLabel)
            return unfocused(*tab, option->rect.adjusted(3, 3, -3, -3));
    }
    WithFocusShown(option, [&](const QStyleOption *shown) { QProxyStyle::drawControl(element, shown, painter, widget); });
}

void VisibleMarksStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                           QPainter *painter, const QWidget *widget) const
{
    WithFocusShown(option, [&](const QStyleOption *shown) {
        QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex *>(shown), painter, widget);
    });
}

void UseVisibleMarks()
{
    // The proxy owns its base: a style of the same kind as the one in use, which
    // the application deletes as it takes the proxy.
    QApplication::setStyle(new VisibleMarksStyle(QStyleFactory::create(QApplication::style()->name())));
}
