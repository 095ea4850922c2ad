// The games list's view and its keys.
#include "ui/games/GameTableView.h"

#include "games/GameListModel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>

// With whole-row, single selection, the current index always stands for exactly one game, which is
// what playAsked and menuAsked carry.
GameTableView::GameTableView(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("GameList"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSortingEnabled(true);
    setWordWrap(false);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Rows of one height need no measuring, however many there are.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    // A double click hands the clicked index straight to playAsked, the same signal that Enter
    // uses.
    connect(this, &QAbstractItemView::doubleClicked, this, &GameTableView::playAsked);
}

void GameTableView::keyboardSearch(const QString &search)
{
    const QModelIndex current = currentIndex();
    // The base search matches text in the current index's column. Moving to Title first means that
    // typing "zel" while a Year cell is current still finds a title.
    if (current.isValid() && current.column() != GameListModel::Title)
        setCurrentIndex(current.siblingAtColumn(GameListModel::Title));
    QTableView::keyboardSearch(search);
}

void GameTableView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The mask drops only the keypad flag. The keypad's Enter therefore counts, while Shift+Enter
    // or Ctrl+Enter go on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Taken here, so that it starts no launch of the window's settings.
        event->accept();
        // With no current row, Enter is still swallowed but plays nothing.
        if (currentIndex().isValid())
            emit playAsked(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

void GameTableView::contextMenuEvent(QContextMenuEvent *event)
{
    QModelIndex index;
    QPoint at;
    if (event->reason() == QContextMenuEvent::Keyboard) {
        index = currentIndex();
        // With no current index, the index is invalid and the check below returns before any menu.
        at = visualRect(index).center();
    } else {
        // Mouse events come through the viewport, in its coordinates.
        at = event->pos();
        index = indexAt(at);
        if (index.isValid())
            setCurrentIndex(index);
    }
    if (!index.isValid())
        return;
    // In both branches, at is in viewport coordinates, so the mapping to global starts from the
    // viewport.
    emit menuAsked(index, viewport()->mapToGlobal(at));
}
