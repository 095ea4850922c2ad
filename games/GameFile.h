// What a scan of the game folders finds: image files with what their names tell,
// and the catalogues (DAT files) that lie among them.
#pragma once

#include "games/GameName.h"
#include "settings/GameImages.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// One game image. The path is the system's bytes, which need not be UTF-8:
// it is what plays and what identifies the game.
struct GameFile {
    QByteArray path;
    qint64 size = 0;
    // Last change, in nanoseconds since the epoch: with the size, whether the
    // checksum taken before still holds.
    qint64 modified = 0;
    bool hasCrc = false;
    quint32 crc = 0;
    ImageKind kind = ImageKind::None;
    // What its file name tells.
    GameName name;
    // What the list sorts by and filters on (TitleKey), worked out once where
    // the file is found rather than each time the list is made.
    QString titleKey;
};

// A game named in a catalogue, by the checksum and size of its image.
struct CatalogueEntry {
    quint32 crc = 0;
    // -1 where the catalogue gives no size.
    qint64 size = -1;
    GameName name;
    QString titleKey;
};

// Everything one named folder held at its last scan.
struct FolderContents {
    enum class State {
        Read,
        // The folder itself could not be read (gone, or no folder): its games are
        // kept as they were, marked missing.
        Unreadable,
        // The folder did not answer: its games stay as they were.
        NoAnswer,
    };
    State state = State::Read;
    // Why it could not be read, in words.
    QString problem;
    std::vector<GameFile> files;
    std::vector<CatalogueEntry> catalogue;
};

// The file name of path, as the window shows it.
QString ShownFileName(const QByteArray &path);
// The game image at path, its kind and name read from its file name.
GameFile GameFileAt(const QByteArray &path, qint64 size, qint64 modified);
// What the list sorts by: the title and flags, case-folded.
QString TitleKey(const GameName &name);
