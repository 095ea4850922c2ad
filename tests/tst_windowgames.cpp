// Games played from the window's Games page as a user plays them: Enter starts the
// stand-in with the game's image alone in its row and the machine that image
// needs, the window's settings and its file stay as they were, a game's own
// set-up plays with its settings, the set-up made for a game takes its image and
// its machine, and the time the emulator ran is added.
#include "MainWindowFixture.h"
#include "SetupMenuUse.h"
#include "StandinReport.h"
#include "games/GameFilterModel.h"
#include "games/GameLibrary.h"
#include "games/GameListModel.h"
#include "games/GamePlaces.h"
#include "games/GameScanner.h"
#include "games/PlayedTime.h"
#include "support/ScopedVariable.h"
#include "ui/dialogs/SetupNameDialog.h"
#include "ui/games/GameTableView.h"
#include "ui/games/GamesPage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <iterator>

namespace {

// The fixture's folder, not the function of the same name that the games' places
// bring in.
using TestFolder = class ProgramFolder;

// The images the window's own settings hold, which no game's play may carry.
constexpr char ownedImages[] = "Cartridge=@/owned/cart.rom\nDiskA=@/owned/disk.dsk\nCassetteA=@/owned/tape.cas\n";

// The games' folder: a cartridge, a disk below it and a cassette.
const char *const gameFiles[] = {"Zaxxon (1983)(Coleco).rom", "adam/SmartBASIC (1983)(Coleco).dsk",
                                 "Buck Rogers (1984)(Coleco).ddp"};

// The option list's lines, without their line ends.
QByteArrayList LinesOf(const QByteArray &response)
{
    QByteArrayList lines = response.split('\n');
    for (QByteArray &line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

// The lines that put an image into a disk drive or a cassette deck.
int MediaLines(const QByteArrayList &lines)
{
    int count = 0;
    for (const QByteArray &line : lines)
        count += line.startsWith("-disk") || line.startsWith("-tape") ? 1 : 0;
    return count;
}

} // namespace

class tst_WindowGames : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enterPlaysTheImageAloneAndKeepsTheSettings_data();
    void enterPlaysTheImageAloneAndKeepsTheSettings();
    void gameWithItsOwnSetupPlaysWithIt();
    void timeTheEmulatorRanIsAdded();
    void setupForAGameTakesItsImageAndItsMachine();

private:
    // Starts the window on the settings given ("@" for the program's folder), with
    // the games' folder named, and shows the Games page once its list is read.
    void Start(const QByteArray &vexlorSection);
    // Types words into the filter and presses Enter; the stand-in's option list.
    std::optional<QByteArray> Play(const QString &words);
    QByteArray GamePath(const char *file) const { return games + '/' + file; }
    const GameRow *RowOf(const QByteArray &path) const;

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TemporaryFolderGuard> temporary;
    std::unique_ptr<ScopedVariable> data;
    std::unique_ptr<ScopedVariable> cache;
    std::unique_ptr<ErrorBoxes> errors;
    std::unique_ptr<TVexlorKitMainForm> form;
    QByteArray games;
    QString reportPath;
    GamesPage *page = nullptr;
};

void tst_WindowGames::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<TestFolder>();
    QDir root(folder->path());
    QVERIFY(root.mkpath("tmp") && root.mkpath("games/adam") && root.mkpath("setups"));
    temporary = std::make_unique<TemporaryFolderGuard>(folder->path() + "/tmp");
    data = std::make_unique<ScopedVariable>("XDG_DATA_HOME", QFile::encodeName(folder->path() + "/data"));
    cache = std::make_unique<ScopedVariable>("XDG_CACHE_HOME", QFile::encodeName(folder->path() + "/cache"));
    reportPath = folder->path() + "/report";
    qputenv(standinReportVariable, QFile::encodeName(reportPath));
    games = QFile::encodeName(folder->path() + "/games");
    for (const char *file : gameFiles) {
        QFile image(QFile::decodeName(GamePath(file)));
        QVERIFY(image.open(QIODevice::WriteOnly));
        image.write("image");
    }
    errors = std::make_unique<ErrorBoxes>();
}

void tst_WindowGames::cleanup()
{
    form.reset();
    errors.reset();
    qunsetenv(standinReportVariable);
    qunsetenv(standinLingerVariable);
    cache.reset();
    data.reset();
    temporary.reset();
    folder.reset();
    cwd.reset();
}

