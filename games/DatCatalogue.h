// Catalogues of game images in the Logiqx XML format that collections publish
// (a <datafile> of <game> elements, each with <rom name size crc>), and finding
// an image's game in them by its CRC-32 and size.
#pragma once

#include "games/GameFile.h"

#include <QHash>
#include <QString>

#include <vector>

// Every rom of every game (or machine) in the catalogue's bytes, each named by its
// game's name as ParseGameName reads it. Returns "" or why the bytes are no
// catalogue; a rom without a readable crc is passed over.
QString ReadDatCatalogue(const QByteArray &bytes, std::vector<CatalogueEntry> &entries);

// The entries of several catalogues, looked up by checksum.
class GameCatalogue {
public:
    void Add(const std::vector<CatalogueEntry> &entries);
    bool IsEmpty() const { return byCrc_.isEmpty(); }
    // The game whose rom has crc and size (or crc alone, where the catalogue gives
    // no size); nothing when none has.
    const CatalogueEntry *Find(quint32 crc, qint64 size) const;

private:
    QMultiHash<quint32, CatalogueEntry> byCrc_;
};
