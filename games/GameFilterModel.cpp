// Filtering straight on the rows, without a QVariant per look.
#include "games/GameFilterModel.h"

#include "games/GameListModel.h"

#include <algorithm>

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
    asciiWords_.clear();
    for (const QString &word : words_)
        asciiWords_.push_back(std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; }));
    // One change of layout: rows removed range by range would cost a view's
    // header a walk over its sections for each range.
    invalidate();
}

void GameFilterModel::sort(int column, Qt::SortOrder order)
{
    games_->sort(column, order);
}

// The file name is looked at in the path's bytes, as Latin-1, for a word of ASCII
// letters: a byte of a UTF-8 sequence is no ASCII letter, so what matches is what
// matches in the decoded name, and no decoded, case-folded copy of ten thousand
// file names is kept. Other words look in the decoded name.
bool GameFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const GameRow &row = games_->Row(sourceRow);
    const qsizetype slash = row.path.lastIndexOf('/');
    const QLatin1StringView bytes(row.path.constData() + slash + 1, row.path.size() - slash - 1);
    QString decoded;
    for (std::size_t w = 0; w < std::size_t(words_.size()); ++w) {
        const QString &word = words_[qsizetype(w)];
        if (row.titleKey.contains(word))
            continue;
        if (asciiWords_[w]) {
            if (!bytes.contains(word, Qt::CaseInsensitive))
                return false;
            continue;
        }
        if (decoded.isNull())
            decoded = ShownFileName(row.path).toCaseFolded();
        if (!decoded.contains(word))
            return false;
    }
    return true;
}
