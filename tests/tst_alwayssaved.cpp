// Saved as it changes: whatever the window commits is in its settings file within
// about a second, changes in quick succession in one save, so that what starts
// the emulator meanwhile (a set-up's menu entry, --launch --setup) gets what the
// window shows; a save that fails says so in the window, once, and is tried again.
#include "MainWindowFixture.h"
#include "SetupMenuUse.h"
#include "StandinReport.h"
#include "settings/Setups.h"
#include "settings/SetupMenuEntry.h"
#include "settings/TIniFile.h"
#include "support/DesktopEntry.h"
#include "support/FileBytes.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/dialogs/SaveFailureBox.h"
#include "ui/window/WindowSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The fixture's program folder; the program's own is a function of that name.
using TestFolder = class ProgramFolder;

// The settings of each save made through the window's seam, as SettingsOf gives
// them; shared with the saves, which run beside the window's thread.
struct SaveLog {
    QMutex lock;
    QList<QByteArray> saves;

    qsizetype Count()
    {
        const QMutexLocker locked(&lock);
        return saves.size();
    }
    QByteArray Save(qsizetype index)
    {
        const QMutexLocker locked(&lock);
        return saves.value(index);
    }
};

using Value = std::optional<std::string>;

Value Stored(const QString &file, const char *key)
{
    return TIniFile(QFile::encodeName(file).toStdString()).Read().Find("Vexlor", key);
}

// Waits as a person would for the file to hold value: the save delay is a good
// deal shorter than this bound, which only keeps a fault from hanging the test.
bool FileComes(const QString &file, const char *key, const std::string &value)
{
    return QTest::qWaitFor([&] { return Stored(file, key) == value; }, 10000);
}

// Leaves a control as the Tab key does, with what was typed taken in.
void TypeAndLeave(TVexlorKitMainForm &form, const char *control, const QString &text)
{
    QWidget *field = ShowControl(form, control);
    Retype(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// A file dropped onto a path row as a desktop drops it: the row takes the drag
// once it has looked at the file, beside the window's thread.
bool DropFile(QWidget *row, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = row->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &enter);
    const auto moveTaken = [&] {
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &move);
        return move.isAccepted();
    };
    if (!QTest::qWaitFor(moveTaken, 10000))
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &drop);
    return drop.isAccepted();
}

} // namespace

class tst_AlwaysSaved : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commitIsSavedWithinTheDelay_data();
    void commitIsSavedWithinTheDelay();
    void quickChangesMakeOneSave();
    void whatStartsTheEmulatorGetsTheChange_data();
    void whatStartsTheEmulatorGetsTheChange();
    void failedSaveIsSaidOnceAndTriedAgain_data();
    void failedSaveIsSaidOnceAndTriedAgain();
    void failedSaveOfTheNextFileIsSaidAfterASwitch();

private:
    // A window on file, which is the set-up name ("" for none), its saves logged,
    // shown.
    void Start(const QString &file, const std::string &name);
    void Start(const std::string &name) { Start(SetupFile(name), name); }
    QString SetupFile(const std::string &name) const
    {
        return QFile::decodeName(QByteArray::fromStdString(TheSetups().File(name)));
    }
    Setups TheSetups() const { return Setups::OfUser(SettingsFile{folder->iniFile()}); }
    QByteArray Section() const { return VexlorKitSection(folder->path()); }

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<ErrorBoxes> errors;
    std::unique_ptr<TVexlorKitMainForm> form;
    std::shared_ptr<SaveLog> log;
    QStringList asked;
};

void tst_AlwaysSaved::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<TestFolder>();
    errors = std::make_unique<ErrorBoxes>();
    log = std::make_shared<SaveLog>();
    asked.clear();
    SetSaveFailureHandler([this](const QString &text) {
        asked << text;
        return SaveFailureAnswer::Discard;
    });
    QVERIFY(QDir(folder->path()).mkpath("setups") && QDir(folder->path()).mkpath("games"));
    const QByteArray vexlor = "[Vexlor]\nVexlorPath=" + QFile::encodeName(standinPath()) + "\nVolume=4\nVerbose=0\n";
    folder->writeIni(vexlor + Section());
    WriteAll(SetupFile("Game"), (vexlor + Section()).toStdString());
}

