// Start-up and shutdown of the main window: the first run, the saved page,
// position and working folder, the read-mes, and a settings file that cannot be written.
#include "ui/dialogs/ErrorBox.h"
#include "MainWindowFixture.h"
#include "ui/dialogs/SaveFailureBox.h"
#include "settings/SettingsTable.h"
#include "settings/TIniFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <QTest>

#include <atomic>
#include <climits>

class tst_Startup : public QObject {
    Q_OBJECT

private slots:
    void init() { cwd = std::make_unique<WorkingFolderGuard>(); }
    void cleanup() { cwd.reset(); }
    void firstRunShowsAboutBoxBeforeWindow();
    void savedPageIsShown_data();
    void savedPageIsShown();
    void windowStateComesBack();
    void gamesPageNeverShownCostsNothing();
    void readMesAreLoadedOrMissed();
    void goneWorkingFolderIsNotAFirstRun();
    void unwritableSettingsFileIsReportedOnce();
    void storedCoordinatesMoveTheWindowEachOnItsOwn_data();
    void storedCoordinatesMoveTheWindowEachOnItsOwn();
    void storedPlaceOffTheScreenComesBackWhole_data();
    void storedPlaceOffTheScreenComesBackWhole();
    void workingFolderThatNoLineHoldsKeepsTheOneBefore();
    void windowGoesWhileItsPathsAreChecked();
    void sessionSaveKeepsTheWindowGoing();
    void imagesNamedArePickedAsAnEdit();

private:
    std::unique_ptr<WorkingFolderGuard> cwd;
};

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A coordinate that a test expects to move rather than be kept.
constexpr int Moved = INT_MIN;

// A window started on a file that stores the place given, where the window system
// has placed it at (50, 60).
std::unique_ptr<TVexlorKitMainForm> PlacedWindow(const ProgramFolder &folder, const QByteArray &stored)
{
    folder.writeIni(VexlorKitSection(QDir::currentPath()) + stored);
    auto form = std::make_unique<TVexlorKitMainForm>(SettingsFile{folder.iniFile()}, folder.readMeFile());
    form->move(50, 60);
    form->FormCreate();
    return form;
}

// The pages whose controls exist.
QList<int> BuiltPages(const TVexlorKitMainForm &form)
{
    QList<int> built;
    for (int page = 0; page < Find<QTabWidget>(form, "MainPageControl")->count(); ++page)
        if (const QWidget *sheet = PageSheet(form, page); sheet && !sheet->findChildren<QWidget *>().isEmpty())
            built << page;
    return built;
}

} // namespace

void tst_Startup::firstRunShowsAboutBoxBeforeWindow()
{
    ProgramFolder folder;
    TVexlorKitMainForm form(SettingsFile{folder.iniFile()}, folder.readMeFile());
    QString title;
    bool windowShownFirst = true;
    {
        const ModalAnswer about([&](QWidget *dialog) {
            title = dialog->windowTitle();
            windowShownFirst = form.isVisible();
            dialog->close();
        });
        form.FormCreate();
    }
    QCOMPARE(title, "About VexlorKit...");
    QVERIFY(!windowShownFirst);
    QCOMPARE(Find<QTabWidget>(form, "MainPageControl")->currentIndex(), 0);
    QCOMPARE(form.SettingsRecord()->UPeriod, 2);
    QCOMPARE(form.SettingsRecord()->Chorus, 7);
    QCOMPARE(ShowControl<QLineEdit>(form, "UPeriodEdit")->text(), "2");
    ShowPage(form, 0);
    QVERIFY(!QFile::exists(folder.iniPath()));

    form.FormDestroy();
    const QByteArray saved = folder.readIni();
    QVERIFY(saved.startsWith("[Vexlor]\nVexlorPath=\n"));
    QVERIFY(saved.contains("\nAutoSnap=0\n\n[VexlorKit]\ncwd=" + QFile::encodeName(QDir::currentPath()) + "\nLeft="));
    QVERIFY(saved.endsWith("\nPage=0\n"));
    // The section's title, every setting, a blank line, and the window's section
    // with its four keys.
    QCOMPARE(saved.count('\n'), qsizetype(1 + SettingRows.size() + 1 + 1 + 4));

    TVexlorKitMainForm again(SettingsFile{folder.iniFile()}, folder.readMeFile());
    const ModalAnswer none([](QWidget *dialog) { dialog->close(); });
    again.FormCreate();
    QVERIFY(!none.answered());
}

