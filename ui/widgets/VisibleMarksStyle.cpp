// The style of the desktop, with marks that show in every theme.
#include "ui/widgets/VisibleMarksStyle.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <memory>

namespace {

// The same option, as its own kind, with the focus shown as after a key.
template <typename Option>
std::unique_ptr<Option> Copy(const QStyleOption *option)
{
    auto copy = std::make_unique<Option>(*static_cast<const Option *>(option));
    if (copy->state & QStyle::State_HasFocus)
        copy->state |= QStyle::State_KeyboardFocusChange;
    return copy;
}

std::unique_ptr<QStyleOption> ShowingFocus(const QStyleOption *option)
{
    switch (option->type) {
    case QStyleOption::SO_Button:
        return Copy<QStyleOptionButton>(option);
    case QStyleOption::SO_Tab:
        return Copy<QStyleOptionTab>(option);
    case QStyleOption::SO_FocusRect:
        return Copy<QStyleOptionFocusRect>(option);
    case QStyleOption::SO_ComboBox:
        return Copy<QStyleOptionComboBox>(option);
    case QStyleOption::SO_Frame:
        return Copy<QStyleOptionFrame>(option);
    default:
        return Copy<QStyleOption>(option);
    }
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
    if (element == PE_FrameFocusRect)
        DrawMark(painter, *option, option->rect);
    else if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu *>(widget))
        DrawMenuCheckBox(painter, *option);
    else if (option->state & State_HasFocus)
        QProxyStyle::drawPrimitive(element, ShowingFocus(option).get(), painter, widget);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void VisibleMarksStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (!(option->state & State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // A button or a tab is drawn as the style draws it without the focus, and
    // takes the one mark: where styles draw one, it is ours anyway, and Fusion
    // draws none on a tab or a default button.
    if (element == CE_PushButton || element == CE_TabBarTabLabel) {
        std::unique_ptr<QStyleOption> unfocused = ShowingFocus(option);
        unfocused->state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, unfocused.get(), painter, widget);
        const QRect around = element == CE_PushButton ? subElementRect(SE_PushButtonFocusRect, option, widget)
                                                      : option->rect.adjusted(3, 3, -3, -3);
        DrawMark(painter, *option, around);
        return;
    }
    QProxyStyle::drawControl(element, ShowingFocus(option).get(), painter, widget);
}

void VisibleMarksStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    if (control == CC_ComboBox && (option->state & State_HasFocus)) {
        QStyleOptionComboBox shown = *static_cast<const QStyleOptionComboBox *>(option);
        shown.state |= State_KeyboardFocusChange;
        QProxyStyle::drawComplexControl(control, &shown, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void UseVisibleMarks()
{
    // The proxy owns its base: a style of the same kind as the one in use, which
    // the application deletes as it takes the proxy.
    QApplication::setStyle(new VisibleMarksStyle(QStyleFactory::create(QApplication::style()->name())));
}
