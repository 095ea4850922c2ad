// Set-ups in the window: the button in the strip that shows the set-up edited, its
// menu, switching (the set-up left saved as the close saves it, the one chosen
// read as start-up reads it), new, rename and delete with their desktop entries,
// the title, the set-up that reopens, and the work on the disk that never holds
// the window up.
#include "settings/VexlorFile.h"
#include "app/CommandLine.h"
#include "ui/dialogs/ErrorBox.h"
#include "MainWindowFixture.h"
#include "ui/widgets/MenuButton.h"
#include "app/RunSettings.h"
#include "ui/dialogs/SaveFailureBox.h"
#include "settings/SetupMenuEntry.h"
#include "SetupMenuUse.h"
#include "ui/dialogs/SetupNameDialog.h"
#include "ui/window/SetupWork.h"
#include "settings/Setups.h"
#include "settings/TIniFile.h"
#include "settings/SettingsTable.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// The fixture's program folder; the program's own is a function of that name.
using TestFolder = class ProgramFolder;

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

std::string Bytes(const QString &path) { return QFile::encodeName(path).toStdString(); }

// Holds every thread of the set-ups' work until it goes: what is asked of the
// disk meanwhile waits, as on a mount that hangs.
class HeldSetupThreads {
public:
    HeldSetupThreads() : threads_(SetupThreads().maxThreadCount())
    {
        for (int thread = 0; thread < threads_; ++thread)
            (void)QtConcurrent::run(&SetupThreads(), [started = started_, held = held_] {
                started->release();
                held->acquire();
            });
        // Every thread is held before the test goes on, however busy the machine;
        // the semaphores outlive this, for the threads that wake after it has gone.
        started_->acquire(threads_);
    }
    ~HeldSetupThreads() { Release(); }
    void Release() { held_->release(std::exchange(threads_, 0)); }

private:
    int threads_;
    std::shared_ptr<QSemaphore> started_ = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> held_ = std::make_shared<QSemaphore>();
};

} // namespace

class tst_SetupChooser : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menuOffersWhatTheFileEditedAllows_data();
    void menuOffersWhatTheFileEditedAllows();
    void menuOpensBeforeTheSetupsAreRead();
    void setupsThatCannotBeReadAreSaidToBe();
    void namesShowAsTheyAre_data();
    void namesShowAsTheyAre();
    void switchSavesTheOneLeftAndReadsTheOther();
    void switchKeepsTheLastResponseFile();
    void lastSetupReopens();
    void goneSetupIsNotSwitchedTo();
    void unreadableSetupIsLeftAsItIs();
    void failedSaveAsksAsTheCloseDoes_data();
    void failedSaveAsksAsTheCloseDoes();
    void newSetupTakesTheSettingsInTheWindow();
    void newRenameAndDeleteCarryTheDesktopEntry();
    void entryOfDefaultFromBeforeCanBeTakenOut();
    void nameDialogTakesOnlyAFreeName_data();
    void nameDialogTakesOnlyAFreeName();
    void closeWaitsForAChangeUnderWay();
    void keyboardAndScreenReadersReachTheMenu();
    void stripHoldsTheChooserWhole_data();
    void stripHoldsTheChooserWhole();

private:
    // A window on path, which is the set-up setup ("" for none), shown.
    std::unique_ptr<TVexlorKitMainForm> Start(const QString &path, const std::string &setup);
    std::unique_ptr<TVexlorKitMainForm> StartOnDefault() { return Start(folder->iniPath(), "Default"); }
    // The set-ups beside the window's Default file, as the window makes them.
    Setups TheSetups() const { return Setups::OfUser(SettingsFile{folder->iniFile()}); }
    QString SetupPath(const std::string &name) const { return QFile::decodeName(TheSetups().File(name).c_str()); }
    void WriteSetup(const std::string &name, const QByteArray &bytes) const;
    QString EntryPath(const std::string &name) const
    {
        return applications->filePath("applications/" + QString::fromStdString(MenuEntryFileName(name)));
    }
    // "VexlorKit" section with a working folder, so that no About box shows.
    QByteArray Section() const { return VexlorKitSection(QDir::currentPath()); }

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<QTemporaryDir> applications;
    std::unique_ptr<ErrorBoxes> errors;
    QByteArray savedDataHome;
};

