// A quit signal while a box or dialog of the window is open: the box closes as
// Escape would close it, and the window after it; the failed save's Retry/Discard
// box tries the save once more and, failing again, keeps the settings in a
// rescue copy, never discarding them. Real signals, to this process.
#include "MainWindowFixture.h"
#include "SetupMenuUse.h"
#include "app/QuitSignals.h"
#include "launch/EarlyStop.h"
#include "settings/Setups.h"
#include "settings/TIniFile.h"
#include "support/FileBytes.h"
#include "support/ScopedVariable.h"
#include "support/TimeLimit.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/dialogs/UnattendedEnd.h"
#include "ui/window/EarlyStopReport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <unistd.h>

// The test's stand-in for the program's folder; the program's own function of
// that name comes with the set-ups.
using TestFolder = class ProgramFolder;

class tst_QuitBoxes : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyBoxClosesAsEscapeWould_data();
    void everyBoxClosesAsEscapeWould();
    void saveFailureBoxTriesOnceMoreThenRescues_data();
    void saveFailureBoxTriesOnceMoreThenRescues();

private:
    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<ScopedVariable> home;
    std::unique_ptr<ScopedVariable> dataHome;
    std::unique_ptr<TemporaryFolderGuard> temporary;
};

namespace {

// A window other than main that shows, once it is up: a modal box, or a box of
// the window's own such as the early-stop message.
QWidget *BoxShown(const QWidget *main)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget != main && widget->isVisible() && !qobject_cast<QMenu *>(widget)
            && widget->windowHandle() && widget->windowHandle()->isExposed())
            return widget;
    return nullptr;
}

// Signals the process twice, as a logout and a closed terminal would, once a box
// shows; before that, prepare runs.
class SignalsOnceABoxShows {
public:
    SignalsOnceABoxShows(const QWidget *main, std::function<void()> prepare = {})
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, main, prepare] {
            if (!BoxShown(main))
                return;
            timer_.stop();
            if (prepare)
                prepare();
            ::kill(::getpid(), SIGTERM);
            ::kill(::getpid(), SIGHUP);
            sent_ = true;
        });
        timer_.start();
    }
    bool sent() const { return sent_; }

private:
    QTimer timer_;
    bool sent_ = false;
};

} // namespace

void tst_QuitBoxes::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<TestFolder>();
    home = std::make_unique<ScopedVariable>("HOME", QFile::encodeName(folder->path() + "/home"));
    dataHome = std::make_unique<ScopedVariable>("XDG_DATA_HOME", QFile::encodeName(folder->path() + "/data"));
    temporary = std::make_unique<TemporaryFolderGuard>(folder->path());
    ResetUnattendedEnd();
}

void tst_QuitBoxes::cleanup()
{
    QVERIFY(SettleSetupWork());
    ResetUnattendedEnd();
    temporary.reset();
    dataHome.reset();
    home.reset();
    folder.reset();
    cwd.reset();
}

void tst_QuitBoxes::everyBoxClosesAsEscapeWould_data()
{
    QTest::addColumn<QString>("box");
    for (const char *box : {"About box", "read-me viewer", "Browse dialog", "set-up name dialog", "delete question",
                            "error box", "early-stop box"})
        QTest::newRow(box) << box;
}

