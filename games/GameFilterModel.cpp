// Filtering and sorting straight on the rows, without a QVariant per look.
#include "games/GameFilterModel.h"

#include "games/GameListModel.h"

namespace {

// Sorts by the column's value, then by title, then by path, so that the order
// is the same from one sort to the next.
int CompareTitles(const GameRow &a, const GameRow &b)
{
    if (const int c = a.titleKey.compare(b.titleKey))
        return c;
    return a.path < b.path ? -1 : a.path == b.path ? 0 : 1;
}

template <typename T>
int Compare(const T &a, const T &b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

int CompareColumn(int column, const GameRow &a, const GameRow &b)
{
    switch (GameListModel::Column(column)) {
    case GameListModel::Kind:
        return Compare(int(a.kind), int(b.kind));
    case GameListModel::Year:
        return a.name.year.compare(b.name.year);
    case GameListModel::MakerOrRegion: {
        const QString &ma = a.name.maker.isEmpty() ? a.name.region : a.name.maker;
        const QString &mb = b.name.maker.isEmpty() ? b.name.region : b.name.maker;
        return ma.compare(mb, Qt::CaseInsensitive);
    }
    case GameListModel::LastPlayed:
        return Compare(a.play.lastPlayed, b.play.lastPlayed);
    case GameListModel::TimePlayed:
        return Compare(a.play.playedMs, b.play.playedMs);
    case GameListModel::Setup:
        return QString::fromUtf8(a.play.setup).compare(QString::fromUtf8(b.play.setup), Qt::CaseInsensitive);
    case GameListModel::Title:
    case GameListModel::ColumnCount:
        break;
    }
    return 0;
}

} // namespace

GameFilterModel::GameFilterModel(GameListModel *games, QObject *parent)
    : QSortFilterProxyModel(parent), games_(games)
{
    setSourceModel(games);
    setDynamicSortFilter(true);
}

void GameFilterModel::SetFilterText(const QString &text)
{
    text_ = text;
    QStringList words = text.simplified().toCaseFolded().split(u' ', Qt::SkipEmptyParts);
    if (words == words_)
        return;
    words_ = std::move(words);
    invalidateRowsFilter();
}

bool GameFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QString &haystack = games_->Row(sourceRow).filterText;
    for (const QString &word : words_)
        if (!haystack.contains(word))
            return false;
    return true;
}

bool GameFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const GameRow &a = games_->Row(left.row());
    const GameRow &b = games_->Row(right.row());
    const int c = CompareColumn(left.column(), a, b);
    return c != 0 ? c < 0 : CompareTitles(a, b) < 0;
}
