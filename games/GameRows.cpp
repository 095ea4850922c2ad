// Rows from the scans' contents, keyed by path, and their order.
#include "games/GameRows.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

// Needs only operator< of T: Compare(3, 5) is -1, Compare(5, 3) is 1, and equal values give 0.
template <typename T>
int Compare(const T &a, const T &b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

// TOSEC rows show their maker, while No-Intro rows have no maker and fall back to their region, so
// both conventions sort in the one column.
const QString &MakerOrRegion(const GameName &name)
{
    return name.maker.isEmpty() ? name.region : name.maker;
}

// A column's values; 0 for the title, which sorts after them all.
int CompareColumn(int column, const GameRow &a, const GameRow &b)
{
    // A column outside the enum matches no case and, like Title, gives 0, so titleKey then
    // decides.
    switch (GameColumns::Column(column)) {
    case GameColumns::Kind:
        return Compare(int(a.kind), int(b.kind));
    case GameColumns::Year:
        // Years compare as text, so "" comes first and "198x" comes after "1983" because 'x'
        // follows '3'.
        return a.name.year.compare(b.name.year);
    case GameColumns::MakerOrRegion:
        return MakerOrRegion(a.name).compare(MakerOrRegion(b.name), Qt::CaseInsensitive);
    case GameColumns::LastPlayed:
        return Compare(a.play.lastPlayed, b.play.lastPlayed);
    case GameColumns::TimePlayed:
        return Compare(a.play.playedMs, b.play.playedMs);
    case GameColumns::Setup:
        // Both set-ups are lowered at every comparison, so case does not split names that differ
        // only in it.
        return Compare(a.play.setup.toLower(), b.play.setup.toLower());
    case GameColumns::Title:
    case GameColumns::ColumnCount:
        break;
    }
    return 0;
}

} // namespace

bool GameRow::operator==(const GameRow &other) const
{
    return path == other.path && kind == other.kind && name == other.name && missing == other.missing
           && play.lastPlayed == other.play.lastPlayed && play.playedMs == other.play.playedMs
           && play.setup == other.play.setup;
}

// Ties fall to titleKey, then path. With paths kept unique by BuildRows, no two rows compare
// equal, and descending reverses every comparison, not just the column's.
bool RowOrder::operator()(const GameRow &a, const GameRow &b) const
{
    int c = CompareColumn(column, a, b);
    if (c == 0)
        c = a.titleKey.compare(b.titleKey);
    if (c == 0)
        c = Compare(a.path, b.path);
    return descending ? c > 0 : c < 0;
}

