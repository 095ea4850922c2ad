// A set-ups' folder on a mount that hangs: the reads and saves of the settings
// files in setups/ wait on a semaphore, as whoever touches a hung network mount
// does. The window maps and takes input meanwhile, the Default file is saved, and
// the close saves what the window holds and ends, whatever still waits there.
#include "MainWindowFixture.h"
#include "SetupMenuUse.h"
#include "app/CommandLine.h"
#include "app/RunSettings.h"
#include "settings/Setups.h"
#include "settings/TIniFile.h"
#include "support/FileBytes.h"
#include "support/TimeLimit.h"
#include "ui/dialogs/SaveFailureBox.h"
#include "ui/widgets/MenuButton.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// The fixture's program folder; the program's own is a function of that name.
using TestFolder = class ProgramFolder;

using Value = std::optional<std::string>;

// The settings files below a folder, on a mount that hangs once told to: their
// reads and saves wait until the test answers. Shared with that work, which may
// outlive the test's window.
struct HungFolder {
    std::string folder;
    std::atomic<bool> hung = false;
    QSemaphore gate;
    std::atomic<int> waiting = 0;
    std::atomic<int> done = 0;

    void Touch(const std::string &path)
    {
        if (!hung || path.compare(0, folder.size(), folder) != 0)
            return;
        ++waiting;
        gate.acquire();
        ++done;
    }
    // Lets every piece of work go, now and later, and waits until those that
    // waited have ended.
    bool Answer()
    {
        hung = false;
        gate.release(1000);
        return QTest::qWaitFor([this] { return done == waiting; }, 10000);
    }
};

Value Stored(const std::string &file, const char *section, const char *key)
{
    return TIniFile(file).Read().Find(section, key);
}

// Whether the event loop runs: a timer set now fires.
bool TimerFires()
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 5000);
}

// Chooses a set-up in the window's menu as a click does, without waiting for work
// on the settings files to end: some of it hangs.
bool ChooseWhileHung(TVexlorKitMainForm &form, const std::string &name)
{
    auto *menu = Find<QMenu>(form, "SetupMenu");
    auto *button = Find<QPushButton>(form, "SetupButton");
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    if (!QTest::qWaitFor([&] { return SetupItem(*menu, name) && SetupItem(*menu, name)->isEnabled(); }, 10000))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(SetupItem(*menu, name)).center());
    if (!QTest::qWaitFor(
            [&] { return Find<MenuButton>(form, "SetupButton")->WholeText() == QString::fromStdString(name); }, 10000))
        return false;
    // The window takes the keyboard again once the menu has gone, as on a desktop;
    // the offscreen platform leaves that to the test.
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// Leaves a control as the Tab key does, with what was typed taken in.
void TypeAndLeave(TVexlorKitMainForm &form, const char *control, const QString &text)
{
    QWidget *field = ShowControl(form, control);
    Retype(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

bool PagesTakeInput(const TVexlorKitMainForm &form)
{
    return Find<QTabWidget>(form, "MainPageControl")->isEnabled();
}

} // namespace

class tst_HungSetups : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowShowsWhileTheStartUpReadHangs();
    void defaultIsSavedWhileTheStartUpReadHangs();
    void switchHangsBesideTheWindow_data();
    void switchHangsBesideTheWindow();

private:
    // The window as the program starts it, on the set-up the Default file names.
    void Start();
    std::string SetupFile(const std::string &name) const { return TheSetups().File(name); }
    Setups TheSetups() const { return Setups::OfUser(SettingsFile{folder->iniFile()}); }
    QByteArray Section() const { return VexlorKitSection(folder->path()); }
    QString Reading(const std::string &file) const
    {
        return "Reading the settings file " + QString::fromStdString(file) + "\u2026";
    }

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<ErrorBoxes> errors;
    std::unique_ptr<TVexlorKitMainForm> form;
    std::shared_ptr<HungFolder> mount;
};