void tst_SetupChooser::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<TestFolder>();
    applications = std::make_unique<QTemporaryDir>();
    errors = std::make_unique<ErrorBoxes>();
    savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(applications->path()));
    QVERIFY(QDir(folder->path()).mkdir("setups"));
    folder->writeIni("[Vexlor]\nVolume=4\n" + Section());
}

void tst_SetupChooser::cleanup()
{
    QVERIFY(SettleSetupWork());
    SetSaveFailureHandler({});
    if (savedDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedDataHome);
    errors.reset();
    applications.reset();
    folder.reset();
    cwd.reset();
}

std::unique_ptr<TVexlorKitMainForm> tst_SetupChooser::Start(const QString &path, const std::string &setup)
{
    auto form = std::make_unique<TVexlorKitMainForm>(SettingsFile{Bytes(path)}, folder->readMeFile());
    form->SetSetups(TheSetups(), setup);
    form->FormCreate();
    if (!ShowWindow(*form))
        return nullptr;
    return form;
}

void tst_SetupChooser::WriteSetup(const std::string &name, const QByteArray &bytes) const
{
    WriteBytes(SetupPath(name), bytes);
}

void tst_SetupChooser::menuOffersWhatTheFileEditedAllows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QStringList>("items");
    // The program's own entry in the applications menu opens "Default".
    QTest::newRow("Default") << "@program/VexlorKit.ini" << QByteArray("Default")
                             << QStringList{"*Default", "AC/DC", "Donkey Kong", "-", "New Set-up…"};
    QTest::newRow("a set-up") << "@program/setups/Donkey Kong.ini" << QByteArray("Donkey Kong")
                              << QStringList{"Default",          "AC/DC",           "*Donkey Kong",
                                             "-",                "New Set-up…",     "Rename Set-up…",
                                             "Delete Set-up…",   "-",               "Show in Applications Menu"};
    // A file named on the command line: it can be copied into a set-up.
    QTest::newRow("a file of its own") << "@program/games/one & two.ini" << QByteArray()
                                       << QStringList{"[*one & two.ini]", "Default", "AC/DC", "Donkey Kong", "-",
                                                      "New Set-up…"};
}

// The set-ups, the one edited checked; then what can be done with it: "Default"
// is neither renamed nor deleted nor put into the applications menu, which holds
// the program itself, and a file that is no set-up has no entry there either.
void tst_SetupChooser::menuOffersWhatTheFileEditedAllows()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, setup);
    QFETCH(QStringList, items);
    QVERIFY(QDir(folder->path()).mkdir("games"));
    const QString path = QString(file).replace("@program", folder->path());
    WriteBytes(path, Section());
    WriteSetup("Donkey Kong", Section());
    WriteSetup("AC/DC", Section());
    auto form = Start(path, setup.toStdString());
    QVERIFY(form);
    QCOMPARE(SetupShown(*form), setup.isEmpty() ? QStringLiteral("one & two.ini") : QString::fromUtf8(setup));

    QMenu *menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QCOMPARE(MenuItems(*menu), items);
    menu->hide();
}

// The menu opens at once, also while the set-ups' folder cannot be read yet; the
// set-ups come once it has been.
void tst_SetupChooser::menuOpensBeforeTheSetupsAreRead()
{
    WriteSetup("Donkey Kong", Section());
    auto form = StartOnDefault();
    QVERIFY(form);
    auto *menu = Find<QMenu>(*form, "SetupMenu");
    auto *button = Find<QPushButton>(*form, "SetupButton");
    HeldSetupThreads held;
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    QApplication::processEvents();
    QVERIFY(menu->isVisible());
    QCOMPARE(MenuItems(*menu), (QStringList{"*Default", "[Reading the set-ups…]", "-", "New Set-up…"}));
    const int top = menu->geometry().top();

    held.Release();
    QVERIFY(SettleSetupWork());
    QCOMPARE(MenuItems(*menu), (QStringList{"*Default", "Donkey Kong", "-", "New Set-up…"}));
    // Opened below its button, it keeps its top as it grows.
    QCOMPARE(menu->geometry().top(), top);
    QCOMPARE(menu->size(), menu->sizeHint());
    menu->hide();
}

// A set-ups' folder that cannot be read leaves "Default" and new set-ups to
// choose, and says why.
void tst_SetupChooser::setupsThatCannotBeReadAreSaidToBe()
{
    QVERIFY(QDir(folder->path()).rmdir("setups"));
    WriteBytes(folder->path() + "/setups", "no folder");
    auto form = StartOnDefault();
    QVERIFY(form);
    QMenu *menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QCOMPARE(MenuItems(*menu), (QStringList{"*Default", "[Cannot read the set-ups]", "-", "New Set-up…"}));
    QCOMPARE(menu->actions().at(1)->toolTip(),
             "Cannot read the set-ups in " + folder->path() + "/setups: Not a directory.");
    menu->hide();
}