void SortRows(std::vector<GameRow> &rows, const RowOrder &order, std::vector<int> *newRow)
{
    // Rows that are already in order are not moved at all, and newRow is then the identity 0, 1, 2
    // and so on.
    if (std::is_sorted(rows.begin(), rows.end(), order)) {
        if (newRow) {
            newRow->resize(rows.size());
            std::iota(newRow->begin(), newRow->end(), 0);
        }
        return;
    }
    // The rows are large: their places are sorted, and the rows then go round
    // their cycles in place, without a second list of them.
    std::vector<int> sorted(rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    // After this, sorted[i] is the old place of the row that belongs at place i.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return order(rows[std::size_t(a)], rows[std::size_t(b)]); });
    std::vector<bool> placed(rows.size(), false);
    // Rows A, B, C with sorted {2, 0, 1}: from place 0, place 0 takes C, place 2 takes B, and the
    // held A ends at place 1, giving C, A, B.
    for (std::size_t start = 0; start < rows.size(); ++start) {
        if (placed[start])
            continue;
        GameRow held = std::move(rows[start]);
        std::size_t at = start;
        for (std::size_t from = std::size_t(sorted[at]); from != start; from = std::size_t(sorted[at])) {
            rows[at] = std::move(rows[from]);
            placed[at] = true;
            at = from;
        }
        rows[at] = std::move(held);
        placed[at] = true;
    }
    if (newRow) {
        newRow->resize(rows.size());
        // This inverts sorted: in the example above, newRow is {1, 2, 0}, the new place of each
        // old row.
        for (std::size_t i = 0; i < sorted.size(); ++i)
            (*newRow)[std::size_t(sorted[i])] = int(i);
    }
}

GameRow RowOf(const GameFile &file, const GameCatalogue &catalogue, const PlayRecords &plays, bool missing)
{
    GameRow row;
    row.path = file.path;
    row.kind = file.kind;
    row.missing = missing;
    // A catalogue is looked up only when the file has a checksum, so other files keep the name and
    // titleKey from their file name.
    const CatalogueEntry *listed = file.hasCrc && !catalogue.IsEmpty() ? catalogue.Find(file.crc, file.size) : nullptr;
    row.name = listed ? listed->name : file.name;
    row.titleKey = listed ? listed->titleKey : file.titleKey;
    // With no record, the play fields keep their defaults, and only the path is set.
    if (const auto play = plays.constFind(file.path); play != plays.cend())
        row.play = *play;
    else
        row.play.path = file.path;
    return row;
}

bool IsBelow(const QByteArray &path, const QByteArray &folder)
{
    if (folder.endsWith('/'))
        return path.startsWith(folder);
    // The '/' check keeps "/games2/x" from counting as below "/games". A path equal to the folder
    // is not below it.
    return path.size() > folder.size() && path.startsWith(folder) && path.at(folder.size()) == '/';
}

std::vector<GameRow> BuildRows(const std::vector<QByteArray> &folders, const FolderMap &contents,
                               const PlayRecords &plays)
{
    // One catalogue merges those of every named folder, so one folder's catalogue can name files
    // found in another.
    GameCatalogue catalogue;
    for (const QByteArray &folder : folders)
        if (const auto it = contents.find(folder); it != contents.end())
            catalogue.Add(it->second.catalogue);

    // Only folders inside others find the same file twice.
    bool nested = false;
    // Also true when a folder is named twice, since two equal entries sit at different addresses.
    for (const QByteArray &a : folders)
        for (const QByteArray &b : folders)
            nested = nested || (&a != &b && (a == b || IsBelow(a, b)));

    // Room for them all at once: grown folder by folder, the rows would be moved
    // again for every folder.
    std::size_t files = 0;
    for (const QByteArray &folder : folders)
        if (const auto it = contents.find(folder); it != contents.end())
            files += it->second.files.size();
    std::vector<GameRow> rows;
    rows.reserve(files);
    QSet<QByteArray> listed;
    // The played games among them, to find those that no scan found.
    QSet<QByteArray> playedFound;
    for (const QByteArray &folder : folders) {
        const auto it = contents.find(folder);
        if (it == contents.end())
            continue;
        const bool missing = it->second.state == FolderContents::State::Unreadable;
        for (const GameFile &file : it->second.files) {
            // The seen-path set is kept only when folders overlap; the first folder in the list to
            // find a file gives its row and its missing flag.
            if (nested) {
                if (listed.contains(file.path))
                    continue;
                listed.insert(file.path);
            }
            rows.push_back(RowOf(file, catalogue, plays, missing));
            if (!plays.isEmpty() && plays.contains(file.path))
                playedFound.insert(file.path);
        }
    }
    // A played game that no scan found gets one missing row, under the first named folder it lies
    // below, and only if its path names an image kind.
    for (const PlayRecord &play : plays) {
        if (playedFound.contains(play.path) || KindOfImage(play.path.toStdString()) == ImageKind::None)
            continue;
        for (const QByteArray &folder : folders)
            if (IsBelow(play.path, folder)) {
                rows.push_back(RowOf(GameFileAt(play.path, 0, 0), catalogue, plays, true));
                break;
            }
    }
    return rows;
}
