// What game images' names tell: No-Intro and TOSEC names read into title, year,
// maker or region and flags; names of neither convention shown as they are; and
// catalogues (Logiqx DAT files) that name an image by its CRC-32 and size.
#include "games/DatCatalogue.h"
#include "games/GameName.h"

#include <QTest>

// Registers the enum with Qt's meta-type system, so it can be a QTest data column and be compared
// by QTEST; without it, addColumn<C> does not compile.
Q_DECLARE_METATYPE(GameName::Convention)

class tst_GameNames : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot fills the rows that its namesake runs once per row, taking the values by
    // column name.
    void namesAreRead_data();
    void namesAreRead();
    void catalogueNamesByChecksumAndSize_data();
    void catalogueNamesByChecksumAndSize();
    void whatIsNoCatalogueIsRefused_data();
    void whatIsNoCatalogueIsRefused();
};

// Each row gives a name, the convention expected from it and five fields, where an empty string
// means the field is absent; flags come back as one text, groups joined by a single space with
// their brackets kept.
void tst_GameNames::namesAreRead_data()
{
    using C = GameName::Convention;
    QTest::addColumn<QString>("name");
    QTest::addColumn<C>("convention");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("flags");
    // No-Intro: the region comes first, the rest are flags.
    QTest::newRow("no-intro region") << "Donkey Kong (USA)" << C::NoIntro << "Donkey Kong" << "" << ""
                                     << "USA" << "";
    // The first group after the title is the region, taken as it stands, commas and all; every
    // later group goes to flags unchanged.
    QTest::newRow("no-intro regions and revision")
        << "Zaxxon (USA, Europe) (Rev 1)" << C::NoIntro << "Zaxxon" << "" << "" << "USA, Europe" << "(Rev 1)";
    QTest::newRow("no-intro languages, state and dump flag")
        << "Smurf - Rescue in Gargamel's Castle (Europe) (En,Fr,De) (Beta) [b]" << C::NoIntro
        << "Smurf - Rescue in Gargamel's Castle" << "" << "" << "Europe" << "(En,Fr,De) (Beta) [b]";
    // The title is kept as written, so a trailing ", The" stays where it is.
    QTest::newRow("no-intro, article after the title")
        << "Legend of Zelda, The (Japan) (v1.1)" << C::NoIntro << "Legend of Zelda, The" << "" << ""
        << "Japan" << "(v1.1)";
    // Spaces around the name and between groups are dropped, and groups may touch with no space
    // between them.
    QTest::newRow("no-intro, odd spacing")
        << "  Frogger   (World)(Rev A)  " << C::NoIntro << "Frogger" << "" << "" << "World" << "(Rev A)";
    // TOSEC: the date and the publisher right after the title.
    QTest::newRow("tosec year and maker") << "Zaxxon (1983)(Coleco)" << C::Tosec << "Zaxxon" << "1983"
                                          << "Coleco" << "" << "";
    // After the year and maker, a group that is a country fills region, and bracket groups become
    // flags.
    QTest::newRow("tosec country and alternate")
        << "Buck Rogers - Planet of Zoom (1983)(Sega)(US)[a]" << C::Tosec << "Buck Rogers - Planet of Zoom"
        << "1983" << "Sega" << "US" << "[a]";
    // A full date is cut to its year, "(-)" leaves the maker empty, and two touching bracket
    // groups come out as "[cr Team] [h]".
    QTest::newRow("tosec full date, unknown maker, several flags")
        << "SmartBASIC v1.0 (1983-05-12)(-)[cr Team][h]" << C::Tosec << "SmartBASIC v1.0" << "1983" << ""
        << "" << "[cr Team] [h]";
    // A year with an unknown digit is kept as written, and a group that is no country goes to
    // flags.
    QTest::newRow("tosec unknown digits and a disk's label")
        << "Adam Calc (198x)(Coleco)(Disk 1 of 2)" << C::Tosec << "Adam Calc" << "198x" << "Coleco" << ""
        << "(Disk 1 of 2)";
    // A group between the title and the date leaves the title and comes first in flags.
    QTest::newRow("tosec demo before the date")
        << "Moon Patrol (demo) (1984)(Atarisoft)(GB-US)" << C::Tosec << "Moon Patrol" << "1984" << "Atarisoft"
        << "GB-US" << "(demo)";
    QTest::newRow("tosec, odd spacing") << "Pitfall!  (1983) (Activision) [!]" << C::Tosec << "Pitfall!"
                                        << "1983" << "Activision" << "" << "[!]";
    // Neither: the name as it stands.
    QTest::newRow("no brackets") << "my game" << C::None << "my game" << "" << "" << "" << "";
    // One group that is neither a region nor a year and maker pair reads as no convention: the
    // whole name becomes the title.
    QTest::newRow("a group that is no region")
        << "Pac-Man (Atarisoft)" << C::None << "Pac-Man (Atarisoft)" << "" << "" << "" << "";
    // A year alone is not enough for TOSEC; the maker must follow it.
    QTest::newRow("a year without a publisher")
        << "Frogger (1983)" << C::None << "Frogger (1983)" << "" << "" << "" << "";
    QTest::newRow("an unclosed bracket") << "Frogger (USA" << C::None << "Frogger (USA" << "" << "" << "" << "";
    QTest::newRow("text between groups")
        << "Frogger (USA) by Konami" << C::None << "Frogger (USA) by Konami" << "" << "" << "" << "";
    // With nothing before the first group there is no title to split off, so the name stays whole.
    QTest::newRow("only groups") << "(USA)" << C::None << "(USA)" << "" << "" << "" << "";
    QTest::newRow("empty") << "" << C::None << "" << "" << "" << "" << "";
}