void tst_SetupChooser::namesShowAsTheyAre_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("item");
    QTest::newRow("plain") << QByteArray("Donkey Kong") << "Donkey Kong";
    QTest::newRow("an ampersand") << QByteArray("Tom & Jerry") << "Tom & Jerry";
    QTest::newRow("not ASCII") << QByteArray("Adam — SmartBASIC") << "Adam — SmartBASIC";
    QTest::newRow("a slash") << QByteArray("AC/DC") << "AC/DC";
    QTest::newRow("a tab") << QByteArray("Left\tRight") << "Left Right";
    QTest::newRow("very long") << QByteArray(100, 'x') + QByteArray(100, 'y') << "";
}

// A name shows as it was typed, in the menu, on the button and in the title; an
// '&' is no access key, a tab no column, and a long name is cut to fit.
void tst_SetupChooser::namesShowAsTheyAre()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, item);
    WriteSetup(name.toStdString(), Section());
    auto form = StartOnDefault();
    QVERIFY(form);
    QMenu *menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QAction *action = SetupItem(*menu, name.toStdString());
    QVERIFY(action);
    QCOMPARE(action->toolTip(), QString::fromUtf8(name));
    QString shown = MenuItems(*menu).at(1);
    if (item.isEmpty())
        QVERIFY2(shown.contains(u'…') && shown.startsWith("xxx") && shown.endsWith("yyy"), qPrintable(shown));
    else
        QCOMPARE(shown, item);
    Click(*menu, action);

    QCOMPARE(form->windowTitle(), "VexlorKit — " + QString::fromUtf8(name));
    auto *button = Find<MenuButton>(*form, "SetupButton");
    QCOMPARE(button->WholeText(), QString::fromUtf8(name));
    QCOMPARE(button->accessibleName(), QString::fromUtf8(name));
    shown = button->text().replace("&&", "&");
    QVERIFY2(!shown.contains('\t'), qPrintable(shown));
    if (item.isEmpty())
        QVERIFY2(shown.endsWith(u'…'), qPrintable(shown));
    else
        QCOMPARE(shown, item);
    QVERIFY(button->fontMetrics().horizontalAdvance(shown) < button->width());
}

// Everything typed goes with the set-up left, and the window's own section with
// it, as at the close; the one chosen is read as at start-up, its working folder
// entered, while the window stays where it is, on the page it shows.
void tst_SetupChooser::switchSavesTheOneLeftAndReadsTheOther()
{
    QVERIFY(QDir(folder->path()).mkpath("games/one"));
    const QString gameFolder = folder->path() + "/games/one";
    const QString startFolder = QDir::currentPath();
    folder->writeIni("[Vexlor]\nVolume=4\n" + VexlorKitSection(QDir::currentPath(), "2"));
    const QByteArray game = "[Vexlor]\nVolume=12\nVexlorPath=/opt/game/vexlor\n[VexlorKit]\ncwd="
                            + QFile::encodeName(gameFolder) + "\nLeft=1\nTop=2\nPage=5\n";
    WriteSetup("Game", game);
    auto form = StartOnDefault();
    QVERIFY(form);
    form->move(40, 50);
    const QPoint place = form->pos();
    // Typed, and not yet taken in.
    auto *volume = ShowControl<QLineEdit>(*form, "VolumeEdit");
    Retype(volume, "9");
    QCOMPARE(form->SettingsRecord()->Volume, 4);

    ChooseSetup(*form, "Game");
    QCOMPARE(errors->texts, QStringList());
    const IniText left = TIniFile(folder->iniFile()).Read();
    QCOMPARE(left.Find("Vexlor", "Volume"), std::optional<std::string>("9"));
    QCOMPARE(left.Find("VexlorKit", "Page"), std::optional<std::string>("2"));
    QCOMPARE(left.Find("VexlorKit", "Left"), std::optional<std::string>(std::to_string(place.x())));
    QCOMPARE(left.Find("VexlorKit", "Top"), std::optional<std::string>(std::to_string(place.y())));
    QCOMPARE(left.Find("VexlorKit", "cwd"), std::optional<std::string>(Bytes(startFolder)));
    QCOMPARE(left.Find("VexlorKit", "Setup"), std::optional<std::string>("Game"));

    QCOMPARE(form->windowTitle(), "VexlorKit — Game");
    QCOMPARE(SetupShown(*form), "Game");
    QCOMPARE(volume->text(), "12");
    QCOMPARE(form->SettingsRecord()->VexlorPath, "/opt/game/vexlor");
    QCOMPARE(form->SettingsRecord()->ReadMePath, "/opt/game/Vexlor.txt");
    QCOMPARE(Find<QTabWidget>(*form, "MainPageControl")->currentIndex(), 2);
    QCOMPARE(form->pos(), place);
    // The set-up's folder is entered beside the window's thread.
    QVERIFY(WaitForWorkingFolder(*form));
    QCOMPARE(QDir::currentPath(), gameFolder);
    // Read, not written.
    QCOMPARE(ReadBytes(SetupPath("Game")), game);

    ChooseSetup(*form, "Default");
    QCOMPARE(errors->texts, QStringList());
    const IniText back = TIniFile(Bytes(SetupPath("Game"))).Read();
    QCOMPARE(back.Find("Vexlor", "Volume"), std::optional<std::string>("12"));
    QCOMPARE(back.Find("VexlorKit", "Page"), std::optional<std::string>("2"));
    QCOMPARE(back.Find("VexlorKit", "Left"), std::optional<std::string>(std::to_string(place.x())));
    QCOMPARE(back.Find("VexlorKit", "cwd"), std::optional<std::string>(Bytes(gameFolder)));
    QCOMPARE(form->windowTitle(), "VexlorKit");
    QCOMPARE(volume->text(), "9");
    // Choosing "Default" again takes the key out.
    QCOMPARE(TIniFile(folder->iniFile()).Read().Find("VexlorKit", "Setup"), std::nullopt);
}