void tst_Startup::savedPageIsShown_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("shown");
    for (int page = 0; page <= 7; ++page)
        QTest::newRow(qPrintable(QString::number(page))) << page << page;
    QTest::newRow("8") << 8 << 6;
    QTest::newRow("-1") << -1 << 6;
}

void tst_Startup::savedPageIsShown()
{
    QFETCH(int, page);
    QFETCH(int, shown);
    ProgramFolder folder;
    QDir(folder.path()).mkdir("emu");
    WriteFile(folder.path() + "/emu/Vexlor.txt", "first\r\nsecond\rthird\nfourth");
    folder.writeIni("[Vexlor]\nVexlorPath=" + QFile::encodeName(folder.path()) + "/emu/vexlor\nVolume=13\n"
                    + VexlorKitSection(QDir::currentPath(), QByteArray::number(page)));
    auto form = StartWindow(folder);
    QCOMPARE(Find<QTabWidget>(*form, "MainPageControl")->currentIndex(), shown);
    // Only the page showing is built, and it is prepared as if the user had
    // opened it; the Games page builds itself as the window shows it.
    QCOMPARE(BuiltPages(*form), shown < Form::PageCount ? QList<int>{shown} : QList<int>{});
    if (shown == 5)
        QVERIFY(Find<QPlainTextEdit>(*form, "OptionsMemo")->toPlainText().contains("-volume 13\n"));
    if (shown == 6)
        QTRY_COMPARE(Find<QPlainTextEdit>(*form, "VexlorReadMeMemo")->toPlainText(), "first\nsecond\nthird\nfourth");
}

// A window whose Games page is never shown makes nothing of it, and keeps the
// list's view as it was stored.
void tst_Startup::gamesPageNeverShownCostsNothing()
{
    ProgramFolder folder;
    const QByteArray view = "GamesView=3 1 120 80 zax\n";
    folder.writeIni(VexlorKitSection(QDir::currentPath()) + view);
    {
        auto form = StartWindow(folder);
        for (int page = 0; page < Form::PageCount; ++page)
            ShowPage(*form, page);
        QVERIFY(!form->findChild<QWidget *>("GamesPage"));
        form->FormDestroy();
    }
    QVERIFY2(folder.readIni().contains("\n" + view), folder.readIni().constData());
}

void tst_Startup::windowStateComesBack()
{
    ProgramFolder folder;
    QDir(folder.path()).mkdir("games");
    folder.writeIni(VexlorKitSection(QDir::currentPath(), "0"));
    {
        auto form = StartWindow(folder);
        form->move(123, 77);
        ShowPage(*form, 3);
        QDir::setCurrent(folder.path() + "/games");
        form->FormDestroy();
    }
    QDir::setCurrent(QDir::rootPath());
    const QByteArray saved = folder.readIni();
    QVERIFY(saved.contains("[VexlorKit]\ncwd=" + QFile::encodeName(folder.path()) + "/games\nPage=3\nLeft=123\nTop=77\n"));

    auto form = StartWindow(folder);
    QCOMPARE(form->pos(), QPoint(123, 77));
    QCOMPARE(Find<QTabWidget>(*form, "MainPageControl")->currentIndex(), 3);
    QCOMPARE(QDir::currentPath(), folder.path() + "/games");
}

