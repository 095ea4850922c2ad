// A mount that hangs: the window's work on users' paths (entering the stored
// working folder, reading the read-mes, launching) is held back on a semaphore, as
// a network mount that stops answering holds whoever touches it. The window maps,
// takes input, runs its timers and closes meanwhile; what it stores is what it
// knows.
#include "launch/OptionList.h"
#include "MainWindowFixture.h"
#include "ui/widgets/PathDrop.h"
#include "settings/TIniFile.h"
#include "settings/TVexlor.h"
#include "support/TimeLimit.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <memory>

namespace {

// Work on a path of a hung mount: it waits until the test lets it go. Shared with
// the work, which may outlive the test's window.
struct HungMount {
    QSemaphore gate;
    std::atomic<int> waiting = 0;
    std::atomic<int> done = 0;

    void Hang()
    {
        ++waiting;
        gate.acquire();
    }
    // Lets every piece of work go, now and later, and waits until those that
    // waited have ended.
    bool Answer()
    {
        gate.release(1000);
        return QTest::qWaitFor([this] { return done == waiting; }, 10000);
    }
};

// Whether the event loop runs: a timer set now fires.
bool TimerFires()
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 5000);
}

// A click on a page's tab, which changes the page only while the window takes input.
bool TabClickShows(TVexlorKitMainForm &form, int page)
{
    QTabBar *tabs = Find<QTabWidget>(form, "MainPageControl")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    return Find<QTabWidget>(form, "MainPageControl")->currentIndex() == page;
}

// A file dropped onto a path row, picked as with Browse: the program moves to its folder.
void DropFile(QWidget *row, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = row->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &drop);
}

} // namespace

class tst_HungMounts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowMapsAndClosesWhileTheStoredFolderHangs();
    void storedFolderStaysUntilEntered_data();
    void storedFolderStaysUntilEntered();
    void readMeShowsWhenItComes_data();
    void readMeShowsWhenItComes();
    void launchWaitsBesideTheWindow_data();
    void launchWaitsBesideTheWindow();
    void windowClosesWhileALaunchHangs();
    void dropWaitsBesideTheWindow_data();
    void dropWaitsBesideTheWindow();

private:
    // A window on the settings given, with hung work where the test asks for it;
    // its working folder as stored is folder/work unless given.
    void Start(const QByteArray &vexlorSection, const QString &cwd = {}, const QByteArray &page = "0");
    QString Stored() const;

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<TemporaryFolderGuard> temporary;
    std::unique_ptr<ErrorBoxes> errors;
    std::unique_ptr<TVexlorKitMainForm> form;
    std::shared_ptr<HungMount> mount;
    PathWork work;
};

void tst_HungMounts::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
    QVERIFY(QDir(folder->path()).mkpath("work") && QDir(folder->path()).mkpath("mount/emu")
            && QDir(folder->path()).mkpath("tmp"));
    temporary = std::make_unique<TemporaryFolderGuard>(folder->path() + "/tmp");
    errors = std::make_unique<ErrorBoxes>();
    mount = std::make_shared<HungMount>();
    work = SystemPathWork();
}

void tst_HungMounts::cleanup()
{
    // Work still held must not outlive the test's folders, nor move the test.
    QVERIFY(mount->Answer());
    if (form)
        QVERIFY(WaitForWorkingFolder(*form));
    form.reset();
    errors.reset();
    temporary.reset();
    folder.reset();
    cwd.reset();
}

void tst_HungMounts::Start(const QByteArray &vexlorSection, const QString &cwdStored, const QByteArray &page)
{
    folder->writeIni("[Vexlor]\n" + vexlorSection
                     + VexlorKitSection(cwdStored.isEmpty() ? folder->path() + "/work" : cwdStored, page));
    form = std::make_unique<TVexlorKitMainForm>(SettingsFile{folder->iniFile()}, folder->readMeFile());
    form->SetPathWork(work);
    form->FormCreate();
}