// The record stays the window's through a switch: the response file of the last
// launch stays for the emulator, and goes at the close.
void tst_SetupChooser::switchKeepsTheLastResponseFile()
{
    QTemporaryDir temporary;
    const TemporaryFolderGuard responses(temporary.path());
    folder->writeIni("[Vexlor]\nVexlorPath=/bin/true\n" + Section());
    WriteSetup("Game", "[Vexlor]\nVexlorPath=/bin/true\n" + Section());
    auto form = StartOnDefault();
    QVERIFY(form);
    QTest::mouseClick(Find<QPushButton>(*form, "LaunchButton"), Qt::LeftButton);
    QVERIFY(WaitForLaunch(*form));
    QCOMPARE(errors->texts, QStringList());
    const std::string response = form->ResponseFile();
    QVERIFY(QFile::exists(QString::fromStdString(response)));

    ChooseSetup(*form, "Game");
    QCOMPARE(form->ResponseFile(), response);
    QVERIFY(QFile::exists(QString::fromStdString(response)));
    form->FormDestroy();
    QVERIFY(!QFile::exists(QString::fromStdString(response)));
}

// The set-up last edited is the one the next run opens, as the program chooses
// it, unless the command line names a file.
void tst_SetupChooser::lastSetupReopens()
{
    WriteSetup("Donkey Kong", "[Vexlor]\nVolume=13\n" + Section());
    auto form = StartOnDefault();
    QVERIFY(form);
    ChooseSetup(*form, "Donkey Kong");
    form->FormDestroy();
    form.reset();

    const Setups setups = TheSetups();
    const RunSettings run = ChooseRunSettings(CommandLine(QStringList{"vexlorkit"}), setups);
    QCOMPARE(run.failure, "");
    QCOMPARE(QString::fromStdString(run.file.path), SetupPath("Donkey Kong"));
    const RunSettings named = ChooseRunSettings(CommandLine(QStringList{"vexlorkit", "--settings", folder->iniPath()}), setups);
    QCOMPARE(QString::fromStdString(named.file.path), folder->iniPath());

    // As the program starts it.
    form = Start(QString::fromStdString(run.file.path), setups.NameOfFile(run.file.path).value_or(""));
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), "VexlorKit — Donkey Kong");
    QCOMPARE(SetupShown(*form), "Donkey Kong");
    QCOMPARE(form->SettingsRecord()->Volume, 13);
}

