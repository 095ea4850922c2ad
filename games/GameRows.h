// The rows of the games list, made from what the scans found, the catalogues and
// the played time.
#pragma once

#include "games/DatCatalogue.h"
#include "games/GameCache.h"
#include "games/PlayedTime.h"

#include <QHash>

#include <vector>

struct GameRow {
    QByteArray path;
    ImageKind kind = ImageKind::None;
    // From a catalogue that lists the image's checksum, else from its file name.
    GameName name;
    QString fileName;
    // The file is not there (any more), or its folder cannot be read.
    bool missing = false;
    PlayRecord play;
    // What the filter looks in, and what sorts by title: case-folded.
    QString filterText;
    QString titleKey;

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
