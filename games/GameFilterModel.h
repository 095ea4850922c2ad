// The games list as the user sees it: narrowed by the filter's words (each found
// in the title or the file name, in any order, without regard to case). A sort
// asked of it sorts the list's own rows (GameListModel::sort), whose order it
// keeps.
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

#include <vector>

class GameListModel;

class GameFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit GameFilterModel(GameListModel *games, QObject *parent = nullptr);

    void SetFilterText(const QString &text);
    const QString &FilterText() const { return text_; }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    GameListModel *games_;
    QString text_;
    QStringList words_;
    // Whether each word is ASCII alone, to be looked for in a file name's bytes.
    std::vector<bool> asciiWords_;
};