// A set-up whose file went after the menu was read is not switched to: the
// window stays on the one it edits, which is not saved either.
void tst_SetupChooser::goneSetupIsNotSwitchedTo()
{
    WriteSetup("Gone", Section());
    auto form = StartOnDefault();
    QVERIFY(form);
    const QByteArray before = folder->readIni();
    QMenu *menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QVERIFY(QFile::remove(SetupPath("Gone")));
    Click(*menu, SetupItem(*menu, "Gone"));
    QCOMPARE(errors->texts, QStringList{"There is no set-up named \"Gone\"."});
    QCOMPARE(form->windowTitle(), "VexlorKit");
    QCOMPARE(SetupShown(*form), "Default");
    QCOMPARE(folder->readIni(), before);
}

// A set-up that cannot be read is said to be so, shows the defaults, and is left
// as it is when the window leaves it, as at start-up and at the close.
void tst_SetupChooser::unreadableSetupIsLeftAsItIs()
{
    const QByteArray huge = "[Vexlor]\nVolume=13\n" + QByteArray(5 << 20, ';');
    WriteSetup("Huge", huge);
    auto form = StartOnDefault();
    QVERIFY(form);
    ChooseSetup(*form, "Huge");
    QCOMPARE(errors->texts, QStringList{"Cannot read the settings file " + SetupPath("Huge")
                                        + ": File too large (more than 4 MiB). VexlorKit shows its default settings "
                                          "and leaves the file as it is."});
    QCOMPARE(form->SettingsRecord()->Volume, 10);
    QCOMPARE(form->windowTitle(), "VexlorKit — Huge");

    ChooseSetup(*form, "Default");
    QCOMPARE(errors->texts.size(), 1);
    QVERIFY(ReadBytes(SetupPath("Huge")) == huge);
    QCOMPARE(form->SettingsRecord()->Volume, 4);
}

void tst_SetupChooser::failedSaveAsksAsTheCloseDoes_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("answer");
    QTest::newRow("retried once the cause is gone") << "folder gone" << "retry";
    QTest::newRow("discarded") << "folder gone" << "discard";
    QTest::newRow("refused") << "folder at the file's place" << "";
}

// A save of the set-up left that fails as the close's may (its folder gone here)
// offers Retry and Discard; Retry saves once the cause is gone, Discard loses the
// set-up's changes, and either way the switch goes on. A save refused (a folder
// where the file was) is said in the error box, and the switch goes on too.
void tst_SetupChooser::failedSaveAsksAsTheCloseDoes()
{
    QFETCH(QString, cause);
    QFETCH(QString, answer);
    WriteSetup("Game", "[Vexlor]\nVolume=12\n" + Section());
    auto form = Start(SetupPath("Game"), "Game");
    QVERIFY(form);
    Retype(ShowControl<QLineEdit>(*form, "VolumeEdit"), "9");
    const QString setups = folder->path() + "/setups";
    QVERIFY(QDir(setups).removeRecursively());
    if (cause == "folder at the file's place")
        QVERIFY(QDir().mkpath(SetupPath("Game")));
    QStringList asked;
    SetSaveFailureHandler([&](const QString &text) {
        asked << text;
        if (answer == "retry" && asked.size() == 1) {
            QDir().mkpath(setups);
            return SaveFailureAnswer::Retry;
        }
        return SaveFailureAnswer::Discard;
    });

    ChooseSetup(*form, "Default");
    const QString failure = "Unable to write to " + SetupPath("Game") + ": No such file or directory.";
    if (answer.isEmpty()) {
        QCOMPARE(asked, QStringList());
        QCOMPARE(errors->texts.size(), 1);
        QVERIFY2(errors->texts.first().startsWith("Unable to write to " + SetupPath("Game") + ": "),
                 qPrintable(errors->texts.first()));
    } else {
        QCOMPARE(asked, QStringList{failure});
        QCOMPARE(errors->texts, QStringList());
    }
    QCOMPARE(form->windowTitle(), "VexlorKit");
    QCOMPARE(form->SettingsRecord()->Volume, 4);
    const IniText saved = TIniFile(Bytes(SetupPath("Game"))).Read();
    QCOMPARE(saved.Find("Vexlor", "Volume"),
             answer == "retry" ? std::optional<std::string>("9") : std::optional<std::string>());
}