void tst_Startup::readMesAreLoadedOrMissed()
{
    ProgramFolder folder;
    folder.writeIni(VexlorKitSection(QDir::currentPath(), "6") + "[Vexlor]\nVexlorPath=/nowhere/vexlor\n");
    auto missing = StartWindow(folder);
    QTRY_COMPARE(Find<QPlainTextEdit>(*missing, "VexlorKitReadMeMemo")->toPlainText(), "Cannot find VexlorKit.txt");
    QTRY_COMPARE(Find<QPlainTextEdit>(*missing, "VexlorReadMeMemo")->toPlainText(), "Cannot find Vexlor.txt");

    WriteFile(folder.path() + "/VexlorKit.txt", "Welcome\r\nto VexlorKit\n");
    // The window reads and writes the files it is given.
    auto found = StartWindow(folder);
    QTRY_COMPARE(Find<QPlainTextEdit>(*found, "VexlorKitReadMeMemo")->toPlainText(), "Welcome\nto VexlorKit\n");
    QCOMPARE(found->SettingsRecord()->VexlorPath, std::string("/nowhere/vexlor"));
    found->FormDestroy();
    QVERIFY(folder.readIni().contains("\nVexlorPath=/nowhere/vexlor\n"));
}

void tst_Startup::goneWorkingFolderIsNotAFirstRun()
{
    ProgramFolder folder;
    folder.writeIni(VexlorKitSection(folder.path() + "/removed", "1"));
    ErrorBoxes errors;
    TVexlorKitMainForm form(SettingsFile{folder.iniFile()}, folder.readMeFile());
    const ModalAnswer none([](QWidget *dialog) { dialog->close(); });
    form.FormCreate();
    QVERIFY(!none.answered());
    QVERIFY(errors.texts.isEmpty());
    QCOMPARE(Find<QTabWidget>(form, "MainPageControl")->currentIndex(), 1);
}