void tst_QuitBoxes::everyBoxClosesAsEscapeWould()
{
    QFETCH(QString, box);
    const TimeLimit limit(60);
    // A window on the set-up "Kong", which may be deleted.
    QVERIFY(QDir(folder->path()).mkdir("setups"));
    const QString kong = folder->path() + "/setups/Kong.ini";
    WriteAll(kong, ("[Vexlor]\nVexlorPath=/opt/vexlor\n" + VexlorKitSection(folder->path())).toStdString());
    folder->writeIni(VexlorKitSection(folder->path()));
    auto form = std::make_unique<TVexlorKitMainForm>(SettingsFile{QFile::encodeName(kong).toStdString()}, folder->readMeFile());
    form->SetSetups(Setups::OfUser(SettingsFile{folder->iniFile()}), "Kong");
    form->FormCreate();
    QVERIFY(WaitForWorkingFolder(*form));
    QVERIFY(ShowWindow(*form));

    const QuitSignals quit;
    const SignalsOnceABoxShows signal(form.get());
    if (box == "About box") {
        Find<QPushButton>(*form, "AboutButton")->click();
    } else if (box == "read-me viewer") {
        ShowControl<QPushButton>(*form, "VexlorKitReadMeButton")->click();
    } else if (box == "Browse dialog") {
        ShowControl<QPushButton>(*form, "VexlorPathButton")->click();
    } else if (box == "set-up name dialog" || box == "delete question") {
        QMenu *menu = OpenSetupMenu(*form);
        QVERIFY(menu);
        Click(*menu, CommandItem(*menu, box == "delete question" ? "DeleteSetupItem" : "NewSetupItem"));
    } else if (box == "error box") {
        ShowErrorBox(QStringLiteral("Something went wrong"));
    } else if (box == "early-stop box") {
        ReportEarlyStop(form.get(), EarlyStop{"\"/opt/vexlor\" stopped after 0.4 seconds with exit status 3.", "", ""});
    }

    QTRY_VERIFY_WITH_TIMEOUT(signal.sent(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!BoxShown(nullptr), 20000);
    QVERIFY(quit.Requested());
    QVERIFY(UnattendedEndBegun());
    // Escape changes nothing: no file picked, no set-up made or deleted.
    QCOMPARE(form->SettingsRecord()->VexlorPath, std::string("/opt/vexlor"));
    QCOMPARE(QDir(folder->path() + "/setups").entryList(QDir::Files), QStringList{"Kong.ini"});
    form->FormDestroy();
}

void tst_QuitBoxes::saveFailureBoxTriesOnceMoreThenRescues_data()
{
    // Whether the cause is put right before the signals come.
    QTest::addColumn<bool>("putRight");
    QTest::newRow("the cause still there") << false;
    QTest::newRow("the cause put right") << true;
}

void tst_QuitBoxes::saveFailureBoxTriesOnceMoreThenRescues()
{
    QFETCH(bool, putRight);
    const TimeLimit limit(60);
    const QString settings = folder->path() + "/settings";
    QVERIFY(QDir(folder->path()).mkdir("settings"));
    WriteAll(settings + "/VexlorKit.ini", ("[Vexlor]\nVolume=4\n" + VexlorKitSection(folder->path())).toStdString());
    auto form = std::make_unique<TVexlorKitMainForm>(SettingsFile{QFile::encodeName(settings + "/VexlorKit.ini").toStdString()},
                                                     folder->readMeFile());
    form->FormCreate();
    QVERIFY(WaitForWorkingFolder(*form));
    ShowControl<QLineEdit>(*form, "VolumeEdit")->setText("9");
    QVERIFY(QDir(settings).removeRecursively());

    const QuitSignals quit;
    const SignalsOnceABoxShows signal(form.get(), [&] {
        if (putRight)
            QDir(folder->path()).mkdir("settings");
    });
    // The close's save fails and shows the box.
    RunGuarded([&] { form->FormDestroy(); });

    QVERIFY(signal.sent());
    QVERIFY(!BoxShown(nullptr));
    const QStringList copies = QDir(folder->path() + "/VexlorKit").entryList({"VexlorKit-rescued-*"});
    const QString kept = putRight ? settings + "/VexlorKit.ini" : folder->path() + "/VexlorKit/" + copies.value(0);
    QCOMPARE(copies.size(), putRight ? 0 : 1);
    QCOMPARE(UnattendedExitStatus(), putRight ? 0 : SettingsNotSavedStatus);
    const IniText saved = TIniFile(QFile::encodeName(kept).toStdString()).Read();
    QCOMPARE(saved.Find("Vexlor", "Volume"), std::optional<std::string>("9"));
}

QTEST_MAIN(tst_QuitBoxes)
#include "tst_quitboxes.moc"