QString tst_HungMounts::Stored() const
{
    return QFile::decodeName(
        QByteArray::fromStdString(TIniFile(folder->iniFile()).Read().ReadString("VexlorKit", "cwd", "")));
}

// Entering the stored folder hangs: the window still maps and works, a launch
// waits for the folder, and the close saves at once, the stored folder kept.
void tst_HungMounts::windowMapsAndClosesWhileTheStoredFolderHangs()
{
    const TimeLimit limit(20);
    const QString hung = folder->path() + "/mount";
    const QString before = QDir::currentPath();
    work.enterFolder = [mount = mount, enter = work.enterFolder](const std::string &path) {
        mount->Hang();
        const bool entered = enter(path);
        ++mount->done;
        return entered;
    };
    Start("VexlorPath=emu/vexlor\nVolume=4\n", hung);
    QVERIFY(ShowWindow(*form));
    QTRY_COMPARE(mount->waiting.load(), 1);
    QVERIFY(TimerFires());
    QVERIFY(TabClickShows(*form, 2));
    QCOMPARE(QDir::currentPath(), before);
    // Relative paths count from the folder being entered.
    auto *emulator = ShowControl<QLineEdit>(*form, "VexlorPathEdit");
    QTRY_COMPARE(emulator->actions().first()->toolTip(),
                 "Cannot start \"" + hung + "/emu/vexlor\": No such file or directory");

    // A launch counts from the folder too, so it waits, and shows that it does.
    auto *launch = Find<QPushButton>(*form, "LaunchButton");
    launch->click();
    QVERIFY(!launch->isEnabled());
    QVERIFY(TimerFires());
    QVERIFY(!launch->isEnabled());
    QCOMPARE(form->cursor().shape(), Qt::BusyCursor);

    ShowControl<QLineEdit>(*form, "VolumeEdit")->setText("9");
    form->close();
    form->FormDestroy();
    QCOMPARE(mount->done.load(), 0);
    QCOMPARE(Stored(), hung);
    QVERIFY(folder->readIni().contains("\nVolume=9\n"));
    form.reset();
    QCOMPARE(mount->done.load(), 0);
    QVERIFY(errors->texts.isEmpty());
}

void tst_HungMounts::storedFolderStaysUntilEntered_data()
{
    QTest::addColumn<QString>("stored"); // @ stands for the program folder
    QTest::addColumn<bool>("hangs");
    QTest::addColumn<QString>("picked"); // a file dropped onto a path row, if any
    QTest::addColumn<QString>("kept");
    QTest::newRow("entered") << "@/work" << false << "" << "@/work";
    QTest::newRow("gone") << "@/gone" << false << "" << "@/gone";
    QTest::newRow("still on its way") << "@/mount" << true << "" << "@/mount";
    QTest::newRow("gone, then a pick") << "@/gone" << false << "@/mount/emu/game.dsk" << "@/mount/emu";
    QTest::newRow("on its way, then a pick") << "@/mount" << true << "@/work/game.dsk" << "@/work";
}

void tst_HungMounts::storedFolderStaysUntilEntered()
{
    QFETCH(QString, stored);
    QFETCH(bool, hangs);
    QFETCH(QString, picked);
    QFETCH(QString, kept);
    const TimeLimit limit(20);
    const QString before = QDir::currentPath();
    stored.replace("@", folder->path());
    kept.replace("@", folder->path());
    picked.replace("@", folder->path());
    work.enterFolder = [mount = mount, enter = work.enterFolder, hangs](const std::string &path) {
        if (hangs)
            mount->Hang();
        const bool entered = enter(path);
        if (hangs)
            ++mount->done;
        return entered;
    };
    Start("", stored);
    if (hangs)
        QTRY_COMPARE(mount->waiting.load(), 1);
    else
        QVERIFY(WaitForWorkingFolder(*form));
    QCOMPARE(QDir::currentPath(), stored.endsWith("/work") ? stored : before);
    if (!picked.isEmpty()) {
        QVERIFY(QFile(picked).open(QIODevice::WriteOnly));
        auto *disk = ShowControl<QLineEdit>(*form, "DiskAEdit");
        DropFile(disk, picked);
        QTRY_COMPARE(disk->text(), picked);
        if (!hangs)
            QVERIFY(WaitForWorkingFolder(*form));
    }
    form->FormDestroy();
    QCOMPARE(Stored(), kept);
}

