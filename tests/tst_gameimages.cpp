// Game images into the record's image rows: their kinds, the rows each fills, the
// lists refused, and the emulation mode the option list then picks.
#include "launch/OptionList.h"
#include "settings/GameImages.h"
#include "settings/TVexlor.h"

#include <QTest>

#include <string>
#include <vector>

using Paths = std::vector<std::string>;
// Registers the path list and the two enums of the image code, so the data columns below can carry
// them.
Q_DECLARE_METATYPE(Paths)
Q_DECLARE_METATYPE(ImageKind)
Q_DECLARE_METATYPE(ImagePlacement)

namespace {

// The image rows of a record, in one string per row.
struct ImageRow {
    // The row's key, as the expected "Name=path" strings spell it.
    const char *name;
    // A pointer to a member of TVexlor, applied as record.*row.field, so one table can fill, read
    // and name every row.
    std::string TVexlor::*field;
};

// This order is the order in which Rows lists the rows and in which the data's rows lambda builds
// its expectations: the cartridge, disks A to D, then cassettes A and B.
const ImageRow imageRows[] = {
    {"Cartridge", &TVexlor::Cartridge}, {"DiskA", &TVexlor::DiskA},         {"DiskB", &TVexlor::DiskB},
    {"DiskC", &TVexlor::DiskC},         {"DiskD", &TVexlor::DiskD},         {"CassetteA", &TVexlor::CassetteA},
    {"CassetteB", &TVexlor::CassetteB},
};

// A record whose every image row, and the snapshot, is set already.
void FillEveryRow(TVexlor &record)
{
    // Each row gets "/old/" and its own name; for example, DiskC holds "/old/DiskC", and that is
    // what the Add cases expect wherever a row is kept.
    for (const ImageRow &row : imageRows)
        record.*row.field = std::string("/old/") + row.name;
    // Set through its setter, and read back later as the Snapshot member to show that placing
    // images leaves it alone.
    record.SetSnapshot("/old/snapshot.snp");
}

QStringList Rows(const TVexlor &record)
{
    QStringList rows;
    for (const ImageRow &row : imageRows)
        rows << QStringLiteral("%1=%2").arg(row.name, QString::fromStdString(record.*row.field));
    return rows;
}

QByteArray EmulationLine(const TVexlor &record)
{
    // The option list is split on LF, so each line still ends in CR. The match therefore includes
    // "\r", and chopped(1) drops it from the result.
    for (const QByteArray &line : QByteArray::fromStdString(BuildOptionList(record)).split('\n'))
        if (line == "-cv\r" || line == "-adam\r")
            return line.chopped(1);
    // Neither mode line is in the option list, so the comparison fails against any expected mode.
    return {};
}

} // namespace

class tst_GameImages : public QObject {
    Q_OBJECT

private slots:
    void kindByExtension_data();
    void kindByExtension();
    void imagesFillTheirRows_data();
    void imagesFillTheirRows();
    void playTakesTheMachineTheImagesCallFor_data();
    void playTakesTheMachineTheImagesCallFor();
    void listsTheRowsCannotHoldAreRefused_data();
    void listsTheRowsCannotHoldAreRefused();
};

void tst_GameImages::kindByExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<ImageKind>("kind");
    // The extension is matched whatever its case; e.g. ".COL" and ".Bin" count as cartridges.
    QTest::newRow("rom") << "/games/Zaxxon (1983)(Coleco).rom" << ImageKind::Cartridge;
    QTest::newRow("col, capitals") << "/games/ZAXXON.COL" << ImageKind::Cartridge;
    QTest::newRow("bin, mixed case") << "games/dk.Bin" << ImageKind::Cartridge;
    QTest::newRow("dsk") << "/a.b/disk.dsk" << ImageKind::Disk;
    QTest::newRow("cas") << "tape.cas" << ImageKind::Cassette;
    QTest::newRow("ddp") << "/t/Tape.DDP" << ImageKind::Cassette;
    QTest::newRow("other extension") << "/games/readme.txt" << ImageKind::None;
    // Only the last component of the path counts; an extension in a folder's name does not.
    QTest::newRow("extension in a folder's name") << "/games.rom/readme" << ImageKind::None;
    QTest::newRow("no extension") << "/games/rom" << ImageKind::None;
    // A name that is only a dot and an extension is treated as a hidden file's name, not as an
    // image.
    QTest::newRow("a hidden file's name") << "/games/.rom" << ImageKind::None;
    // The whole extension must match: "roms" is no cartridge, although it starts with "rom".
    QTest::newRow("longer extension") << "/games/x.roms" << ImageKind::None;
    QTest::newRow("empty") << "" << ImageKind::None;
}

