// The rows of the games list, made from what the scans found, the catalogues and
// the played time, and their order by any column.
#pragma once

#include "games/DatCatalogue.h"
#include "games/GameCache.h"
#include "games/PlayedTime.h"

#include <QHash>

#include <vector>

// The columns of the list, in their order.
struct GameColumns {
    enum Column { Title, Kind, Year, MakerOrRegion, LastPlayed, TimePlayed, Setup, ColumnCount };
};

struct GameRow {
    QByteArray path;
    ImageKind kind = ImageKind::None;
    // From a catalogue that lists the image's checksum, else from its file name.
    GameName name;
    // What sorts by title, and the filter looks in besides the file name.
    QString titleKey;
    // The file is not there (any more), or its folder cannot be read.
    bool missing = false;
    PlayRecord play;

    bool operator==(const GameRow &other) const;
};

using PlayRecords = QHash<QByteArray, PlayRecord>;

// The row of file; catalogue names it where it lists its checksum.
GameRow RowOf(const GameFile &file, const GameCatalogue &catalogue, const PlayRecords &plays, bool missing);

// Whether path lies in folder or below it.
bool IsBelow(const QByteArray &path, const QByteArray &folder);

// The rows of the named folders, each game once: every image their last scans
// found, named by any of their catalogues; those of a folder that could not be
// read marked missing; and the games known to the played time that lie below a
// named folder and were not found, missing.
std::vector<GameRow> BuildRows(const std::vector<QByteArray> &folders, const FolderMap &contents,
                               const PlayRecords &plays);

// The order of the list by a column (GameColumns): by its value, then
// by title, then by path, so that the order is the same from one sort to the
// next; descending turns the whole order round.
struct RowOrder {
    int column = 0;
    bool descending = false;

    bool operator()(const GameRow &a, const GameRow &b) const;
};

// Puts rows in order; newRow, when given, says where each row went. Rows in
// order already are left as they are.
void SortRows(std::vector<GameRow> &rows, const RowOrder &order, std::vector<int> *newRow = nullptr);
