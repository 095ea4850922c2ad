// The game library: what a scan of the named folders lists, what the catalogues
// name, what the cache shows at once, what stays when files, folders or the cache
// go, and a folder on a hung mount that holds up only itself.
#include "games/GameFilterModel.h"
#include "games/GameLibrary.h"
#include "games/GameListModel.h"
#include "games/GameScanner.h"
#include "games/GameThreads.h"
#include "settings/GameFolders.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <zlib.h>

#include <atomic>
#include <unistd.h>
#include <memory>

namespace {

// Walks of one folder wait here until the test lets them go, as a walk on a hung
// mount waits. Shared with the walks, which may outlive the test.
struct HungFolder {
    // The folder whose walks are held, compared byte for byte with the folder each walk is given.
    QByteArray folder;
    // The semaphore starts with no permits, so every acquire blocks until Release.
    QSemaphore gate;
    // The number of walks that reached the gate. It is atomic because walks run on other threads
    // while the test reads it.
    std::atomic<int> waiting = 0;

    // A thousand permits free every walk already waiting and any that reach the gate later, so no
    // walk blocks once the test is over.
    void Release() { gate.release(1000); }
};

ScanWork HangingOn(const std::shared_ptr<HungFolder> &hung)
{
    ScanWork work = SystemScanWork();
    // The lambda holds its own copy of the shared pointer, so the struct lives on while a walk
    // still waits after the test has reset its own pointer. While a walk waits, the stop flag is
    // not looked at, so only Release frees it.
    work.walk = [hung, walk = work.walk](const QByteArray &folder, const std::atomic<bool> &stop,
                                          const std::function<void(FoundFile &&)> &found) {
        if (folder == hung->folder) {
            ++hung->waiting;
            hung->gate.acquire();
        }
        // A freed walk goes on to the system's walk, so it sees the folder as it is by then.
        return walk(folder, stop, found);
    };
    return work;
}

bool TimerFires()
{
    bool fired = false;
    // A zero-delay timer fires only if the test's event loop is free to run, so this shows that a
    // hung walk does not block the main thread. It gives false after five seconds.
    QTimer::singleShot(0, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 5000);
}

quint32 Crc(const QByteArray &bytes)
{
    // crc32(0, nullptr, 0) gives zlib's starting value, and the whole byte array is then run
    // through it.
    return quint32(::crc32(::crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()),
                           uInt(bytes.size())));
}

QString Dat(const QString &game, const QByteArray &rom)
{
    // The rom's name, "x", matches none of the files' names, so a file is named by this catalogue
    // only through the size and CRC given here.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<datafile><game name=\"%1\"><rom name=\"x\" size=\"%2\" "
                          "crc=\"%3\"/></game></datafile>\n")
        .arg(game)
        .arg(rom.size())
        .arg(Crc(rom), 8, 16, QChar(u'0'));
}

} // namespace

class tst_GameLibrary : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scanListsEveryImageBelowItsFolders();
    void catalogueNamesTheFilesItLists();
    void listSortsByEveryColumn_data();
    void listSortsByEveryColumn();
    void filterFindsWordsInTitleOrFileName_data();
    void filterFindsWordsInTitleOrFileName();
    void cacheListsAtOnce();
    void deletedCacheLosesNoPlayedTime();
    void removedFolderTakesItsGamesButNotTheirTime();
    void goneFileStaysListedOnlyWithPlayedTime();
    void unreadableFolderKeepsItsGamesMissing();
    void hungFolderHoldsUpOnlyItself();
    void folderThatCannotBeStoredComesBack();