// The name is parsed once; each QTEST then compares one field against the column of the same name
// in the current row.
void tst_GameNames::namesAreRead()
{
    QFETCH(QString, name);
    const GameName read = ParseGameName(name);
    QTEST(read.convention, "convention");
    QTEST(read.title, "title");
    QTEST(read.year, "year");
    QTEST(read.maker, "maker");
    QTEST(read.region, "region");
    QTEST(read.flags, "flags");
}

namespace {

// A catalogue of two games: one whose rom gives its size, one whose rom does not.
const char catalogue[] = R"DAT(<?xml version="1.0"?>
<!DOCTYPE datafile PUBLIC "-//Logiqx//DTD ROM Management Datafile//EN" "http://www.logiqx.com/Dats/datafile.dtd">
<datafile>
  <header><name>Coleco - ColecoVision</name></header>
  <game name="Donkey Kong (USA, Europe) (Rev 1)">
    <description>Donkey Kong (USA, Europe) (Rev 1)</description>
    <rom name="Donkey Kong (USA, Europe) (Rev 1).col" size="16384" crc="8A0D5B6A"/>
  </game>
  <machine name="">
    <description>Zaxxon (1983)(Coleco)</description>
    <rom name="Zaxxon (1983)(Coleco).rom" crc="0a1b2c3d"/>
  </machine>
  <game name="Broken"><rom name="broken.rom" size="1" crc="not hex"/></game>
</datafile>
)DAT";

} // namespace

// An empty expected title means Find must return no entry.
void tst_GameNames::catalogueNamesByChecksumAndSize_data()
{
    QTest::addColumn<quint32>("crc");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("title");
    QTest::newRow("checksum and size") << quint32(0x8A0D5B6A) << qint64(16384) << "Donkey Kong";
    // The same checksum with another size gives no match, so the size counts whenever the rom
    // states one.
    QTest::newRow("checksum, another size") << quint32(0x8A0D5B6A) << qint64(8192) << "";
    // This rom states no size, so any size matches its checksum; the lowercase hex must still
    // read, and with an empty name the title comes from the description.
    QTest::newRow("checksum of a rom without a size, from the description")
        << quint32(0x0A1B2C3D) << qint64(12345) << "Zaxxon";
    QTest::newRow("a file the catalogue does not list") << quint32(0x12345678) << qint64(16384) << "";
}

// The catalogue also holds a game whose crc is not hex, yet reading must return an empty error, so
// such an entry is skipped rather than failing the whole file.
void tst_GameNames::catalogueNamesByChecksumAndSize()
{
    QFETCH(quint32, crc);
    QFETCH(qint64, size);
    QFETCH(QString, title);
    std::vector<CatalogueEntry> entries;
    // ReadDatCatalogue returns an error text, which is empty on success.
    QCOMPARE(ReadDatCatalogue(catalogue, entries), QString());
    GameCatalogue games;
    games.Add(entries);
    // Find returns null when no entry matches both keys.
    const CatalogueEntry *entry = games.Find(crc, size);
    const GameName *found = entry ? &entry->name : nullptr;
    QCOMPARE(found ? found->title : QString(), title);
    // For the first game, the entry's name must also be read into region and flags, not just the
    // title.
    if (found && title == u"Donkey Kong") {
        QCOMPARE(found->region, QStringLiteral("USA, Europe"));
        QCOMPARE(found->flags, QStringLiteral("(Rev 1)"));
    }
}

void tst_GameNames::whatIsNoCatalogueIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("another XML file") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>");
    QTest::newRow("not XML") << QByteArray("clrmamepro (\n\tname \"x\"\n)\n");
    // The first 400 bytes end inside the XML, so the parser meets an unfinished document.
    QTest::newRow("cut short") << QByteArray(catalogue).left(400);
    QTest::newRow("empty") << QByteArray();
}

// A refusal means a non-empty error text and no entries at all, not even those read before the
// fault.
void tst_GameNames::whatIsNoCatalogueIsRefused()
{
    QFETCH(QByteArray, bytes);
    std::vector<CatalogueEntry> entries;
    QVERIFY(!ReadDatCatalogue(bytes, entries).isEmpty());
    QVERIFY(entries.empty());
}

// The parsing needs no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_GameNames)
#include "tst_gamenames.moc"
