// The style of the desktop, with marks that show in every theme: where the
// keyboard's focus is, and whether a menu item is checked.
#pragma once

#include <QProxyStyle>

// Styles hide the focus until a key has moved it, draw it faintly (Fusion's focus
// frame is a fifth of the highlight's strength, lost on a dark theme), or not at
// all (Fusion's tabs, and its default button, which looks the same focused or
// not). This one shows every style's own marks from the start, and draws a solid
// line in the theme's highlight colour where the style's would be faint or
// missing: around the focused tab, the focused button's caption, and whatever
// else asks for a focus frame.
//
// It also draws the check boxes of menu items in the colour of the menu's text:
// Fusion draws them in the colours of a field, a dark square on a dark menu.
class VisibleMarksStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

// Puts VisibleMarksStyle over the application's style, whichever the desktop chose;
// before the first window is made.
void UseVisibleMarks();