private:
    // The path under the temporary root in local 8-bit bytes, the form the library's paths take in
    // these tests.
    QByteArray Folder(const QString &name) const { return QFile::encodeName(root->filePath(name)); }
    // The content matters only where a catalogue names files by their bytes.
    void Put(const QByteArray &path, const QByteArray &bytes = "image");
    // The system's walk by default; the hung-folder tests pass HangingOn instead.
    std::unique_ptr<GameLibrary> Library(ScanWork work = SystemScanWork());
    // Opens library and waits for its first scan to end.
    bool OpenAndScan(GameLibrary &library);
    bool ScanAgain(GameLibrary &library);
    // The rows as "<title> | <kind> | <missing or found> | <file name>", sorted.
    QStringList Rows(const GameLibrary &library) const;
    // Records a play of the given length, ending now, and waits until the model reports the
    // change.
    void Played(GameLibrary &library, const QByteArray &path, int seconds);

    // Made anew in init and removed in cleanup, so each test starts with no settings file, cache
    // or played data.
    std::unique_ptr<QTemporaryDir> root;
    // The settings file, the cache and the played-time database, all under root.
    GamePlaces places;
    // Set only by the tests that hang a folder.
    std::shared_ptr<HungFolder> hung;
};

void tst_GameLibrary::init()
{
    root = std::make_unique<QTemporaryDir>();
    // The cache and the database lie in folders that do not exist yet; the tests that wait for the
    // cache file need the library to make them.
    places = {{root->filePath("VexlorKit.ini").toStdString()}, root->filePath("cache/VexlorKit/games.cache"),
              root->filePath("data/VexlorKit/played.sqlite")};
}

void tst_GameLibrary::cleanup()
{
    // Freed first, so that no walk stays blocked on the gate once the test is over.
    if (hung)
        hung->Release();
    hung.reset();
    // The cache and the played time are written after the library has gone.
    QVERIFY(StoreThread().waitForDone(10000));
    // Removed only after the stores are done, so nothing is still written into the folder while it
    // is removed.
    root.reset();
}

void tst_GameLibrary::Put(const QByteArray &path, const QByteArray &bytes)
{
    // Makes the parent folders first; for example, ".../games/tosec/x.ROM" makes
    // ".../games/tosec".
    QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/'))));
    // Written by bytes: the file name need not be UTF-8.
    FILE *file = std::fopen(path.constData(), "wb");
    // QVERIFY returns from this helper alone, so the test carries on after a failure here.
    QVERIFY(file);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    std::fclose(file);
}

std::unique_ptr<GameLibrary> tst_GameLibrary::Library(ScanWork work)
{
    return std::make_unique<GameLibrary>(places, std::move(work));
}

bool tst_GameLibrary::OpenAndScan(GameLibrary &library)
{
    // The spy exists before Open, so a finished signal emitted during the first scan is caught.
    QSignalSpy finished(&library.Scanner(), &GameScanner::finished);
    library.Open();
    return finished.wait(10000) && library.IsOpen();
}

bool tst_GameLibrary::ScanAgain(GameLibrary &library)
{
    QSignalSpy finished(&library.Scanner(), &GameScanner::finished);
    library.Rescan();
    // finished may already have come during Rescan, and wait would then wait for a second one;
    // hence the count is checked first.
    return finished.count() > 0 || finished.wait(10000);
}

QStringList tst_GameLibrary::Rows(const GameLibrary &library) const
{
    QStringList rows;
    const GameListModel &model = *library.Model();
    // The title and kind come from the model's display data, and the missing flag and path from
    // the row itself. The path goes through ShownFileName, so non-UTF-8 bytes show as U+FFFD. The
    // rows are sorted, so the order of the scan does not matter.
    for (int r = 0; r < model.rowCount(); ++r)
        rows << QStringLiteral("%1 | %2 | %3 | %4")
                    .arg(model.index(r, GameListModel::Title).data().toString(),
                         model.index(r, GameListModel::Kind).data().toString(),
                         model.Row(r).missing ? QStringLiteral("missing") : QStringLiteral("found"),
                         ShownFileName(model.Row(r).path));
    rows.sort();
    return rows;
}