// "New Set-up…" takes the settings in the window, what is being typed included,
// into a new set-up of all settings and the window's own section, saves the one
// left, and edits the new one.
void tst_SetupChooser::newSetupTakesTheSettingsInTheWindow()
{
    auto form = StartOnDefault();
    QVERIFY(form);
    Retype(ShowControl<QLineEdit>(*form, "VolumeEdit"), "9");
    Retype(ShowControl<QLineEdit>(*form, "DiskAEdit"), "/disks/kong.dsk");
    NameSetup(*form, "NewSetupItem", "Donkey Kong");
    QCOMPARE(errors->texts, QStringList());

    QCOMPARE(form->windowTitle(), "VexlorKit — Donkey Kong");
    QCOMPARE(SetupShown(*form), "Donkey Kong");
    QVERIFY(QFile::exists(SetupPath("Donkey Kong")));
    TVexlor made;
    VexlorFile madeFile(Bytes(SetupPath("Donkey Kong")));
    madeFile.Load(made);
    QVERIFY(!madeFile.LoadFailure());
    QCOMPARE(SettingsOf(made), SettingsOf(*form->SettingsRecord()));
    QCOMPARE(made.Volume, 9);
    QCOMPARE(made.DiskA, "/disks/kong.dsk");
    const IniText file = TIniFile(Bytes(SetupPath("Donkey Kong"))).Read();
    for (const Setting &key : SettingRows)
        QVERIFY2(file.Find("Vexlor", key.key), key.key);
    for (const char *key : {"cwd", "Left", "Top", "Page"})
        QVERIFY2(file.Find("VexlorKit", key), key);
    QCOMPARE(file.Find("VexlorKit", "Setup"), std::nullopt);
    // The set-up left has them too: nothing typed is lost.
    QCOMPARE(TIniFile(folder->iniFile()).Read().Find("Vexlor", "Volume"), std::optional<std::string>("9"));
    QCOMPARE(TheSetups().Chosen(), "Donkey Kong");

    QMenu *menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QCOMPARE(MenuItems(*menu).mid(0, 2), (QStringList{"Default", "*Donkey Kong"}));
    menu->hide();
}

// The entry in the applications menu follows a rename made in the window and goes
// with a delete; the window edits the renamed file, and "Default" after a delete.
void tst_SetupChooser::newRenameAndDeleteCarryTheDesktopEntry()
{
    auto form = StartOnDefault();
    QVERIFY(form);
    NameSetup(*form, "NewSetupItem", "Donkey Kong");
    QMenu *menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QVERIFY(!CommandItem(*menu, "ShowInMenuItem")->isChecked());
    Click(*menu, CommandItem(*menu, "ShowInMenuItem"));
    QCOMPARE(errors->texts, QStringList());
    const QByteArray entry = ReadBytes(EntryPath("Donkey Kong"));
    QVERIFY2(entry.contains("\nName=Donkey Kong\n"), entry.constData());
    QVERIFY2(entry.contains("\" --launch --settings \"" + QFile::encodeName(SetupPath("Donkey Kong")) + "\"\n"),
             entry.constData());
    menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QVERIFY(CommandItem(*menu, "ShowInMenuItem")->isChecked());
    menu->hide();

    Retype(ShowControl<QLineEdit>(*form, "VolumeEdit"), "13");
    NameSetup(*form, "RenameSetupItem", "Donkey Kong II");
    QCOMPARE(errors->texts, QStringList());
    QCOMPARE(form->windowTitle(), "VexlorKit — Donkey Kong II");
    QVERIFY(!QFile::exists(SetupPath("Donkey Kong")));
    QVERIFY(!QFile::exists(EntryPath("Donkey Kong")));
    QVERIFY(ReadBytes(EntryPath("Donkey Kong II")).contains(QFile::encodeName(SetupPath("Donkey Kong II"))));
    QCOMPARE(TheSetups().Chosen(), "Donkey Kong II");
    menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QCOMPARE(MenuItems(*menu).mid(0, 2), (QStringList{"Default", "*Donkey Kong II"}));
    QVERIFY(CommandItem(*menu, "ShowInMenuItem")->isChecked());

    const ModalAnswer confirm(
        [](QWidget *box) { box->findChild<QPushButton *>("DeleteSetupButton")->click(); }, "QMessageBox");
    Click(*menu, CommandItem(*menu, "DeleteSetupItem"));
    QVERIFY(confirm.answered());
    QCOMPARE(errors->texts, QStringList());
    QVERIFY(!QFile::exists(SetupPath("Donkey Kong II")));
    QVERIFY(!QFile::exists(EntryPath("Donkey Kong II")));
    QCOMPARE(QDir(applications->filePath("applications")).entryList(QDir::Files), QStringList());
    QCOMPARE(form->windowTitle(), "VexlorKit");
    QCOMPARE(SetupShown(*form), "Default");
    QCOMPARE(TheSetups().Chosen(), "Default");
    // The set-up deleted is not written again at the close.
    form->FormDestroy();
    QVERIFY(!QFile::exists(SetupPath("Donkey Kong II")));
    QCOMPARE(QDir(folder->path() + "/setups").entryList(QDir::Files), QStringList());
}