void tst_HungSetups::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<TestFolder>();
    errors = std::make_unique<ErrorBoxes>();
    mount = std::make_shared<HungFolder>();
    mount->folder = folder->iniFile().substr(0, folder->iniFile().rfind('/')) + "/setups/";
    QVERIFY(QDir(folder->path()).mkpath("setups"));
    folder->writeIni("[Vexlor]\nVolume=4\n" + Section());
    WriteAll(QString::fromStdString(SetupFile("Game")), ("[Vexlor]\nVolume=12\n" + Section()).toStdString());
    SetSaveFailureHandler([](const QString &) { return SaveFailureAnswer::Discard; });
}

void tst_HungSetups::cleanup()
{
    // Work still held must not outlive the test's folders.
    QVERIFY(mount->Answer());
    form.reset();
    QVERIFY(SettleSetupWork());
    SetSaveFailureHandler({});
    errors.reset();
    folder.reset();
    cwd.reset();
}

void tst_HungSetups::Start()
{
    const Setups setups = TheSetups();
    const RunSettings run = ChooseRunSettings(CommandLine(QStringList{"vexlorkit"}), setups);
    QCOMPARE(run.failure, "");
    form = std::make_unique<TVexlorKitMainForm>(run.file, folder->readMeFile());
    form->SetSetups(setups, setups.NameOfFile(run.file.path).value_or(""));
    PathWork work = SystemPathWork();
    work.loadSettings = [mount = mount, load = work.loadSettings](const SettingsFile &file) {
        mount->Touch(file.path);
        return load(file);
    };
    work.saveSettings = [mount = mount, save = work.saveSettings](SettingsSession &session, const WindowState &window) {
        mount->Touch(session.File().path);
        return save(session, window);
    };
    form->SetPathWork(work);
    form->FormCreate();
    QVERIFY(ShowWindow(*form));
}

// The set-up last chosen cannot be read yet: the window shows all the same, named
// for it, its pages saying that they are being read and taking no input; its
// settings fill in when they come.
void tst_HungSetups::windowShowsWhileTheStartUpReadHangs()
{
    const TimeLimit limit(60);
    TheSetups().StoreChoice("Game");
    mount->hung = true;
    Start();
    QCOMPARE(mount->done.load(), 0);
    QCOMPARE(mount->waiting.load(), 1);
    QVERIFY(TimerFires());
    QCOMPARE(form->windowTitle(), "VexlorKit — Game");
    QVERIFY(!PagesTakeInput(*form));
    auto *notice = Find<QLabel>(*form, "SettingsNotice");
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), Reading(SetupFile("Game")));

    QVERIFY(mount->Answer());
    QTRY_VERIFY(PagesTakeInput(*form));
    QVERIFY(!notice->isVisible());
    QCOMPARE(ShowControl<QLineEdit>(*form, "VolumeEdit")->text(), "12");
    QCOMPARE(form->SettingsRecord()->Volume, 12);
    QCOMPARE(errors->texts, QStringList());
}

// While the set-up's read hangs, "Default" can be chosen and edited, and its
// changes are saved; the set-up's late answer changes nothing.
void tst_HungSetups::defaultIsSavedWhileTheStartUpReadHangs()
{
    const TimeLimit limit(60);
    TheSetups().StoreChoice("Game");
    mount->hung = true;
    Start();
    QVERIFY(ChooseWhileHung(*form, "Default"));
    QTRY_VERIFY(PagesTakeInput(*form));
    QCOMPARE(ShowControl<QLineEdit>(*form, "VolumeEdit")->text(), "4");
    TypeAndLeave(*form, "VolumeEdit", "9");
    QTRY_COMPARE_WITH_TIMEOUT(Stored(folder->iniFile(), "Vexlor", "Volume"), Value("9"), 10000);
    QTRY_COMPARE(Stored(folder->iniFile(), "VexlorKit", "Setup"), Value());
    QCOMPARE(mount->done.load(), 0);

    QVERIFY(mount->Answer());
    QVERIFY(SettleSetupWork());
    QCOMPARE(form->windowTitle(), "VexlorKit");
    QCOMPARE(ShowControl<QLineEdit>(*form, "VolumeEdit")->text(), "9");
    QCOMPARE(form->SettingsRecord()->Volume, 9);
    QVERIFY(PagesTakeInput(*form));
    QCOMPARE(errors->texts, QStringList());
}