void tst_GameImages::kindByExtension()
{
    QFETCH(QString, path);
    QFETCH(ImageKind, kind);
    QCOMPARE(KindOfImage(path.toStdString()), kind);
}

void tst_GameImages::imagesFillTheirRows_data()
{
    QTest::addColumn<Paths>("images");
    QTest::addColumn<ImagePlacement>("placement");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArray>("mode");
    // Builds the expected rows. QStringList::value gives an empty string past the end, so rows("",
    // {"/g/b.dsk"}, {}) gives "Cartridge=", "DiskA=/g/b.dsk", then DiskB to DiskD and both
    // cassettes empty.
    const auto rows = [](const QString &cartridge, const QStringList &disks, const QStringList &cassettes) {
        QStringList list{QStringLiteral("Cartridge=") + cartridge};
        for (int i = 0; i < 4; ++i)
            list << QStringLiteral("Disk%1=%2").arg(QChar(u'A' + i)).arg(disks.value(i));
        for (int i = 0; i < 2; ++i)
            list << QStringLiteral("Cassette%1=%2").arg(QChar(u'A' + i)).arg(cassettes.value(i));
        return list;
    };
    const QString old = QStringLiteral("/old/");
    // Replace empties every row before placing, so the old disks and cassettes are expected gone.
    // A cartridge alone gives the console's mode, -cv.
    QTest::newRow("a cartridge alone: the console")
        << Paths{"/g/dk.rom"} << ImagePlacement::Replace << rows("/g/dk.rom", {}, {}) << QByteArray("-cv");
    QTest::newRow("a .col cartridge alone: the console")
        << Paths{"/g/dk.col"} << ImagePlacement::Replace << rows("/g/dk.col", {}, {}) << QByteArray("-cv");
    // A disk or a cassette, with no cartridge, gives the computer's mode, -adam.
    QTest::newRow("a disk alone: the computer")
        << Paths{"/g/b.dsk"} << ImagePlacement::Replace << rows("", {"/g/b.dsk"}, {}) << QByteArray("-adam");
    QTest::newRow("a cassette alone: the computer")
        << Paths{"/g/t.ddp"} << ImagePlacement::Replace << rows("", {}, {"/g/t.ddp"}) << QByteArray("-adam");
    QTest::newRow("four disks in their order")
        << Paths{"/1.dsk", "/2.dsk", "/3.dsk", "/4.dsk"} << ImagePlacement::Replace
        << rows("", {"/1.dsk", "/2.dsk", "/3.dsk", "/4.dsk"}, {}) << QByteArray("-adam");
    // The cassettes fill A and then B in the order of the list, and the cartridge takes its slot
    // wherever it stands in the list.
    QTest::newRow("two cassettes and a cartridge")
        << Paths{"/a.cas", "/c.rom", "/b.cas"} << ImagePlacement::Replace
        << rows("/c.rom", {}, {"/a.cas", "/b.cas"}) << QByteArray("-adam");
    // With every row emptied, the expected mode is the computer's, -adam, not the console's.
    QTest::newRow("nothing: every image row empty")
        << Paths{} << ImagePlacement::Replace << rows("", {}, {}) << QByteArray("-adam");
    // Add changes only the rows of the kinds placed; the old disks and cassettes stay, so the mode
    // stays -adam even though a cartridge was placed.
    QTest::newRow("a cartridge added: the disks stay")
        << Paths{"/g/dk.rom"} << ImagePlacement::Add
        << rows("/g/dk.rom", {old + "DiskA", old + "DiskB", old + "DiskC", old + "DiskD"},
                {old + "CassetteA", old + "CassetteB"})
        << QByteArray("-adam");
    // Added disks fill drives from DiskA onward, over the old images there, while DiskC, DiskD and
    // the cartridge keep theirs.
    QTest::newRow("two disks added: the other two stay")
        << Paths{"/1.dsk", "/2.dsk"} << ImagePlacement::Add
        << rows(old + "Cartridge", {"/1.dsk", "/2.dsk", old + "DiskC", old + "DiskD"},
                {old + "CassetteA", old + "CassetteB"})
        << QByteArray("-adam");
}