void tst_WindowGames::Start(const QByteArray &vexlorSection)
{
    const QByteArray here = QFile::encodeName(folder->path());
    folder->writeIni(QByteArray("[Vexlor]\nVexlorPath=" + QFile::encodeName(standinPath()) + "\nStartupDirectory="
                                + here + "/\n" + vexlorSection)
                         .replace('@', here)
                     + VexlorKitSection(folder->path()) + "GameFolder1=" + games + "\n");
    form = StartWindow(*folder);
    QVERIFY(ShowWindow(*form));
    page = ShowControl<GamesPage>(*form, "GamesPage");
    QVERIFY(page);
    QVERIFY(QTest::qWaitFor(
        [this] {
            return page->Library().IsOpen() && !page->Library().Scanner().Running()
                   && page->Library().Model()->rowCount() == int(std::size(gameFiles));
        },
        30000));
}

std::optional<QByteArray> tst_WindowGames::Play(const QString &words)
{
    QFile::remove(reportPath);
    Retype(Find<QLineEdit>(*form, "GameFilterEdit"), words);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const std::optional<StandinReport> report = waitForStandinReport(reportPath);
    if (!report || !WaitForLaunch(*form))
        return std::nullopt;
    return report->response;
}

const GameRow *tst_WindowGames::RowOf(const QByteArray &path) const
{
    const int row = page->Library().Model()->RowOf(path);
    return row < 0 ? nullptr : &page->Library().Model()->Row(row);
}

void tst_WindowGames::enterPlaysTheImageAloneAndKeepsTheSettings_data()
{
    QTest::addColumn<QString>("words");  // typed into the filter
    QTest::addColumn<QByteArray>("file"); // in the games' folder
    QTest::addColumn<QByteArray>("row");  // the option that puts it in its row
    QTest::addColumn<int>("mode");        // of the window's settings
    QTest::addColumn<QByteArray>("machine");
    QTest::newRow("a cartridge, the window automatic") << "zax" << QByteArray("Zaxxon (1983)(Coleco).rom")
                                                       << QByteArray() << 0 << QByteArray("-cv");
    QTest::newRow("a cartridge, the window on the computer") << "ZAXXON rom" << QByteArray("Zaxxon (1983)(Coleco).rom")
                                                              << QByteArray() << 2 << QByteArray("-cv");
    QTest::newRow("a disk, the window on the console") << "basic smart" << QByteArray("adam/SmartBASIC (1983)(Coleco).dsk")
                                                        << QByteArray("-diska ") << 1 << QByteArray("-adam");
    QTest::newRow("a cassette, the window on the console") << "buck" << QByteArray("Buck Rogers (1984)(Coleco).ddp")
                                                            << QByteArray("-tapea ") << 1 << QByteArray("-adam");
}

// The game's image alone, in its row; the machine is the one automatic emulation
// picks for it, whatever the window was set to for its own images. Nothing of it
// reaches the window's settings or their file.
void tst_WindowGames::enterPlaysTheImageAloneAndKeepsTheSettings()
{
    QFETCH(QString, words);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, row);
    QFETCH(int, mode);
    QFETCH(QByteArray, machine);
    Start(ownedImages + QByteArray("Volume=7\nEmuMode=") + QByteArray::number(mode) + "\n");
    if (QTest::currentTestFailed())
        return;
    const QByteArray settingsBefore = SettingsOf(*form->SettingsRecord());
    const QByteArray fileBefore = folder->readIni();
    QVERIFY(settingsBefore.contains("DiskA=" + QFile::encodeName(folder->path()) + "/owned/disk.dsk"));

    const std::optional<QByteArray> response = Play(words);
    QVERIFY(response);
    QCOMPARE(errors->texts, QStringList());
    const QByteArrayList lines = LinesOf(*response);
    QVERIFY2(lines.contains(row + GamePath(file)), response->constData());
    QVERIFY2(!response->contains("/owned/"), response->constData());
    QCOMPARE(MediaLines(lines), row.isEmpty() ? 0 : 1);
    QVERIFY2(lines.contains(machine), response->constData());
    QVERIFY(lines.contains("-volume 7"));

    QCOMPARE(SettingsOf(*form->SettingsRecord()), settingsBefore);
    QCOMPARE(folder->readIni(), fileBefore);
}