void tst_HungSetups::switchHangsBesideTheWindow_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("then"); // the window closes, or the mount answers
    QTest::newRow("to a set-up whose read hangs, then it answers") << "Default" << "answer";
    QTest::newRow("to a set-up whose read hangs, then the close") << "Default" << "close";
    QTest::newRow("from a set-up whose save hangs, then it answers") << "Game" << "answer";
    QTest::newRow("from a set-up whose save hangs, then the close") << "Game" << "close";
}

// A switch whose work in setups/ hangs: the window stays mapped and live, the
// Default file is saved as it would be, the switch ends when the mount answers,
// and a close meanwhile saves what the window holds and ends without waiting.
void tst_HungSetups::switchHangsBesideTheWindow()
{
    QFETCH(QString, from);
    QFETCH(QString, then);
    const TimeLimit limit(60);
    const bool fromDefault = from == "Default";
    TheSetups().StoreChoice(from.toStdString());
    Start();
    QTRY_VERIFY(PagesTakeInput(*form));
    // Typed into the set-up left, and taken in by the switch.
    Retype(ShowControl(*form, "VolumeEdit"), "9");
    mount->hung = true;
    QVERIFY(ChooseWhileHung(*form, fromDefault ? "Game" : "Default"));
    QTRY_COMPARE(mount->waiting.load(), 1);
    QVERIFY(TimerFires());
    QVERIFY(form->isVisible());
    auto *notice = Find<QLabel>(*form, "SettingsNotice");
    if (fromDefault) {
        // The Default file left is saved; the set-up's pages wait for its read.
        QTRY_COMPARE_WITH_TIMEOUT(Stored(folder->iniFile(), "Vexlor", "Volume"), Value("9"), 10000);
        QTRY_COMPARE(Stored(folder->iniFile(), "VexlorKit", "Setup"), Value("Game"));
        QVERIFY(!PagesTakeInput(*form));
        QCOMPARE(notice->text(), Reading(SetupFile("Game")));
    } else {
        // The set-up left waits for its save; "Default" is read, edited and saved.
        QTRY_VERIFY(PagesTakeInput(*form));
        QCOMPARE(ShowControl<QLineEdit>(*form, "VolumeEdit")->text(), "4");
        TypeAndLeave(*form, "VolumeEdit", "7");
        QTRY_COMPARE_WITH_TIMEOUT(Stored(folder->iniFile(), "Vexlor", "Volume"), Value("7"), 10000);
        QCOMPARE(Stored(SetupFile("Game"), "Vexlor", "Volume"), Value("12"));
    }
    QCOMPARE(mount->done.load(), 0);
    QCOMPARE(errors->texts, QStringList());

    if (then == "close") {
        if (!fromDefault)
            TypeAndLeave(*form, "ChorusLevelEdit", "33");
        form->close();
        form->FormDestroy();
        QCOMPARE(mount->done.load(), 0);
        // What the window held last is in the Default file, its place with it.
        const std::string file = folder->iniFile();
        QCOMPARE(Stored(file, "Vexlor", "Volume"), Value(fromDefault ? "9" : "7"));
        if (!fromDefault)
            QCOMPARE(Stored(file, "Vexlor", "Chorus"), Value("33"));
        QCOMPARE(Stored(file, "VexlorKit", "Left"), Value(std::to_string(form->x())));
        QCOMPARE(errors->texts, QStringList());
        return;
    }
    QVERIFY(mount->Answer());
    QVERIFY(SettleSetupWork());
    QCOMPARE(Stored(SetupFile("Game"), "Vexlor", "Volume"), Value(fromDefault ? "12" : "9"));
    QVERIFY(PagesTakeInput(*form));
    QVERIFY(!notice->isVisible());
    QCOMPARE(ShowControl<QLineEdit>(*form, "VolumeEdit")->text(), fromDefault ? "12" : "7");
    QCOMPARE(errors->texts, QStringList());
}

QTEST_MAIN(tst_HungSetups)
#include "tst_hungsetups.moc"
