// The games list's view: a row is a game, Enter plays it, typing jumps to a
// title, and Tab leaves the list rather than walk its cells.
#pragma once

#include <QTableView>

class GameTableView : public QTableView {
    Q_OBJECT

public:
    explicit GameTableView(QWidget *parent = nullptr);

    // Typing searches the titles, whichever cell is current.
    void keyboardSearch(const QString &search) override;

signals:
    // Enter, or a double click, on the game at index.
    void playAsked(const QModelIndex &index);
    // The context menu, from the mouse or the keyboard, for the game at index,
    // to be shown at global.
    void menuAsked(const QModelIndex &index, const QPoint &global);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