void tst_AlwaysSaved::cleanup()
{
    // The close saves where a test put a folder in the Default file's place.
    QDir().rmdir(folder->iniPath());
    if (form)
        form->FormDestroy();
    form.reset();
    QVERIFY(SettleSetupWork());
    SetSaveFailureHandler({});
    errors.reset();
    folder.reset();
    cwd.reset();
}

void tst_AlwaysSaved::Start(const QString &file, const std::string &name)
{
    form = std::make_unique<TVexlorKitMainForm>(SettingsFile{QFile::encodeName(file).toStdString()},
                                                folder->readMeFile());
    form->SetSetups(TheSetups(), name);
    PathWork work = SystemPathWork();
    work.saveSettings = [log = log, save = work.saveSettings](SettingsSession &session, const WindowState &window) {
        {
            const QMutexLocker locked(&log->lock);
            log->saves << SettingsOf(session.Record());
        }
        return save(session, window);
    };
    form->SetPathWork(work);
    form->FormCreate();
    QVERIFY(ShowWindow(*form));
    QVERIFY(WaitForWorkingFolder(*form));
}

void tst_AlwaysSaved::commitIsSavedWithinTheDelay_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("value"); // @ stands for the program folder
    QTest::newRow("a click") << "click" << QByteArray("Verbose") << "1";
    QTest::newRow("a field left") << "field" << QByteArray("Volume") << "9";
    QTest::newRow("a page left") << "page" << QByteArray("Volume") << "9";
    QTest::newRow("Reset All") << "reset" << QByteArray("Volume") << "10";
    // The file left, with what was being typed as the switch began.
    QTest::newRow("a set-up switch") << "switch" << QByteArray("Volume") << "9";
    QTest::newRow("a drop on a path row") << "drop" << QByteArray("DiskA") << "@/games/adam.dsk";
}

// Each way the window takes in a change puts it into the file by itself: no close,
// no switch (but the one that is the commit) is needed.
void tst_AlwaysSaved::commitIsSavedWithinTheDelay()
{
    QFETCH(QString, commit);
    QFETCH(QByteArray, key);
    QFETCH(QString, value);
    value.replace("@", folder->path());
    Start("Default");
    const QString file = folder->iniPath();
    QVERIFY(Stored(file, key.constData()) != value.toStdString());

    if (commit == "click") {
        auto *verbose = ShowControl<QCheckBox>(*form, "VerboseCheckBox");
        QTest::mouseClick(verbose, Qt::LeftButton, {}, QPoint(8, verbose->height() / 2));
    } else if (commit == "field") {
        TypeAndLeave(*form, "VolumeEdit", "9");
    } else if (commit == "page") {
        Retype(ShowControl(*form, "VolumeEdit"), "9");
        ShowPage(*form, 0);
    } else if (commit == "reset") {
        QTest::mouseClick(Find<QPushButton>(*form, "DefaultButton"), Qt::LeftButton);
    } else if (commit == "switch") {
        Retype(ShowControl(*form, "VolumeEdit"), "9");
        ChooseSetup(*form, "Game");
    } else if (commit == "drop") {
        WriteAll(value, "a disk");
        QVERIFY(DropFile(ShowControl(*form, "DiskAEdit"), value));
    }
    QVERIFY2(FileComes(file, key.constData(), value.toStdString()),
             Stored(file, key.constData()).value_or("(none)").c_str());
    QCOMPARE(errors->texts, QStringList());
}

