// The keys that turn the pages.
#include "ui/window/PageKeys.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The focus that was on the page left goes to the first Tab stop of the page
// shown, which is built by then; elsewhere, on the tabs or the buttons, it stays.
void Turn(QTabWidget *pages, int step)
{
    QWidget *left = pages->currentWidget();
    const bool focusOnPage = left && left->isAncestorOf(QApplication::focusWidget());
    pages->setCurrentIndex((pages->currentIndex() + step + pages->count()) % pages->count());
    QWidget *shown = pages->currentWidget();
    QWidget *focus = QApplication::focusWidget();
    if (!focusOnPage || (focus != shown && shown->isAncestorOf(focus)))
        return;
    QWidget *start = pages->tabBar();
    for (QWidget *widget = start->nextInFocusChain(); widget != start; widget = widget->nextInFocusChain())
        if (shown->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
            && widget->isVisibleTo(shown)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    pages->tabBar()->setFocus(Qt::TabFocusReason);
}

} // namespace

void AddPageKeys(QWidget *window, QTabWidget *pages)
{
    // Shift+Tab comes as Backtab; a shortcut for Ctrl+Shift+Tab takes it too.
    auto *next = new QShortcut(window);
    next->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
    QObject::connect(next, &QShortcut::activated, pages, [pages] { Turn(pages, 1); });
    auto *previous = new QShortcut(window);
    previous->setKeys(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
    QObject::connect(previous, &QShortcut::activated, pages, [pages] { Turn(pages, -1); });
}