void tst_GameLibrary::Played(GameLibrary &library, const QByteArray &path, int seconds)
{
    // QSignalSpy::wait returns on an emission made after it is called, so the change is expected
    // to arrive later, through the event loop.
    QSignalSpy changed(library.Model(), &QAbstractItemModel::dataChanged);
    library.GamePlayed(path, std::chrono::system_clock::now(), std::chrono::seconds(seconds));
    QVERIFY(changed.wait(10000));
}

void tst_GameLibrary::scanListsEveryImageBelowItsFolders()
{
    const QByteArray games = Folder("games");
    // The cases are nested folders, a capital extension, a non-UTF-8 name, a hidden folder and a
    // dot file, a non-image, and a link to a folder outside.
    Put(games + "/Donkey Kong (USA, Europe).col");
    Put(games + "/tosec/Zaxxon (1983)(Coleco)[a].ROM");
    Put(games + "/disks/Adam Calc (198x)(Coleco)(Disk 1 of 2).dsk");
    Put(games + "/tapes/my tape.ddp");
    Put(games + "/jeu \xe9t\xe9.bin");
    Put(games + "/.hidden/secret.rom");
    Put(games + "/.dot.rom");
    Put(games + "/notes.txt");
    Put(Folder("elsewhere") + "/other.rom");
    // other.rom, below this symbolic link, is absent from the expected rows, as are the hidden
    // files and notes.txt.
    QVERIFY(QFile::link(root->filePath("elsewhere"), root->filePath("games/link to elsewhere")));
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());

    const auto library = Library();
    QVERIFY(OpenAndScan(*library));
    // Titles drop the year, the maker and the region in parentheses, but keep "(Disk 1 of 2)" and
    // "[a]".
    QCOMPARE(Rows(*library), QStringList({
                                 "Adam Calc (Disk 1 of 2) | Disk | found | Adam Calc (198x)(Coleco)(Disk 1 of 2).dsk",
                                 "Donkey Kong | Cartridge | found | Donkey Kong (USA, Europe).col",
                                 "Zaxxon [a] | Cartridge | found | Zaxxon (1983)(Coleco)[a].ROM",
                                 "jeu \uFFFDt\uFFFD | Cartridge | found | jeu \uFFFDt\uFFFD.bin",
                                 "my tape | Cassette | found | my tape.ddp",
                             }));
    // The path plays as the system has it, not as it shows.
    QVERIFY(library->Model()->RowOf(games + "/jeu \xe9t\xe9.bin") >= 0);
    const GameListModel &model = *library->Model();
    const int zaxxon = model.RowOf(games + "/tosec/Zaxxon (1983)(Coleco)[a].ROM");
    // The year and the maker come from the parentheses: Zaxxon gives 1983 and Coleco, and Donkey
    // Kong's group gives "USA, Europe".
    QCOMPARE(model.index(zaxxon, GameListModel::Year).data().toString(), QStringLiteral("1983"));
    QCOMPARE(model.index(zaxxon, GameListModel::MakerOrRegion).data().toString(), QStringLiteral("Coleco"));
    const int kong = model.RowOf(games + "/Donkey Kong (USA, Europe).col");
    QCOMPARE(model.index(kong, GameListModel::MakerOrRegion).data().toString(), QStringLiteral("USA, Europe"));
    // QTemporaryDir cannot remove a name that is not UTF-8.
    QCOMPARE(::unlink(games + "/jeu \xe9t\xe9.bin"), 0);
}