// Changes that come before the save starts go with it: the first save holds both.
// A change after it is a save of its own.
void tst_AlwaysSaved::quickChangesMakeOneSave()
{
    Start("Default");
    auto *volume = ShowControl<QLineEdit>(*form, "VolumeEdit");
    auto *chorus = ShowControl<QLineEdit>(*form, "ChorusLevelEdit");
    // Within one turn of the event loop, so well within the delay however busy
    // the machine.
    Retype(volume, "9");
    QTest::keyClick(volume, Qt::Key_Tab);
    Retype(chorus, "33");
    QTest::keyClick(chorus, Qt::Key_Tab);
    QVERIFY(FileComes(folder->iniPath(), "Chorus", "33"));
    QCOMPARE(log->Count(), 1);
    QVERIFY(log->Save(0).contains("\nVolume=9\n"));

    TypeAndLeave(*form, "ReverbLevelEdit", "44");
    QVERIFY(FileComes(folder->iniPath(), "Reverb", "44"));
    QCOMPARE(log->Count(), 2);
    QCOMPARE(Stored(folder->iniPath(), "Volume"), Value("9"));
}

void tst_AlwaysSaved::whatStartsTheEmulatorGetsTheChange_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("the set-up's menu entry") << "menu entry";
    QTest::newRow("--launch --setup") << "--launch --setup";
}

// The window holds a change of the set-up it edits, and has not closed: the
// emulator that the set-up's menu entry or a front-end's --launch --setup starts
// gets it. "Show in Applications Menu" saves first, so the entry is never older
// than the window.
void tst_AlwaysSaved::whatStartsTheEmulatorGetsTheChange()
{
    QFETCH(QString, start);
    const QString program = folder->path() + "/VexlorKit";
    // A copy, not a link: the program finds its set-ups through its own file.
    QVERIFY(QFile::copy(VEXLORKIT_PROGRAM, program));
    const QString report = folder->path() + "/report";
    const ScopedVariable reported(standinReportVariable, QFile::encodeName(report));
    Start("Game");
    TypeAndLeave(*form, "VolumeEdit", "9");

    QStringList arguments;
    if (start == "menu entry") {
        QMenu *menu = OpenSetupMenu(*form);
        QVERIFY(menu);
        Click(*menu, CommandItem(*menu, "ShowInMenuItem"));
        QCOMPARE(errors->texts, QStringList());
        QCOMPARE(Stored(SetupFile("Game"), "Volume"), Value("9"));
        const QString entry = QFile::decodeName(qgetenv("XDG_DATA_HOME")) + "/applications/"
                              + QString::fromStdString(MenuEntryFileName("Game"));
        const std::optional<QList<QByteArray>> command =
            ExecArguments(EntryKeys(QByteArray::fromStdString(ReadAll(entry))).value("Exec"));
        QVERIFY(command && command->size() > 1);
        // The entry names the program that wrote it, here this test: the built
        // program stands in for it.
        for (const QByteArray &argument : command->mid(1))
            arguments << QFile::decodeName(argument);
    } else {
        QVERIFY(FileComes(SetupFile("Game"), "Volume", "9"));
        arguments = QStringList{"--launch", "--setup", "Game"};
    }
    QProcess launch;
    launch.start(program, arguments);
    QVERIFY(launch.waitForFinished(30000));
    QCOMPARE(launch.readAllStandardError(), QByteArray());
    QCOMPARE(launch.exitCode(), 0);
    const std::optional<StandinReport> started = waitForStandinReport(report);
    QVERIFY(started && started->response);
    QVERIFY2(started->response->contains("\r\n-volume 9\r\n"), started->response->constData());
}

void tst_AlwaysSaved::failedSaveIsSaidOnceAndTriedAgain_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("reason");
    QTest::newRow("its folder gone") << "gone" << "No such file or directory";
    QTest::newRow("its folder a regular file") << "file" << "Not a directory";
}