// An entry that an earlier version gave "Default" is offered for taking out, and
// once it is out, "Default" is offered no entry.
void tst_SetupChooser::entryOfDefaultFromBeforeCanBeTakenOut()
{
    QVERIFY(QDir(applications->path()).mkpath("applications"));
    WriteBytes(EntryPath("Default"), QByteArray::fromStdString(MenuEntryText(
                                         "/usr/bin/vexlorkit", "Default", folder->iniFile(), "org.vexlorkit.VexlorKit")));
    auto form = StartOnDefault();
    QVERIFY(form);
    QMenu *menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QCOMPARE(MenuItems(*menu), (QStringList{"*Default", "-", "New Set-up…", "-", "*Show in Applications Menu"}));
    Click(*menu, CommandItem(*menu, "ShowInMenuItem"));
    QCOMPARE(errors->texts, QStringList());
    QVERIFY(!QFile::exists(EntryPath("Default")));
    menu = OpenSetupMenu(*form);
    QVERIFY(menu);
    QCOMPARE(MenuItems(*menu), (QStringList{"*Default", "-", "New Set-up…"}));
    menu->hide();
}

void tst_SetupChooser::nameDialogTakesOnlyAFreeName_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("taken");
    QTest::newRow("free") << QByteArray() << "Galaxian" << "" << true;
    QTest::newRow("spaces and accents") << QByteArray() << "Adam — SmartBASIC" << "" << true;
    QTest::newRow("a slash") << QByteArray() << "AC/DC" << "" << true;
    QTest::newRow("a clash") << QByteArray() << "donkey kong" << "There is already a set-up named \"Donkey Kong\"."
                             << false;
    QTest::newRow("the usual settings") << QByteArray() << "default"
                                        << "\"Default\" is the name of the usual settings; choose another one." << false;
    QTest::newRow("blank") << QByteArray() << "   " << "A set-up needs a name." << false;
    QTest::newRow("rename unchanged") << QByteArray("Donkey Kong") << "Donkey Kong" << "" << false;
    QTest::newRow("rename in another case") << QByteArray("Donkey Kong") << "DONKEY KONG" << "" << true;
}

// OK takes a name only once the set-ups' folder has been seen to have room for
// it; why it does not shows under the name as it is typed.
void tst_SetupChooser::nameDialogTakesOnlyAFreeName()
{
    QFETCH(QByteArray, start);
    QFETCH(QString, typed);
    QFETCH(QString, fault);
    QFETCH(bool, taken);
    WriteSetup("Donkey Kong", Section());
    const Setups setups = TheSetups();
    const std::string renaming = start.toStdString();
    SetupNameDialog dialog(nullptr, QStringLiteral("New Set-up"), renaming, [&](const std::string &name) {
        return StartSetupWork<std::string>([setups, name, renaming] { return setups.NameFault(name, renaming); });
    });
    dialog.show();
    QPushButton *ok = dialog.Buttons->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    Retype(dialog.NameEdit, typed);
    QVERIFY(SettleSetupWork());
    QCOMPARE(dialog.FaultText->text(), fault);
    QCOMPARE(dialog.FaultIcon->isVisible(), !fault.isEmpty());
    QCOMPARE(ok->isEnabled(), taken);
    QCOMPARE(QString::fromStdString(dialog.Name()), typed);
}