void tst_GameLibrary::catalogueNamesTheFilesItLists()
{
    const QByteArray games = Folder("games"), more = Folder("more");
    // These bytes match the first catalogue entry, so dk.bin takes that game's title.
    Put(games + "/dk.bin", "the bytes of Donkey Kong");
    Put(games + "/unlisted.rom", "bytes no catalogue lists");
    // The same leading bytes and more, so the size and the CRC differ: no entry matches, and the
    // title comes from the file name.
    Put(games + "/same bytes, other size.rom", "the bytes of Donkey Kong and more");
    Put(more + "/zx.rom", "the bytes of Zaxxon");
    // A catalogue in one named folder names the files of every named folder.
    Put(games + "/ColecoVision.dat", Dat("Donkey Kong (USA, Europe) (Rev 1)", "the bytes of Donkey Kong").toUtf8());
    // A catalogue in a subfolder, with an .xml extension, is read too, and its game's name loses
    // its year and maker as a file name would: "Zaxxon (1983)(Coleco)" shows as "Zaxxon".
    Put(more + "/catalogues/Coleco.xml", Dat("Zaxxon (1983)(Coleco)", "the bytes of Zaxxon").toUtf8());
    // One that lists other files names none of these.
    Put(more + "/Other.dat", Dat("Frogger (USA)", "the bytes of Frogger").toUtf8());
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString(), more.toStdString()}), std::string());

    const auto library = Library();
    QVERIFY(OpenAndScan(*library));
    // The catalogue files themselves are not listed as games, and the Frogger entry names no row.
    QCOMPARE(Rows(*library), QStringList({
                                 "Donkey Kong (Rev 1) | Cartridge | found | dk.bin",
                                 "Zaxxon | Cartridge | found | zx.rom",
                                 "same bytes, other size | Cartridge | found | same bytes, other size.rom",
                                 "unlisted | Cartridge | found | unlisted.rom",
                             }));
}

void tst_GameLibrary::listSortsByEveryColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("titles");
    using M = GameListModel;
    // Zaxxon (1983, Coleco), Pitfall! (1982, Activision), Frogger (no year, USA) and adam calc
    // (1984, Coleco). Titles sort regardless of case, so "adam calc" comes before "Frogger".
    QTest::newRow("title") << int(M::Title) << Qt::AscendingOrder
                           << QStringList{"adam calc", "Frogger", "Pitfall!", "Zaxxon"};
    QTest::newRow("title, down") << int(M::Title) << Qt::DescendingOrder
                                 << QStringList{"Zaxxon", "Pitfall!", "Frogger", "adam calc"};
    // Zaxxon and Pitfall! are cartridges, Frogger is a disk and adam calc a cassette; the two
    // cartridges are then ordered by title.
    QTest::newRow("kind (cartridges, disks, cassettes), then title")
        << int(M::Kind) << Qt::AscendingOrder << QStringList{"Pitfall!", "Zaxxon", "Frogger", "adam calc"};
    // Frogger has no year, so it comes first; then 1982, 1983 and 1984.
    QTest::newRow("year, none first") << int(M::Year) << Qt::AscendingOrder
                                      << QStringList{"Frogger", "Pitfall!", "Zaxxon", "adam calc"};
    // Activision, then the two Coleco games ordered by title, then USA.
    QTest::newRow("maker or region") << int(M::MakerOrRegion) << Qt::AscendingOrder
                                     << QStringList{"Pitfall!", "adam calc", "Zaxxon", "Frogger"};
    // Zaxxon's play is an hour after Frogger's, and the two games never played come after both.
    QTest::newRow("last played, latest first") << int(M::LastPlayed) << Qt::DescendingOrder
                                               << QStringList{"Zaxxon", "Frogger", "Pitfall!", "adam calc"};
    // The two games never played are at zero, ordered by title, then Zaxxon with 300 s and Frogger
    // with 600 s.
    QTest::newRow("time played") << int(M::TimePlayed) << Qt::AscendingOrder
                                 << QStringList{"adam calc", "Pitfall!", "Zaxxon", "Frogger"};
    // The games with no set-up come first, then "A" and then "b".
    QTest::newRow("set-up") << int(M::Setup) << Qt::AscendingOrder
                            << QStringList{"Frogger", "Pitfall!", "Zaxxon", "adam calc"};
}