// A settings file made read-only refuses the save, which says so once with the
// file's path and why, offers nothing to try again, and still deletes the last
// response file; the program then ends as usual.
void tst_Startup::unwritableSettingsFileIsReportedOnce()
{
    ProgramFolder folder;
    const QByteArray stored = "[Vexlor]\nVolume=4\n" + VexlorKitSection(QDir::currentPath());
    folder.writeIni(stored);
    QVERIFY(QFile::setPermissions(folder.iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QDir(folder.path()).mkdir("tmp");
    const TemporaryFolderGuard temporary(folder.path() + "/tmp");
    auto form = StartWindow(folder);
    ErrorBoxes errors;
    int retryBoxes = 0;
    SetSaveFailureHandler([&](const QString &) {
        ++retryBoxes;
        return SaveFailureAnswer::Discard;
    });
    Find<QPushButton>(*form, "LaunchButton")->click(); // no emulator is set: the response file stays
    QVERIFY(WaitForLaunch(*form));
    const QString response = QString::fromStdString(form->ResponseFile());
    QVERIFY(QFile::exists(response));

    errors.texts.clear();
    ShowControl<QLineEdit>(*form, "VolumeEdit")->setText("9");
    RunGuarded([&] { form->FormDestroy(); });
    SetSaveFailureHandler({});
    QCOMPARE(errors.texts, QStringList{"Unable to write to " + folder.iniPath() + ": Permission denied."});
    QCOMPARE(retryBoxes, 0);
    QCOMPARE(folder.readIni(), stored);
    QVERIFY(!QFile::exists(response));
    QVERIFY(!form->SettingsRecord());
}

void tst_Startup::storedCoordinatesMoveTheWindowEachOnItsOwn_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QPoint>("shown");
    // The window system has placed the window at (50, 60).
    QTest::newRow("both") << QByteArray("Left=400\nTop=300\n") << QPoint(400, 300);
    QTest::newRow("neither") << QByteArray() << QPoint(50, 60);
    QTest::newRow("left only") << QByteArray("Left=400\n") << QPoint(400, 60);
    QTest::newRow("top only") << QByteArray("Top=300\n") << QPoint(50, 300);
    QTest::newRow("top no number") << QByteArray("Left=400\nTop=high\n") << QPoint(400, 60);
    QTest::newRow("left empty") << QByteArray("Left=\nTop=300\n") << QPoint(50, 300);
}

// A coordinate that is not stored, or is no number, stays where the window
// system placed the window; the other one is used as stored.
void tst_Startup::storedCoordinatesMoveTheWindowEachOnItsOwn()
{
    QFETCH(QByteArray, stored);
    QFETCH(QPoint, shown);
    ProgramFolder folder;
    const auto form = PlacedWindow(folder, stored);
    QVERIFY(ShowWindow(*form));
    QTRY_COMPARE(form->pos(), shown);
}

void tst_Startup::storedPlaceOffTheScreenComesBackWhole_data()
{
    QTest::addColumn<QByteArray>("stored");
    // The coordinates that are kept as they are; Moved where one is not.
    QTest::addColumn<int>("keptLeft");
    QTest::addColumn<int>("keptTop");
    // The window system has placed the window at (50, 60).
    QTest::newRow("far off, both") << QByteArray("Left=-3000\nTop=5000\n") << Moved << Moved;
    QTest::newRow("off the right") << QByteArray("Left=3000\nTop=200\n") << Moved << 200;
    QTest::newRow("below") << QByteArray("Left=300\nTop=1150\n") << 300 << Moved;
    QTest::newRow("what Wayland reports") << QByteArray("Left=-3\nTop=-30\n") << Moved << Moved;
    QTest::newRow("left only, off the right") << QByteArray("Left=5000\n") << Moved << 60;
    QTest::newRow("top only, above") << QByteArray("Top=-400\n") << 50 << Moved;
}

// A stored place where the window would not show whole brings it back whole on
// the screen, moved no further than that: a coordinate that was fine is kept.
void tst_Startup::storedPlaceOffTheScreenComesBackWhole()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, keptLeft);
    QFETCH(int, keptTop);
    ProgramFolder folder;
    const auto form = PlacedWindow(folder, stored);
    QVERIFY(ShowWindow(*form));
    const QRect screen = form->screen()->availableGeometry();
    QTRY_VERIFY2(screen.contains(form->frameGeometry()),
                 qPrintable(QStringLiteral("%1, %2").arg(form->x()).arg(form->y())));
    if (keptLeft != Moved)
        QCOMPARE(form->x(), keptLeft);
    if (keptTop != Moved)
        QCOMPARE(form->y(), keptTop);
}

// A working folder whose name holds a line break cannot be stored in a line of
// the file: the folder stored before stays, everything else is stored, and
// nothing is reported.
void tst_Startup::workingFolderThatNoLineHoldsKeepsTheOneBefore()
{
    ProgramFolder folder;
    const QString broken = folder.path() + "/two\nlines";
    QVERIFY(QDir().mkpath(broken));
    folder.writeIni("[Vexlor]\nVolume=12\n" + VexlorKitSection(folder.path()) + "Left=10\nTop=20\n");
    ErrorBoxes errors;
    auto form = StartWindow(folder);
    ShowPage(*form, 2);
    form->move(30, 40);
    QVERIFY(QDir::setCurrent(broken));
    RunGuarded([&] { form->FormDestroy(); });
    QCOMPARE(errors.texts, QStringList());
    const QByteArray saved = folder.readIni();
    QVERIFY(saved.contains("\nVolume=12\n"));
    QVERIFY(saved.endsWith("[VexlorKit]\ncwd=" + QFile::encodeName(folder.path()) + "\nPage=2\nLeft=30\nTop=40\n"));
}