// A save beside the window that fails says why in the window's notice, once and
// without a box; it is tried again at the next change, and the notice goes once
// one succeeds. At the close the box with Retry and Discard asks as before.
void tst_AlwaysSaved::failedSaveIsSaidOnceAndTriedAgain()
{
    QFETCH(QString, cause);
    QFETCH(QString, reason);
    const QString settings = folder->path() + "/settings";
    const QString file = settings + "/VexlorKit.ini";
    QVERIFY(QDir().mkpath(settings));
    QVERIFY(QFile::copy(folder->iniPath(), file));
    Start(file, "");
    auto *notice = Find<QLabel>(*form, "SettingsNotice");
    QSignalSpy said(form->findChild<WindowSettings *>(), &WindowSettings::saveProblem);
    const auto breakIt = [&] {
        QVERIFY(QDir(settings).removeRecursively());
        if (cause == "file")
            WriteAll(settings, "no folder");
    };
    const auto mendIt = [&] {
        QFile::remove(settings);
        QVERIFY(QDir().mkpath(settings));
    };

    breakIt();
    TypeAndLeave(*form, "VolumeEdit", "9");
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
    const QString problem = "Cannot save the settings: Unable to write to " + file + ": " + reason
                            + ". VexlorKit tries again at the next change.";
    QCOMPARE(notice->text(), problem);
    QCOMPARE(errors->texts, QStringList());
    QCOMPARE(asked, QStringList());
    // Nothing is tried again until something changes.
    const qsizetype tried = log->Count();
    QTest::qWait(2000);
    QCOMPARE(log->Count(), tried);

    TypeAndLeave(*form, "ChorusLevelEdit", "33");
    QTRY_VERIFY_WITH_TIMEOUT(log->Count() > tried, 10000);
    QVERIFY(SettleSetupWork());
    QCOMPARE(notice->text(), problem);
    QVERIFY(notice->isVisible());
    QCOMPARE(said.count(), 1);

    mendIt();
    TypeAndLeave(*form, "ReverbLevelEdit", "44");
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 10000);
    QCOMPARE(said.count(), 2);
    const std::pair<const char *, const char *> saved[] = {{"Volume", "9"}, {"Chorus", "33"}, {"Reverb", "44"}};
    for (const auto &[key, value] : saved)
        QCOMPARE(Stored(file, key), Value(value));

    // At the close, as ever, the box asks.
    breakIt();
    TypeAndLeave(*form, "VolumeEdit", "11");
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
    SetSaveFailureHandler([&](const QString &text) {
        asked << text;
        mendIt();
        return SaveFailureAnswer::Retry;
    });
    form->FormDestroy();
    form.reset();
    QCOMPARE(asked, QStringList{"Unable to write to " + file + ": " + reason + "."});
    QCOMPARE(errors->texts, QStringList());
    QCOMPARE(Stored(file, "Volume"), Value("11"));
}

// The file left at a switch could not be saved, and was said: the next file's
// own failure is said as well, not taken for the one said before.
void tst_AlwaysSaved::failedSaveOfTheNextFileIsSaidAfterASwitch()
{
    Start("Game");
    auto *notice = Find<QLabel>(*form, "SettingsNotice");
    const QString setups = folder->path() + "/setups";
    QVERIFY(QDir(setups).removeRecursively());
    WriteAll(setups, "no folder");
    TypeAndLeave(*form, "VolumeEdit", "9");
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);

    ChooseSetup(*form, "Default");
    QTRY_VERIFY(!form->findChild<WindowSettings *>()->Loading());
    QVERIFY(SettleSetupWork());
    // A folder where the Default file was: it was read, but cannot be replaced.
    QVERIFY(QFile::remove(folder->iniPath()) && QDir().mkpath(folder->iniPath()));
    TypeAndLeave(*form, "VolumeEdit", "11");
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
    QVERIFY2(notice->text().contains(folder->iniPath()), qPrintable(notice->text()));
    QCOMPARE(errors->texts, QStringList());
}

QTEST_MAIN(tst_AlwaysSaved)
#include "tst_alwayssaved.moc"
