// A page of the main window in a scroll area. The window's text stays at the
// desktop's size: where the screen is too small for the window at that size, the
// window takes the room there is and a page that needs more scrolls.
#pragma once

#include <QScrollArea>

namespace Form {

class PageScroller : public QScrollArea {
public:
    // The sheet holds the page's controls; it is given at least the room its own
    // minimum size asks for, and scroll bars show only where the page has less.
    explicit PageScroller(QWidget *sheet);

    // The room the sheet asks for: the window's size is settled from it.
    QSize sizeHint() const override;
};

} // namespace Form
