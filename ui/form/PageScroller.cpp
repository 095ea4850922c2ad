// A page of the main window in a scroll area.
#include "ui/form/PageScroller.h"

#include "ui/form/FormGrid.h"

#include <QApplication>

#include <algorithm>

namespace Form {

PageScroller::PageScroller(QWidget *sheet)
{
    setObjectName(sheet->objectName() + QStringLiteral("Scroller"));
    setFrameShape(QFrame::NoFrame);
    // The controls take the focus, the page itself does not.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(sheet);
    // The tab widget's pane shows through, as it does behind a page of its own.
    sheet->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // A control that takes the focus, by a click, a key or a mnemonic, comes into
    // view: all of it where it fits, else its top-left corner and its text cursor.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || !widget()->isAncestorOf(now))
            return;
        const QRect area(now->mapTo(widget(), QPoint()), now->size());
        const QSize view = viewport()->size();
        // A little room around it where there is room for that.
        const int xMargin = std::clamp((view.width() - area.width()) / 2, 0, Grid::Spacing);
        const int yMargin = std::clamp((view.height() - area.height()) / 2, 0, Grid::Spacing);
        ensureVisible(area.x() + area.width(), area.y() + area.height(), xMargin, yMargin);
        ensureVisible(area.x(), area.y(), xMargin, yMargin);
        if (area.width() > view.width() || area.height() > view.height())
            ensureWidgetVisible(now, 0, 0);
    });
}

QSize PageScroller::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) + QSize(frame, frame);
}

} // namespace Form