void tst_GameLibrary::listSortsByEveryColumn()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, titles);
    const QByteArray games = Folder("games");
    Put(games + "/Zaxxon (1983)(Coleco).rom");
    Put(games + "/Pitfall! (1982)(Activision).rom");
    Put(games + "/Frogger (USA).dsk");
    Put(games + "/adam calc (1984)(Coleco).ddp");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    const auto library = Library();
    QVERIFY(OpenAndScan(*library));
    const auto now = std::chrono::system_clock::now();
    Played(*library, games + "/Frogger (USA).dsk", 600);
    // Played an hour from now, so its last play is the latest of all.
    library->GamePlayed(games + "/Zaxxon (1983)(Coleco).rom", now + std::chrono::hours(1), std::chrono::seconds(300));
    // One spy serves both set-ups; each wait returns on the next change after it is called.
    QSignalSpy changed(library->Model(), &QAbstractItemModel::dataChanged);
    library->SetGameSetup(games + "/adam calc (1984)(Coleco).ddp", "b");
    QVERIFY(changed.wait(10000));
    library->SetGameSetup(games + "/Zaxxon (1983)(Coleco).rom", "A");
    QVERIFY(changed.wait(10000));
    // Sorted on the filter model, whose rows are read back by their titles.
    library->Filter()->sort(column, order);
    QStringList shown;
    for (int row = 0; row < library->Filter()->rowCount(); ++row)
        shown << library->Filter()->index(row, GameListModel::Title).data().toString();
    QCOMPARE(shown, titles);
}

void tst_GameLibrary::filterFindsWordsInTitleOrFileName_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("a title's start") << "zax" << QStringList{"Zaxxon"};
    // Every word must appear, in any case and in the title or the file name; "COLECO" is found
    // only in the file name.
    QTest::newRow("words in any order and case, one in the file name alone")
        << "COLECO zax" << QStringList{"Zaxxon"};
    // A word with letters outside ASCII is found in the file name alone, and the next row shows
    // the case is ignored for those letters too.
    QTest::newRow("a word of other letters in the file name alone") << "\u00dcn\u00efsoft" << QStringList{"Pitfall!"};
    QTest::newRow("the same in capitals") << "\u00dcN\u00cfSOFT" << QStringList{"Pitfall!"};
    QTest::newRow("a region") << "europe" << QStringList{"Donkey Kong"};
    // A word with a dot matches the file name's extension.
    QTest::newRow("an extension") << ".col" << QStringList{"Donkey Kong"};
    // Matches the two .rom files only.
    QTest::newRow("in several") << "rom" << QStringList{"Pitfall!", "Zaxxon"};
    // The title shows U+FFFD for the bytes that are not UTF-8, but the word "jeu" still matches.
    QTest::newRow("a name that is no UTF-8") << "jeu" << QStringList{"jeu \uFFFDt\uFFFD"};
    // Each word is found in a different game, and none of the games holds both.
    QTest::newRow("words of two games") << "kong zax" << QStringList{};
    // Blanks around and between the words are ignored.
    QTest::newRow("blanks around") << "  kong   " << QStringList{"Donkey Kong"};
    // With no filter, every game shows, ordered by title regardless of case.
    QTest::newRow("nothing: all, by title") << "" << QStringList{"Donkey Kong", "jeu \uFFFDt\uFFFD", "Pitfall!", "Zaxxon"};
}

void tst_GameLibrary::filterFindsWordsInTitleOrFileName()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, titles);
    const QByteArray games = Folder("games");
    Put(games + "/Zaxxon (1983)(Coleco).rom");
    // The maker's name is written as UTF-8 bytes, so the filter's words outside ASCII must match
    // its decoded letters.
    Put(games + "/Pitfall! (1983)(\xc3\x9cn\xc3\xafsoft).rom");
    Put(games + "/Donkey Kong (USA, Europe).col");
    Put(games + "/jeu \xe9t\xe9.bin");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    const auto library = Library();
    QVERIFY(OpenAndScan(*library));
    library->Filter()->SetFilterText(filter);
    QStringList shown;
    for (int row = 0; row < library->Filter()->rowCount(); ++row)
        shown << library->Filter()->index(row, GameListModel::Title).data().toString();
    QCOMPARE(shown, titles);
    QCOMPARE(::unlink(games + "/jeu \xe9t\xe9.bin"), 0);
}