void tst_HungMounts::readMeShowsWhenItComes_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("hungFile"); // @ stands for the program folder
    QTest::addColumn<QString>("shown");    // once it has been read
    QTest::addColumn<bool>("closesFirst"); // the window closes while the read waits
    QTest::newRow("own read-me") << "VexlorKitReadMeMemo" << "@/VexlorKit.txt" << "Welcome\n" << false;
    QTest::newRow("emulator's read-me") << "VexlorReadMeMemo" << "@/mount/emu/Vexlor.txt" << "Cannot find Vexlor.txt"
                                        << false;
    QTest::newRow("own read-me, window closed") << "VexlorKitReadMeMemo" << "@/VexlorKit.txt" << "" << true;
    QTest::newRow("emulator's read-me, window closed")
        << "VexlorReadMeMemo" << "@/mount/emu/Vexlor.txt" << "" << true;
}

// The memo says what it reads while the read waits, and shows the text when it
// comes; a read that ends after the window has gone shows nowhere.
void tst_HungMounts::readMeShowsWhenItComes()
{
    QFETCH(QString, memo);
    QFETCH(QString, hungFile);
    QFETCH(QString, shown);
    QFETCH(bool, closesFirst);
    const TimeLimit limit(20);
    hungFile.replace("@", folder->path());
    QFile readMe(folder->path() + "/VexlorKit.txt");
    QVERIFY(readMe.open(QIODevice::WriteOnly));
    readMe.write("Welcome\r\n");
    readMe.close();
    work.readReadMe = [mount = mount, read = work.readReadMe, hungFile](const std::string &path) {
        const bool hangs = QFile::decodeName(QByteArray::fromStdString(path)) == hungFile;
        if (hangs)
            mount->Hang();
        const std::optional<QString> text = read(path);
        if (hangs)
            ++mount->done;
        return text;
    };
    Start("VexlorPath=" + QFile::encodeName(folder->path()) + "/mount/emu/vexlor\n", {}, "6");
    QVERIFY(ShowWindow(*form));
    QTRY_COMPARE(mount->waiting.load(), 1);
    QVERIFY(TimerFires());
    QTRY_COMPARE(Find<QPlainTextEdit>(*form, memo.toLatin1())->toPlainText(), "Reading " + hungFile + "\u2026");
    QVERIFY(TabClickShows(*form, 1));
    if (closesFirst) {
        form->close();
        form->FormDestroy();
        form.reset();
        QVERIFY(mount->Answer());
        QVERIFY(TimerFires());
        return;
    }
    QVERIFY(mount->Answer());
    QTRY_COMPARE(Find<QPlainTextEdit>(*form, memo.toLatin1())->toPlainText(), shown);
}

void tst_HungMounts::launchWaitsBesideTheWindow_data()
{
    QTest::addColumn<int>("result"); // what the launch gives once the mount answers
    QTest::addColumn<QString>("message");
    QTest::newRow("starts") << 0 << "";
    QTest::newRow("fails") << int(ENOENT) << "Cannot start \"/mnt/vexlor\": No such file or directory.";
}