// The close waits for a change of set-ups under way and takes its answer first:
// a set-up deleted meanwhile is not written again, and the window saves the file
// it then edits.
void tst_SetupChooser::closeWaitsForAChangeUnderWay()
{
    WriteSetup("Game", "[Vexlor]\nVolume=12\n" + Section());
    auto form = Start(SetupPath("Game"), "Game");
    QVERIFY(form);
    auto held = std::make_unique<HeldSetupThreads>();
    auto *menu = Find<QMenu>(*form, "SetupMenu");
    menu->popup(Find<QPushButton>(*form, "SetupButton")->mapToGlobal(QPoint()));
    QApplication::processEvents();
    const ModalAnswer confirm(
        [](QWidget *box) { box->findChild<QPushButton *>("DeleteSetupButton")->click(); }, "QMessageBox");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(CommandItem(*menu, "DeleteSetupItem")).center());
    QTRY_VERIFY(confirm.answered());
    QApplication::processEvents();

    // The delete waits for a thread while the close begins.
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        held->Release();
    });
    form->FormDestroy();
    release.join();
    QCOMPARE(errors->texts, QStringList());
    QVERIFY(!QFile::exists(SetupPath("Game")));
    const IniText saved = TIniFile(folder->iniFile()).Read();
    QCOMPARE(saved.Find("VexlorKit", "Left"), std::optional<std::string>(std::to_string(form->x())));
    QCOMPARE(saved.Find("VexlorKit", "Setup"), std::nullopt);
}

// Alt+S opens the menu from anywhere in the window; screen readers read a menu
// button named by the set-up, labelled "Set-up:".
void tst_SetupChooser::keyboardAndScreenReadersReachTheMenu()
{
    auto form = StartOnDefault();
    QVERIFY(form);
    auto *button = Find<MenuButton>(*form, "SetupButton");
    auto *label = Find<QLabel>(*form, "SetupLabel");
    QCOMPARE(label->text(), "&Set-up:");
    QCOMPARE(label->buddy(), button);

    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(button);
    QVERIFY(readable);
    QCOMPARE(readable->role(), QAccessible::ButtonMenu);
    QCOMPARE(readable->text(QAccessible::Name), "Default");
    bool labelled = false;
    for (const auto &[other, relation] : readable->relations(QAccessible::Label))
        labelled = labelled || other->object() == label;
    QVERIFY(labelled);

    QWidget *opened = nullptr;
    QTimer look;
    look.setInterval(10);
    connect(&look, &QTimer::timeout, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = popup;
            QTest::keyClick(popup, Qt::Key_Escape);
        }
    });
    look.start();
    ShowControl(*form, "VexlorPathEdit")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(opened);
    QCOMPARE(opened, Find<QMenu>(*form, "SetupMenu"));
}

void tst_SetupChooser::stripHoldsTheChooserWhole_data()
{
    QTest::addColumn<double>("desktopPoints");
    QTest::addColumn<QByteArray>("setup");
    for (const double points : {7.0, 9.0, 12.0, 14.0})
        for (const QByteArray &setup : {QByteArray("Default"), QByteArray("Adam — SmartBASIC and the printer log")})
            QTest::addRow("%g pt, %s", points, setup.constData()) << points << setup;
}

// The set-up's button stands in the strip as the buttons do, of one height with
// them and in line, captions whole at every desktop font; a long name is cut, and
// the button keeps its width, so that the window's size never depends on a name.
void tst_SetupChooser::stripHoldsTheChooserWhole()
{
    QFETCH(double, desktopPoints);
    QFETCH(QByteArray, setup);
    const DesktopFont desktop(desktopPoints);
    WriteSetup(setup.toStdString(), Section());
    auto form = Start(setup == "Default" ? folder->iniPath() : SetupPath(setup.toStdString()), setup.toStdString());
    QVERIFY(form);
    QWidget *strip = Find<QWidget>(*form, "ButtonPanel");
    auto *launch = Find<QPushButton>(*form, "LaunchButton");
    auto *button = Find<MenuButton>(*form, "SetupButton");
    QCOMPARE(button->width(), button->sizeHint().width());
    QCOMPARE(button->height(), launch->height());
    QCOMPARE(button->y(), launch->y());
    auto *label = Find<QLabel>(*form, "SetupLabel");
    QVERIFY(qAbs(label->geometry().center().y() - button->geometry().center().y()) <= 1);

    int right = 0;
    for (const char *name : {"LaunchButton", "CloseButton", "DefaultButton", "SetupLabel", "SetupButton",
                             "AboutButton"}) {
        const QWidget *widget = Find<QWidget>(*form, name);
        QVERIFY2(widget->isVisible(), name);
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), name);
        QVERIFY2(strip->rect().contains(widget->geometry()), name);
        QVERIFY2(widget->x() > right, name);
        right = widget->geometry().right();
    }
    const QString shown = button->text().replace("&&", "&");
    QVERIFY(button->fontMetrics().horizontalAdvance(shown) < button->width());
    QCOMPARE(shown.endsWith(u'…'), setup != "Default");
}

QTEST_MAIN(tst_SetupChooser)
#include "tst_setupchooser.moc"