// Enter plays a game linked to a set-up with that set-up's settings, its
// machine included, and the game's image in place of the set-up's.
void tst_WindowGames::gameWithItsOwnSetupPlaysWithIt()
{
    QFile setup(folder->path() + "/setups/Zaxxon.ini");
    QVERIFY(setup.open(QIODevice::WriteOnly));
    setup.write("[Vexlor]\nVexlorPath=" + QFile::encodeName(standinPath()) + "\nVolume=3\nEmuMode=2\nDiskB="
                + QFile::encodeName(folder->path()) + "/owned/setup.dsk\n");
    setup.close();
    PlayRecord record;
    const QByteArray zaxxon = GamePath("Zaxxon (1983)(Coleco).rom");
    QCOMPARE(PlayedTime(GamePlaces::OfUser({folder->iniFile()}).databaseFile).SetSetup(zaxxon, "Zaxxon", record),
             QString());
    Start(ownedImages + QByteArray("Volume=7\n"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(RowOf(zaxxon)->play.setup, QByteArray("Zaxxon"));

    const std::optional<QByteArray> response = Play("zaxxon");
    QVERIFY(response);
    QCOMPARE(errors->texts, QStringList());
    const QByteArrayList lines = LinesOf(*response);
    QVERIFY2(lines.contains(zaxxon), response->constData());
    QVERIFY2(!response->contains("/owned/"), response->constData());
    QCOMPARE(MediaLines(lines), 0);
    QVERIFY(lines.contains("-volume 3"));
    QVERIFY(lines.contains("-adam"));
}

// An emulator that runs about two seconds adds that session to its game: the
// row shows when it was played and for how long, and the database keeps it.
void tst_WindowGames::timeTheEmulatorRanIsAdded()
{
    Start(ownedImages);
    if (QTest::currentTestFailed())
        return;
    const QByteArray buck = GamePath("Buck Rogers (1984)(Coleco).ddp");
    QCOMPARE(RowOf(buck)->play.playedMs, qint64(0));
    qputenv(standinLingerVariable, "2000");
    QVERIFY(Play("rogers"));
    QVERIFY(QTest::qWaitFor([&] { return RowOf(buck)->play.playedMs >= 1000; }, 30000));
    QVERIFY(RowOf(buck)->play.lastPlayed > 0);
    const QModelIndex shown = page->Library().Model()->index(page->Library().Model()->RowOf(buck), 0);
    QVERIFY(!shown.siblingAtColumn(GameListModel::LastPlayed).data().toString().isEmpty());
    QVERIFY(!shown.siblingAtColumn(GameListModel::TimePlayed).data().toString().isEmpty());

    std::vector<PlayRecord> kept;
    QCOMPARE(PlayedTime(GamePlaces::OfUser({folder->iniFile()}).databaseFile).ReadAll(kept), QString());
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(kept[0].path, buck);
    QCOMPARE(kept[0].playedMs, RowOf(buck)->play.playedMs);
    QCOMPARE(kept[0].lastPlayed, RowOf(buck)->play.lastPlayed);
}

// "Settings for This Game…" makes a set-up of the window's settings with the
// game's image alone in its row and the machine automatic, as a play has them,
// links it to the game and edits it.
void tst_WindowGames::setupForAGameTakesItsImageAndItsMachine()
{
    Start(ownedImages + QByteArray("Volume=7\nEmuMode=1\n"));
    if (QTest::currentTestFailed())
        return;
    const QByteArray disk = GamePath("adam/SmartBASIC (1983)(Coleco).dsk");
    auto *table = Find<GameTableView>(*form, "GameList");
    table->setFocus();
    table->setCurrentIndex(page->Library().Filter()->mapFromSource(
        page->Library().Model()->index(page->Library().Model()->RowOf(disk), 0)));
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QApplication::sendEvent(table, &menuKey);
    auto *menu = Find<QMenu>(*form, "GameMenu");
    QVERIFY(menu);
    QAction *item = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("&Settings for This Game…"))
            item = action;
    const ModalAnswer answer(
        [](QWidget *dialog) {
            QPushButton *ok = static_cast<SetupNameDialog *>(dialog)->Buttons->button(QDialogButtonBox::Ok);
            QTRY_VERIFY(ok->isEnabled());
            ok->click();
        },
        "SetupNameDialog");
    Click(*menu, item);
    QVERIFY(answer.answered());
    QVERIFY(SettleSetupWork());

    QCOMPARE(SetupShown(*form), QStringLiteral("SmartBASIC"));
    const TVexlor &setup = *form->SettingsRecord();
    QCOMPARE(QByteArray::fromStdString(setup.DiskA), disk);
    QCOMPARE(setup.Cartridge + setup.CassetteA, std::string());
    QCOMPARE(setup.EmuMode, 0);
    QCOMPARE(setup.Volume, 7);
    QTRY_COMPARE(RowOf(disk)->play.setup, QByteArray("SmartBASIC"));
    QCOMPARE(errors->texts, QStringList());
}

QTEST_MAIN(tst_WindowGames)
#include "tst_windowgames.moc"