void tst_GameLibrary::cacheListsAtOnce()
{
    const QByteArray games = Folder("games");
    Put(games + "/Frogger (USA).rom");
    Put(games + "/Pitfall! (1983)(Activision).rom");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    // The first library scans, and once it goes out of scope its cache is written after it, so the
    // test waits for the file.
    QStringList scanned;
    {
        const auto first = Library();
        QVERIFY(OpenAndScan(*first));
        scanned = Rows(*first);
    }
    QVERIFY(QTest::qWaitFor([this] { return QFile::exists(places.cacheFile); }, 10000));

    // The next library shows the cache's games while its scan cannot even start.
    hung = std::make_shared<HungFolder>();
    hung->folder = games;
    // The only named folder hangs, so no walk of it can end, and the rows can come only from the
    // cache.
    const auto next = Library(HangingOn(hung));
    QSignalSpy opened(next.get(), &GameLibrary::opened);
    next->Open();
    QVERIFY(opened.wait(10000));
    QCOMPARE(Rows(*next), scanned);
    // Shows that the walk really reached the gate, so the rows cannot have come from a scan;
    // cleanup frees it.
    QVERIFY(QTest::qWaitFor([&] { return hung->waiting == 1; }, 10000));
}

void tst_GameLibrary::deletedCacheLosesNoPlayedTime()
{
    const QByteArray games = Folder("games");
    Put(games + "/Frogger (USA).rom");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    {
        const auto first = Library();
        QVERIFY(OpenAndScan(*first));
        Played(*first, games + "/Frogger (USA).rom", 125);
    }
    QVERIFY(QTest::qWaitFor([this] { return QFile::exists(places.cacheFile); }, 10000));
    // With the cache gone, the played time must come from the database alone.
    QVERIFY(QFile::remove(places.cacheFile));

    const auto next = Library();
    QVERIFY(OpenAndScan(*next));
    const GameListModel &model = *next->Model();
    const int frogger = model.RowOf(games + "/Frogger (USA).rom");
    QVERIFY(frogger >= 0);
    // 125 seconds show as "2 min"; the 5 seconds are not shown.
    QCOMPARE(model.index(frogger, GameListModel::TimePlayed).data().toString(), QStringLiteral("2 min"));
    QVERIFY(!model.index(frogger, GameListModel::LastPlayed).data().toString().isEmpty());
}

void tst_GameLibrary::removedFolderTakesItsGamesButNotTheirTime()
{
    const QByteArray games = Folder("games"), more = Folder("more");
    Put(games + "/Frogger (USA).rom");
    Put(more + "/Zaxxon (1983)(Coleco).rom");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString(), more.toStdString()}), std::string());
    const auto library = Library();
    QVERIFY(OpenAndScan(*library));
    Played(*library, more + "/Zaxxon (1983)(Coleco).rom", 3600);

    // The rows go at once and are checked without waiting, while the shorter folder list is stored
    // later, so the settings file is polled.
    library->RemoveFolder(more);
    QCOMPARE(Rows(*library), QStringList({"Frogger | Cartridge | found | Frogger (USA).rom"}));
    std::vector<std::string> stored;
    // An empty message from the read and a single stored folder mean the store has been done.
    QVERIFY(QTest::qWaitFor(
        [&] { return ReadGameFolders(places.settingsFile.path, stored).empty() && stored.size() == 1; }, 10000));
    QCOMPARE(stored, std::vector<std::string>{games.toStdString()});

    // Added again, the folder is scanned once more, and the hour played there is still known: "1 h
    // 00 min".
    library->AddFolder(more);
    QVERIFY(QTest::qWaitFor([&] { return !library->Scanner().Running() && library->Model()->rowCount() == 2; }, 10000));
    const int zaxxon = library->Model()->RowOf(more + "/Zaxxon (1983)(Coleco).rom");
    QCOMPARE(library->Model()->index(zaxxon, GameListModel::TimePlayed).data().toString(),
             QStringLiteral("1 h 00 min"));
}

