// Filtering straight on the rows, without a QVariant per look.
#include "games/GameFilterModel.h"

#include "games/GameListModel.h"

GameFilterModel::GameFilterModel(GameListModel *games, QObject *parent)
    : QSortFilterProxyModel(parent), games_(games)
{
    setSourceModel(games);
}

void GameFilterModel::SetFilterText(const QString &text)
{
    text_ = text;
    QStringList words = text.simplified().toCaseFolded().split(u' ', Qt::SkipEmptyParts);
    if (words == words_)
        return;
    words_ = std::move(words);
    // One change of layout: rows removed range by range would cost a view's
    // header a walk over its sections for each range.
    invalidate();
}

void GameFilterModel::sort(int column, Qt::SortOrder order)
{
    games_->sort(column, order);
}

bool GameFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const GameRow &row = games_->Row(sourceRow);
    for (const QString &word : words_)
        if (!row.titleKey.contains(word) && !row.fileKey.contains(word))
            return false;
    return true;
}
