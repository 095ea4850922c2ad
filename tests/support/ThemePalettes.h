// Palettes of desktop themes, for the tests and pictures that look at the windows
// under them: a dark theme, and a theme whose windows are dark while its fields
// stay light, so that text painted with the wrong one of the two shows.
#pragma once

#include <QColor>
#include <QPalette>

// Foreground and background roles as a dark desktop theme sets them.
inline QPalette DarkPalette()
{
    QPalette palette;
    const auto both = [&palette](QPalette::ColorRole role, QColor active, QColor disabled) {
        palette.setColor(QPalette::Active, role, active);
        palette.setColor(QPalette::Inactive, role, active);
        palette.setColor(QPalette::Disabled, role, disabled);
    };
    both(QPalette::Window, QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    both(QPalette::WindowText, QColor(0xee, 0xee, 0xec), QColor(0x91, 0x91, 0x90));
    both(QPalette::Base, QColor(0x24, 0x24, 0x24), QColor(0x2d, 0x2d, 0x2d));
    both(QPalette::AlternateBase, QColor(0x2d, 0x2d, 0x2d), QColor(0x2d, 0x2d, 0x2d));
    both(QPalette::Text, QColor(0xee, 0xee, 0xec), QColor(0x91, 0x91, 0x90));
    both(QPalette::PlaceholderText, QColor(0x91, 0x91, 0x90), QColor(0x70, 0x70, 0x70));
    both(QPalette::Button, QColor(0x3c, 0x3c, 0x3c), QColor(0x35, 0x35, 0x35));
    both(QPalette::ButtonText, QColor(0xee, 0xee, 0xec), QColor(0x91, 0x91, 0x90));
    both(QPalette::BrightText, QColor(0xff, 0xff, 0xff), QColor(0xff, 0xff, 0xff));
    both(QPalette::Light, QColor(0x4a, 0x4a, 0x4a), QColor(0x4a, 0x4a, 0x4a));
    both(QPalette::Midlight, QColor(0x42, 0x42, 0x42), QColor(0x42, 0x42, 0x42));
    both(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a), QColor(0x2a, 0x2a, 0x2a));
    both(QPalette::Dark, QColor(0x1e, 0x1e, 0x1e), QColor(0x1e, 0x1e, 0x1e));
    both(QPalette::Shadow, QColor(0x0f, 0x0f, 0x0f), QColor(0x0f, 0x0f, 0x0f));
    both(QPalette::Highlight, QColor(0x15, 0x53, 0x9e), QColor(0x35, 0x35, 0x35));
    both(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff), QColor(0x91, 0x91, 0x90));
    both(QPalette::ToolTipBase, QColor(0x1e, 0x1e, 0x1e), QColor(0x1e, 0x1e, 0x1e));
    both(QPalette::ToolTipText, QColor(0xee, 0xee, 0xec), QColor(0xee, 0xee, 0xec));
    both(QPalette::Link, QColor(0x8a, 0xb4, 0xf8), QColor(0x91, 0x91, 0x90));
    return palette;
}

// Dark windows around light fields: the text of a field and the text on a window
// must each take their own colour.
inline QPalette DarkWindowLightFieldsPalette()
{
    QPalette palette = DarkPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, QColor(0xff, 0xff, 0xff));
        palette.setColor(group, QPalette::Text, QColor(0x1e, 0x1e, 0x1e));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x60, 0x60, 0x60));
    return palette;
}
