// The games list's rows and what each column shows of them.
#include "games/GameListModel.h"

#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Column headings, as the header shows them and screen readers read them.
const char *const headings[GameListModel::ColumnCount] = {
    "Title", "Kind", "Year", "Maker or region", "Last played", "Time played", "Set-up",
};

// Returns a reference into name, not a copy; valid only while the row lives.
const QString &MakerOrRegionOf(const GameName &name)
{
    return name.maker.isEmpty() ? name.region : name.maker;
}

// The title and flags joined as TitleKey joins them, but not case-folded. The missing mark is for
// display only, so the filter never matches it. Example: "Elite", "[a]", missing gives "Elite [a]
// (missing)".
QString ShownTitle(const GameRow &row)
{
    QString title = row.name.flags.isEmpty() ? row.name.title : row.name.title + u' ' + row.name.flags;
    return row.missing ? title + QStringLiteral(" (missing)") : title;
}

} // namespace

QString GameListModel::KindText(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Cartridge:
        return QStringLiteral("Cartridge");
    case ImageKind::Disk:
        return QStringLiteral("Disk");
    case ImageKind::Cassette:
        return QStringLiteral("Cassette");
    // None shows an empty cell.
    case ImageKind::None:
        break;
    }
    return {};
}

QString GameListModel::PlayedText(qint64 milliseconds)
{
    const qint64 minutes = milliseconds / 60000;
    // Zero or less means never played, which shows an empty cell.
    if (milliseconds <= 0)
        return {};
    // Under a minute shows at least 1 s: 400 ms gives "1 s", and 59999 ms gives "59 s".
    if (minutes == 0)
        return QStringLiteral("%1 s").arg(std::max<qint64>(1, milliseconds / 1000));
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    // 3900000 ms is 65 minutes, which shows "1 h 05 min", the minutes padded to two digits.
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString GameListModel::LastPlayedText(qint64 millisecondsSinceEpoch)
{
    // Zero or less means never played, which shows an empty cell.
    if (millisecondsSinceEpoch <= 0)
        return {};
    const QLocale locale;
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch);
    // To the minute: the seconds of a day's play say nothing.
    static const QRegularExpression seconds(QStringLiteral("[:.]ss"));
    // Removes the seconds and the separator before them from the locale's short time format, so
    // "HH:mm:ss" becomes "HH:mm".
    const QString time = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), time);
}

void GameListModel::SetRows(std::vector<GameRow> rows)
{
    // From nothing, or to nothing: one reset is quicker for a view than a batch.
    if (rows_.empty() || rows.empty()) {
        // A reset shows the rows as they lie, so they are put in the current order first.
        SortRows(rows, order_);
        beginResetModel();
        rows_ = std::move(rows);
        Reindex();
        endResetModel();
        return;
    }
    // Maps each path to its place in the new rows. If a path comes twice, QHash keeps the later
    // index.
    QHash<QByteArray, int> wanted;
    wanted.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        wanted.insert(rows[i].path, int(i));

    // Rows that go, in runs from the end, so that the indexes before stay.
    for (int end = int(rows_.size()); end > 0;) {
        // Example: old A B C D, wanted {A, D}. D is kept. Then C and B go together as rows 1 to 2
        // in one removal. Then A is kept.
        if (wanted.contains(rows_[std::size_t(end - 1)].path)) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && !wanted.contains(rows_[std::size_t(first - 1)].path))
            --first;
        beginRemoveRows({}, first, end - 1);
        rows_.erase(rows_.begin() + first, rows_.begin() + end);
        endRemoveRows();
        end = first;
    }
    // Append adds to index_, so index_ must match rows_ after the removals.
    Reindex();

    std::vector<bool> kept(rows.size(), false);
    int firstChanged = -1, lastChanged = -1;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        // Every row left is in wanted, so from is always a valid index into rows.
        const int from = wanted.value(rows_[r].path);
        kept[std::size_t(from)] = true;
        if (!(rows_[r] == rows[std::size_t(from)])) {
            rows_[r] = std::move(rows[std::size_t(from)]);
            // Changes are reported as one span from the first changed row to the last, unchanged
            // rows between included: one signal rather than one per row.
            firstChanged = firstChanged < 0 ? int(r) : firstChanged;
            lastChanged = int(r);
        }
    }
    if (firstChanged >= 0)
        emit dataChanged(index(firstChanged, 0), index(lastChanged, ColumnCount - 1));

    std::vector<GameRow> added;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!kept[i])
            added.push_back(std::move(rows[i]));
    // New rows go at the end, and Resort then moves them into order.
    Append(added);
    Resort();
}