void tst_GameImages::imagesFillTheirRows()
{
    QFETCH(Paths, images);
    QFETCH(ImagePlacement, placement);
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, mode);
    TVexlor record;
    FillEveryRow(record);
    // Every case starts from a full record, so each expected empty row shows a row that was
    // cleared.
    QCOMPARE(QString::fromStdString(PlaceImages(record, images, placement)), QString());
    QCOMPARE(Rows(record), rows);
    // The snapshot is no game's image.
    QCOMPARE(QString::fromStdString(record.Snapshot), QStringLiteral("/old/snapshot.snp"));
    // The mode is read from the option list built from the record, not from its fields.
    QCOMPARE(EmulationLine(record), mode);
}

void tst_GameImages::playTakesTheMachineTheImagesCallFor_data()
{
    QTest::addColumn<ImagePlacement>("placement");
    QTest::addColumn<QByteArray>("mode");
    // A cartridge into settings that force the computer.
    QTest::newRow("played: the console") << ImagePlacement::Play << QByteArray("-cv");
    QTest::newRow("replaced: the machine as set") << ImagePlacement::Replace << QByteArray("-adam");
    QTest::newRow("added: the machine as set") << ImagePlacement::Add << QByteArray("-adam");
}

void tst_GameImages::playTakesTheMachineTheImagesCallFor()
{
    QFETCH(ImagePlacement, placement);
    QFETCH(QByteArray, mode);
    TVexlor record;
    // The data's comment says this mode setting forces the computer. With it, only Play is
    // expected to switch to -cv, while Replace and Add keep -adam.
    record.SetEmuMode(2);
    QCOMPARE(QString::fromStdString(PlaceImages(record, {"/g/dk.rom"}, placement)), QString());
    QCOMPARE(EmulationLine(record), mode);
    // Whatever the placement, the cartridge lands in its row.
    QCOMPARE(QString::fromStdString(record.Cartridge), QStringLiteral("/g/dk.rom"));
}

void tst_GameImages::listsTheRowsCannotHoldAreRefused_data()
{
    QTest::addColumn<Paths>("images");
    QTest::addColumn<QString>("why");
    // The limits are four disks, two cassettes and one cartridge, and each message gives the count
    // that was asked for.
    QTest::newRow("five disks") << Paths{"/1.dsk", "/2.dsk", "/3.dsk", "/4.dsk", "/5.dsk"}
                                << "There are 5 disk images, and the emulator has four disk drives";
    QTest::newRow("three cassettes") << Paths{"/1.cas", "/2.ddp", "/3.cas"}
                                     << "There are 3 cassette images, and the emulator has two cassette drives";
    QTest::newRow("two cartridges") << Paths{"/1.rom", "/2.bin"}
                                    << "There are 2 cartridge images, and the emulator has one cartridge slot";
    // One unknown extension refuses the whole list, even though a good cartridge comes before it.
    QTest::newRow("an unknown extension")
        << Paths{"/1.rom", "/notes.txt"}
        << "\"/notes.txt\" is no game image: the emulator takes cartridges (.rom, .col, .bin), disks (.dsk) "
           "and cassettes (.cas, .ddp)";
}

void tst_GameImages::listsTheRowsCannotHoldAreRefused()
{
    QFETCH(Paths, images);
    QFETCH(QString, why);
    // Each refused list is tried with both Replace and Add, each on a fresh full record.
    for (const ImagePlacement placement : {ImagePlacement::Replace, ImagePlacement::Add}) {
        TVexlor record;
        FillEveryRow(record);
        const QStringList before = Rows(record);
        QCOMPARE(QString::fromStdString(PlaceImages(record, images, placement)), why);
        // The rows are expected as they were, so a refusal must come before any row is touched.
        QCOMPARE(Rows(record), before);
    }
}

QTEST_GUILESS_MAIN(tst_GameImages)
#include "tst_gameimages.moc"