// The paths are checked away from the window; a check that ends while the
// window goes, or after it has gone, has nowhere to show its answer and must not
// try. The checks here end just as their window goes.
void tst_Startup::windowGoesWhileItsPathsAreChecked()
{
    // Checks may outlive the test: what they use lives as long as the program.
    static std::atomic<bool> checksMayEnd = false;
    static std::atomic<int> checksEnded = 0;
    ProgramFolder folder;
    // Every row of the Paths page holds a path: an empty one is never checked.
    folder.writeIni("[Vexlor]\nVexlorPath=vx\nEOSImage=eos.rom\nWPImage=wp.rom\nOS7Image=os7.rom\n"
                    "StartupDirectory=games/\n"
                    + VexlorKitSection(QDir::currentPath()));
    for (int window = 0; window < 1000; ++window) {
        checksMayEnd = false;
        const int before = checksEnded;
        auto form = std::make_unique<TVexlorKitMainForm>(SettingsFile{folder.iniFile()}, folder.readMeFile());
        form->SetPathChecker([](PathRole, const std::string &, const PathContext &) {
            while (!checksMayEnd)
                QThread::usleep(10);
            ++checksEnded;
            return std::optional<std::string>("missing");
        });
        form->FormCreate();
        // The checks start from the event loop.
        QCoreApplication::processEvents();
        form->FormDestroy();
        checksMayEnd = true;
        form.reset();
        // The Paths page's rows; a check ends within microseconds of its release.
        const QDeadlineTimer deadline(10000);
        while (checksEnded < before + 5 && !deadline.hasExpired())
            QThread::usleep(20);
        QVERIFY(checksEnded >= before + 5);
        QCoreApplication::processEvents();
    }
}

// As a session ends the session manager asks for a save, and may yet call the end
// off: what is being typed is saved with the rest, and the window goes on.
void tst_Startup::sessionSaveKeepsTheWindowGoing()
{
    ProgramFolder folder;
    folder.writeIni(VexlorKitSection(QDir::currentPath()));
    auto form = StartWindow(folder);
    QVERIFY(ShowWindow(*form));
    Retype(ShowControl(*form, "VolumeEdit"), "12");
    form->SaveAndGoOn();
    QVERIFY(folder.readIni().contains("\nVolume=12\n"));
    QVERIFY(form->isVisible());

    Retype(ShowControl(*form, "VolumeEdit"), "7");
    form->FormDestroy();
    QVERIFY(folder.readIni().contains("\nVolume=7\n"));
}

// Images named on the command line go into their rows as Browse would put them,
// the other rows as they were, and are saved as any edit is.
void tst_Startup::imagesNamedArePickedAsAnEdit()
{
    ProgramFolder folder;
    folder.writeIni("[Vexlor]\nDiskA=/old/a.dsk\nDiskB=/old/b.dsk\nCartridge=/old/c.rom\n"
                    + VexlorKitSection(QDir::currentPath()));
    QVERIFY(QDir(folder.path()).mkdir("games"));
    const QByteArray games = QFile::encodeName(folder.path() + "/games");
    auto form = std::make_unique<TVexlorKitMainForm>(SettingsFile{folder.iniFile()}, folder.readMeFile());
    form->SetImages({(games + "/kong.col").toStdString(), (games + "/adam.dsk").toStdString()});
    form->FormCreate();
    QVERIFY(ShowWindow(*form));
    QVERIFY(WaitForWorkingFolder(*form));
    QCOMPARE(QDir::currentPath().toLocal8Bit(), games);

    QCOMPARE(ShowControl<QLineEdit>(*form, "DiskAEdit")->text().toLocal8Bit(), games + "/adam.dsk");
    QCOMPARE(ShowControl<QLineEdit>(*form, "DiskBEdit")->text(), "/old/b.dsk");
    QCOMPARE(ShowControl<QLineEdit>(*form, "CartridgeEdit")->text().toLocal8Bit(), games + "/kong.col");
    QTRY_VERIFY(folder.readIni().contains("\nDiskA=" + games + "/adam.dsk\n"));
    QVERIFY(folder.readIni().contains("\nDiskB=/old/b.dsk\n"));
    QVERIFY(folder.readIni().contains("\nCartridge=" + games + "/kong.col\n"));
    form->FormDestroy();
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