void tst_GameLibrary::goneFileStaysListedOnlyWithPlayedTime()
{
    const QByteArray games = Folder("games");
    Put(games + "/Frogger (USA).rom");
    Put(games + "/Pitfall! (1983)(Activision).rom");
    Put(games + "/Zaxxon (1983)(Coleco).rom");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    const auto library = Library();
    QVERIFY(OpenAndScan(*library));
    // Frogger is played before both files are removed; Pitfall! never is.
    Played(*library, games + "/Frogger (USA).rom", 30);
    QVERIFY(QFile::remove(QFile::decodeName(games + "/Frogger (USA).rom")));
    QVERIFY(QFile::remove(QFile::decodeName(games + "/Pitfall! (1983)(Activision).rom")));

    QVERIFY(ScanAgain(*library));
    // The removed file that was played stays, with "(missing)" after its title, while the one
    // never played leaves the list.
    QCOMPARE(Rows(*library), QStringList({
                                 "Frogger (missing) | Cartridge | missing | Frogger (USA).rom",
                                 "Zaxxon | Cartridge | found | Zaxxon (1983)(Coleco).rom",
                             }));
    const int frogger = library->Model()->RowOf(games + "/Frogger (USA).rom");
    QCOMPARE(library->Model()->index(frogger, GameListModel::TimePlayed).data().toString(), QStringLiteral("30 s"));
}

void tst_GameLibrary::unreadableFolderKeepsItsGamesMissing()
{
    const QByteArray games = Folder("games");
    Put(games + "/Frogger (USA).rom");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    const auto library = Library();
    QVERIFY(OpenAndScan(*library));
    // The mount went away.
    QVERIFY(QDir(root->path()).rename("games", "gone"));
    QVERIFY(ScanAgain(*library));
    // The folder's row is kept, marked missing, and its problem is the system's text for a path
    // that does not exist. at throws if no problem is stored for the folder.
    QCOMPARE(Rows(*library), QStringList({"Frogger (missing) | Cartridge | missing | Frogger (USA).rom"}));
    QCOMPARE(library->Problems().at(games), QStringLiteral("No such file or directory"));
    // And came back.
    QVERIFY(QDir(root->path()).rename("gone", "games"));
    QVERIFY(ScanAgain(*library));
    QCOMPARE(Rows(*library), QStringList({"Frogger | Cartridge | found | Frogger (USA).rom"}));
    // Once the folder answers again, its problem is cleared.
    QVERIFY(library->Problems().empty());
}

