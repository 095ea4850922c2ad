// Reading Logiqx DAT files with QXmlStreamReader.
#include "games/DatCatalogue.h"

#include <QXmlStreamReader>

namespace {

// The name of the game a rom belongs to: its game's "name", else its description.
struct GameElement {
    QString name;
    QString description;
    // The roms are held here until the whole element has been read, since the description that may
    // name them can come after them.
    std::vector<CatalogueEntry> roms;
};

// Called with the reader on a game's start tag; the loop consumes everything up to its end tag, so
// the caller resumes at the next sibling.
void ReadGame(QXmlStreamReader &xml, std::vector<CatalogueEntry> &entries)
{
    GameElement game;
    game.name = xml.attributes().value(QLatin1StringView("name")).toString().trimmed();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"description") {
            game.description = xml.readElementText().trimmed();
        } else if (xml.name() == u"rom") {
            const QXmlStreamAttributes attributes = xml.attributes();
            bool crcRead = false;
            // The crc is parsed as hexadecimal, so "1a2b3c4d" gives 0x1A2B3C4D; a missing or
            // unreadable crc leaves crcRead false.
            const quint32 crc = attributes.value(QLatin1StringView("crc")).toString().toUInt(&crcRead, 16);
            bool sizeRead = false;
            const qint64 size = attributes.value(QLatin1StringView("size")).toLongLong(&sizeRead);
            if (crcRead)
                game.roms.push_back({crc, sizeRead && size >= 0 ? size : -1, {}, {}});
            // The rom's children are not read, so it must be skipped whole, or the loop would step
            // into them.
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    const GameName name = ParseGameName(game.name.isEmpty() ? game.description : game.name);
    // A game with no title adds none of its roms.
    if (name.title.isEmpty())
        return;
    const QString titleKey = TitleKey(name);
    for (CatalogueEntry &rom : game.roms) {
        rom.name = name;
        rom.titleKey = titleKey;
        entries.push_back(std::move(rom));
    }
}

} // namespace

QString ReadDatCatalogue(const QByteArray &bytes, std::vector<CatalogueEntry> &entries)
{
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"datafile")
        return xml.hasError() ? xml.errorString() : QStringLiteral("no <datafile> element");
    // Gathered apart, so that bytes that fail to parse add nothing to entries.
    std::vector<CatalogueEntry> read;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"game" || xml.name() == u"machine")
            ReadGame(xml, read);
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError())
        return xml.errorString();
    entries.insert(entries.end(), read.begin(), read.end());
    return {};
}

void GameCatalogue::Add(const std::vector<CatalogueEntry> &entries)
{
    for (const CatalogueEntry &entry : entries)
        byCrc_.insert(entry.crc, entry);
}

const CatalogueEntry *GameCatalogue::Find(quint32 crc, qint64 size) const
{
    // constFind gives every value stored under crc one after another; the loop stops at the first
    // different key.
    for (auto it = byCrc_.constFind(crc); it != byCrc_.cend() && it.key() == crc; ++it)
        if (it->size < 0 || it->size == size)
            return &*it;
    return nullptr;
}