// A launch waits on the hung mount beside the window, which shows that it is
// starting and goes on taking changes; the launch takes the settings as they were
// at the click, and ends with the usual message.
void tst_HungMounts::launchWaitsBesideTheWindow()
{
    QFETCH(int, result);
    QFETCH(QString, message);
    const TimeLimit limit(20);
    auto launched = std::make_shared<std::string>();
    work.launch = [mount = mount, launched, result](Launcher &, const TVexlor &record, StartedEmulator &) {
        mount->Hang();
        *launched = BuildOptionList(record);
        ++mount->done;
        return result;
    };
    Start("VexlorPath=/mnt/vexlor\nVolume=4\n");
    QVERIFY(ShowWindow(*form));
    auto *launch = Find<QPushButton>(*form, "LaunchButton");
    launch->setFocus();
    QTest::keyClick(launch, Qt::Key_Space);
    QTRY_COMPARE(mount->waiting.load(), 1);
    QVERIFY(!launch->isEnabled());
    QCOMPARE(form->cursor().shape(), Qt::BusyCursor);
    // Enter does not press the next button instead.
    QVERIFY(!Find<QPushButton>(*form, "CloseButton")->hasFocus());
    QVERIFY(TimerFires());
    Retype(ShowControl(*form, "VolumeEdit"), "9");
    QTest::keyClick(ShowControl(*form, "VolumeEdit"), Qt::Key_Tab);
    QCOMPARE(form->SettingsRecord()->Volume, 9);
    QVERIFY(errors->texts.isEmpty());

    QVERIFY(mount->Answer());
    QVERIFY(WaitForLaunch(*form));
    QVERIFY(QString::fromStdString(*launched).contains("\r\n-volume 4\r\n"));
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(errors->texts, message.isEmpty() ? QStringList() : QStringList{message});
}

// Closing the window while a launch waits on the mount saves and returns at once.
void tst_HungMounts::windowClosesWhileALaunchHangs()
{
    const TimeLimit limit(20);
    work.launch = [mount = mount](Launcher &, const TVexlor &, StartedEmulator &) {
        mount->Hang();
        ++mount->done;
        return int32_t(ENOENT);
    };
    Start("VexlorPath=/mnt/vexlor\nVolume=4\n");
    QVERIFY(ShowWindow(*form));
    Find<QPushButton>(*form, "LaunchButton")->click();
    QTRY_COMPARE(mount->waiting.load(), 1);
    ShowControl<QLineEdit>(*form, "VolumeEdit")->setText("9");
    form->close();
    form->FormDestroy();
    QVERIFY(folder->readIni().contains("\nVolume=9\n"));
    form.reset();
    QCOMPARE(mount->done.load(), 0);
    QVERIFY(mount->Answer());
    QVERIFY(TimerFires());
    QVERIFY(errors->texts.isEmpty());
}

void tst_HungMounts::dropWaitsBesideTheWindow_data()
{
    QTest::addColumn<bool>("taken");
    QTest::newRow("a file the row takes") << true;
    QTest::newRow("what the row does not take") << false;
}

// A file dragged from a hung mount: the row takes the drop at once, and picks the
// file once the mount has answered that it is one the row takes.
void tst_HungMounts::dropWaitsBesideTheWindow()
{
    QFETCH(bool, taken);
    const TimeLimit limit(20);
    auto hung = std::make_shared<HungMount>();
    QWidget row;
    row.setAcceptDrops(true);
    QStringList picked;
    row.installEventFilter(new PathDrop(
        DropKind::File, [&picked](const QString &path) { picked << path; }, &row,
        [hung, taken](const QString &path, DropKind) {
            hung->Hang();
            ++hung->done;
            return taken ? std::optional<QString>(path) : std::nullopt;
        }));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/mnt/hung/adventure.dsk")});
    const QPoint at(1, 1);
    const auto sent = [&](QDropEvent &&event) {
        QApplication::sendEvent(&row, &event);
        return event.isAccepted();
    };
    QVERIFY(sent(QDragEnterEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier)));
    QTRY_COMPARE(hung->waiting.load(), 1);
    QVERIFY(sent(QDragMoveEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier)));
    QVERIFY(sent(QDropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier)));
    QVERIFY(TimerFires());
    QCOMPARE(picked, QStringList());

    QVERIFY(hung->Answer());
    // The answer has been taken in once the watcher that brought it has gone.
    QTRY_VERIFY(row.findChildren<QFutureWatcherBase *>().isEmpty());
    QCOMPARE(picked, taken ? QStringList{"/mnt/hung/adventure.dsk"} : QStringList());
}

QTEST_MAIN(tst_HungMounts)
#include "tst_hungmounts.moc"