void tst_GameLibrary::hungFolderHoldsUpOnlyItself()
{
    const QByteArray games = Folder("games"), network = Folder("network");
    Put(games + "/Frogger (USA).rom");
    Put(network + "/Zaxxon (1983)(Coleco).rom");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString(), network.toStdString()}), std::string());
    {
        const auto first = Library();
        QVERIFY(OpenAndScan(*first));
    }
    // This cache holds both folders' games, including Zaxxon.
    QVERIFY(QTest::qWaitFor([this] { return QFile::exists(places.cacheFile); }, 10000));
    // The network folder's file goes while its mount hangs: the cache's row stays.
    QVERIFY(QFile::remove(QFile::decodeName(network + "/Zaxxon (1983)(Coleco).rom")));
    // A new game in the folder that answers, which only the new scan can find.
    Put(games + "/Pitfall! (1983)(Activision).rom");

    hung = std::make_shared<HungFolder>();
    hung->folder = network;
    const auto library = Library(HangingOn(hung));
    QSignalSpy opened(library.get(), &GameLibrary::opened);
    library->Open();
    QVERIFY(opened.wait(10000));
    // The other folder's scan ends, its new game listed, while this one's waits.
    QVERIFY(QTest::qWaitFor([&] { return library->Model()->rowCount() == 3; }, 10000));
    // Only the hung folder is still being scanned.
    QVERIFY(QTest::qWaitFor([&] { return library->Scanner().Scanning() == std::vector<QByteArray>{network}; }, 10000));
    // At least the two files of the folder that answered have been counted.
    QVERIFY(library->Scanner().Found() >= 2);
    // The main thread still runs its events while the walk waits.
    QVERIFY(TimerFires());
    QCOMPARE(hung->waiting.load(), 1);

    // Stopped: the scan ends, and the hung folder keeps what the cache had.
    QSignalSpy changed(library.get(), &GameLibrary::scanChanged);
    // The spy exists before the stop, because the change and the stop are checked at once, without
    // waiting.
    library->StopScan();
    QVERIFY(!library->Scanner().Running());
    QVERIFY(changed.count() > 0);
    // Scanned again while the first walk still hangs: no second walk is stuck
    // beside it, and the folder is said not to answer.
    library->Rescan();
    QVERIFY(QTest::qWaitFor([&] { return !library->Scanner().Running(); }, 10000));
    // Still a single walk at the gate, so the new scan started no second walk of the hung folder.
    QCOMPARE(hung->waiting.load(), 1);
    QCOMPARE(library->Problems().at(network), QStringLiteral("it has not answered an earlier scan"));
    // Zaxxon is still listed from the cache, although its file is gone.
    QCOMPARE(Rows(*library), QStringList({
                                 "Frogger | Cartridge | found | Frogger (USA).rom",
                                 "Pitfall! | Cartridge | found | Pitfall! (1983)(Activision).rom",
                                 "Zaxxon | Cartridge | found | Zaxxon (1983)(Coleco).rom",
                             }));

    // The mount answers: the walk that was stopped ends unheard, and the next scan
    // sees the folder as it is.
    hung->Release();
    // After the release, this scan walks the folder as it is, so Zaxxon's row goes.
    QVERIFY(ScanAgain(*library));
    QCOMPARE(Rows(*library), QStringList({
                                 "Frogger | Cartridge | found | Frogger (USA).rom",
                                 "Pitfall! | Cartridge | found | Pitfall! (1983)(Activision).rom",
                             }));
}

void tst_GameLibrary::folderThatCannotBeStoredComesBack()
{
    // Root may write anywhere: the settings file's folder is a regular file.
    WriteAll(root->filePath("plain"), "not a folder");
    // Every write of the settings file fails, since its path runs through a regular file.
    places.settingsFile = {root->filePath("plain/VexlorKit.ini").toStdString()};
    const QByteArray games = Folder("games");
    Put(games + "/Frogger (USA).rom");
    const auto library = Library();
    QVERIFY(OpenAndScan(*library));
    // The spy exists before AddFolder, so the failure of the store is caught.
    QSignalSpy failed(library.get(), &GameLibrary::failed);
    library->AddFolder(games);
    QVERIFY(failed.wait(10000));
    // The first argument of the failed signal is the message.
    QVERIFY2(failed.first().first().toString().startsWith(QStringLiteral("Unable to write to ")),
             qPrintable(failed.first().first().toString()));
    // The folder is not kept once its store has failed.
    QVERIFY(library->Folders().empty());
    QVERIFY(QTest::qWaitFor([&] { return !library->Scanner().Running(); }, 10000));
    // No scan lists the folder's game, so no row shows.
    QCOMPARE(library->Model()->rowCount(), 0);
}

QTEST_GUILESS_MAIN(tst_GameLibrary)
#include "tst_gamelibrary.moc"