void GameListModel::AddRows(std::vector<GameRow> rows)
{
    // A path listed already keeps its row: found files never replace rows here.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](const GameRow &row) { return index_.contains(row.path); }),
               rows.end());
    // The same path twice in one batch is listed once.
    QSet<QByteArray> seen;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&seen](const GameRow &row) {
                                  const bool twice = seen.contains(row.path);
                                  seen.insert(row.path);
                                  return twice;
                              }),
               rows.end());
    // Into an empty list, SetRows sorts the rows and resets once.
    if (rows_.empty()) {
        SetRows(std::move(rows));
        return;
    }
    Append(rows);
    Resort();
}

// Moves out of the caller's rows, leaving those elements empty. index_ is extended, not rebuilt.
void GameListModel::Append(std::vector<GameRow> &rows)
{
    if (rows.empty())
        return;
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    for (GameRow &row : rows) {
        index_.insert(row.path, int(rows_.size()));
        rows_.push_back(std::move(row));
    }
    endInsertRows();
}

void GameListModel::SetPlay(const PlayRecord &record)
{
    const int row = RowOf(record.path);
    if (row < 0)
        return;
    rows_[std::size_t(row)].play = record;
    emit dataChanged(index(row, LastPlayed), index(row, Setup));
    // The order may rest on played time or last played, so the row may have to move.
    Resort();
}

void GameListModel::sort(int column, Qt::SortOrder order)
{
    // A column out of range leaves the order as it was.
    if (column < 0 || column >= ColumnCount)
        return;
    order_ = {column, order == Qt::DescendingOrder};
    Resort();
}

void GameListModel::Resort()
{
    // Already in order: no layout signals, so views keep their state untouched.
    if (std::is_sorted(rows_.begin(), rows_.end(), order_))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow;
    // Sorts rows_ in place. newRow gives each old row's new position, used below as newRow[old
    // row].
    SortRows(rows_, order_, &newRow);
    // Persistent indexes, such as a view's selection and current item, are moved to their rows'
    // new places before layoutChanged.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &old : before)
        after << index(newRow[std::size_t(old.row())], old.column());
    changePersistentIndexList(before, after);
    Reindex();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GameListModel::Reindex()
{
    index_.clear();
    index_.reserve(qsizetype(rows_.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i)
        index_.insert(rows_[i].path, int(i));
}

int GameListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: an item has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int GameListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GameListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const GameRow &row = rows_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (Column(index.column())) {
        case Title:
            return ShownTitle(row);
        case Kind:
            return KindText(row.kind);
        case Year:
            // Whatever value the name holds for the year, passed as it is.
            return row.name.year;
        case MakerOrRegion:
            return MakerOrRegionOf(row.name);
        case LastPlayed:
            return LastPlayedText(row.play.lastPlayed);
        case TimePlayed:
            return PlayedText(row.play.playedMs);
        case Setup:
            // The set-up's bytes are taken as UTF-8.
            return QString::fromUtf8(row.play.setup);
        case ColumnCount:
            break;
        }
        return {};
    case Qt::ToolTipRole:
        // The whole path, decoded as the system's file names are.
        return row.missing ? QStringLiteral("Not there: %1").arg(QFile::decodeName(row.path))
                           : QFile::decodeName(row.path);
    case Qt::FontRole:
        if (row.missing) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case PathRole:
        // The raw bytes, which identify the game, not the decoded text.
        return row.path;
    }
    return {};
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headings, and only for columns in range.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromLatin1(headings[section]);
    return {};
}
