// Every emulator the window starts is followed on its own: one that stops at once
// is reported in a message with its last lines, any other end is not; none is left
// a zombie while the window is open, and one still running when the window closes
// is left alone. The real stand-in runs, its output in the log, as it is when
// VexlorKit's own output reaches no terminal.
#include "ui/dialogs/EarlyStopBox.h"
#include "launch/DetachedProcess.h"
#include "launch/EmulatorLog.h"
#include "settings/TVexlor.h"
#include "ui/window/BackgroundWork.h"
#include "ui/window/EmulatorWatch.h"
#include "MainWindowFixture.h"
#include "StandinReport.h"
#include "ui/dialogs/VexlorKitReadMe.h"
#include "support/TimeLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>

namespace {

using Variables = QList<QPair<const char *, QByteArray>>;

const char *const StandinVariables[] = {standinStderrVariable, standinLingerVariable, standinSignalVariable,
                                        standinExitVariable};

// The state letter /proc gives the process ('Z' for a zombie); 0 when it is gone.
char ProcessState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName < 0 || afterName + 2 >= line.size() ? 0 : line[afterName + 2];
}

bool Reaped(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

} // namespace

class tst_EmulatorWatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void earlyStopIsShown_data();
    void earlyStopIsShown();
    void launchesSideBySideAreEachReported();
    void messageWaitsBehindWhenTheUserHasMovedOn_data();
    void messageWaitsBehindWhenTheUserHasMovedOn();
    void closingLeavesARunningEmulatorAlone();
    void programsOwnWindowIsFiveSeconds_data();
    void programsOwnWindowIsFiveSeconds();

private:
    // Presses "Launch Vexlor" with the stand-in set to behave as the variables
    // say; its process id once it has started, or 0.
    qint64 Launch(const Variables &variables);
    // Whether the watch has judged the end of the emulator pid.
    bool Ended(qint64 pid) const { return ended.contains(pid); }
    EmulatorWatch *Watch() const { return form->findChild<EmulatorWatch *>(QStringLiteral("EmulatorWatch")); }

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<TemporaryFolderGuard> temporary;
    std::unique_ptr<ErrorBoxes> errors;
    std::unique_ptr<TVexlorKitMainForm> form;
    QList<qint64> ended;
    int reports = 0;
};

void tst_EmulatorWatch::initTestCase()
{
    if (OutputReachesTerminal())
        QSKIP("The emulator's output is logged only where VexlorKit's reaches no terminal: run this under ctest.");
}

void tst_EmulatorWatch::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
    QVERIFY(QDir(folder->path()).mkpath("tmp"));
    temporary = std::make_unique<TemporaryFolderGuard>(folder->path() + "/tmp");
    errors = std::make_unique<ErrorBoxes>();
    folder->writeIni("[Vexlor]\nVexlorPath=" + QFile::encodeName(standinPath()) + "\n"
                     + VexlorKitSection(folder->path()));
    form = StartWindow(*folder);
    QVERIFY(ShowWindow(*form));
    ended.clear();
    connect(Watch(), &EmulatorWatch::ended, this, [this](qint64 pid) { ended << pid; });
}

void tst_EmulatorWatch::cleanup()
{
    form.reset();
    for (const char *variable : StandinVariables)
        qunsetenv(variable);
    qunsetenv(standinReportVariable);
    QVERIFY(errors->texts.isEmpty());
    errors.reset();
    temporary.reset();
    folder.reset();
    cwd.reset();
}

qint64 tst_EmulatorWatch::Launch(const Variables &variables)
{
    // A report of its own: stand-ins that run side by side would clash over one.
    const QString report = folder->path() + QStringLiteral("/report%1").arg(++reports);
    qputenv(standinReportVariable, QFile::encodeName(report));
    for (const char *variable : StandinVariables)
        qunsetenv(variable);
    for (const auto &[name, value] : variables)
        qputenv(name, value);
    Find<QPushButton>(*form, "LaunchButton")->click();
    const std::optional<StandinReport> started = waitForStandinReport(report);
    return started && WaitForLaunch(*form) ? started->pid : 0;
}

void tst_EmulatorWatch::earlyStopIsShown_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<int>("windowMs"); // the early-stop window; 0 for the program's own
    QTest::addColumn<QStringList>("shown"); // what the message holds; none for no message
    QTest::addColumn<QString>("output");   // its last lines

    const QByteArray line = "vexlor: cannot open cart.rom: Not a cartridge image\n";
    QTest::newRow("exits 3 at once with a line")
        << Variables{{standinExitVariable, "3"}, {standinStderrVariable, line}} << 0
        << QStringList{" with exit status 3.", "Its last output:\n" + line.trimmed(), "All of it is kept in "}
        << QString(line.trimmed());
    QTest::newRow("exits 2 at once, writing nothing")
        << Variables{{standinExitVariable, "2"}} << 0 << QStringList{" with exit status 2.", "It wrote nothing."}
        << "";
    QTest::newRow("dies by a signal") << Variables{{standinSignalVariable, "15"}, {standinStderrVariable, line}} << 0
                                      << QStringList{" by signal 15 (Terminated)."} << QString(line.trimmed());
    QTest::newRow("exits 0") << Variables{{standinExitVariable, "0"}, {standinStderrVariable, line}} << 0
                             << QStringList() << "";
    QTest::newRow("exits 3 after the early-stop window")
        << Variables{{standinExitVariable, "3"}, {standinStderrVariable, line}, {standinLingerVariable, "600"}} << 100
        << QStringList() << "";
}

void tst_EmulatorWatch::earlyStopIsShown()
{
    QFETCH(Variables, variables);
    QFETCH(int, windowMs);
    QFETCH(QStringList, shown);
    QFETCH(QString, output);
    const TimeLimit limit(30);
    if (windowMs > 0)
        Watch()->SetEarlyStopWindow(std::chrono::milliseconds(windowMs));
    const qint64 pid = Launch(variables);
    QVERIFY(pid > 0);
    QTRY_VERIFY(Ended(pid));
    // Reaped as it ended: no zombie waits for the window to close.
    QVERIFY(Reaped(pid));

    QCoreApplication::processEvents();
    const QList<EarlyStopBox *> boxes = form->findChildren<EarlyStopBox *>();
    QCOMPARE(boxes.size(), shown.isEmpty() ? 0 : 1);
    if (shown.isEmpty())
        return;
    EarlyStopBox *box = boxes.first();
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), "Vexlor Stopped");
    QVERIFY(box->Text().startsWith("\"" + standinPath() + "\" stopped after "));
    for (const QString &part : shown)
        QVERIFY2(box->Text().contains(part), qPrintable(box->Text()));
    auto *lines = box->findChild<QPlainTextEdit *>(QStringLiteral("OutputMemo"));
    QCOMPARE(lines ? lines->toPlainText() : QString(), output);
    // Nothing modal: the window goes on taking input.
    QVERIFY(!QApplication::activeModalWidget());

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), box->Text());

    // The whole log, in the read-me viewer, which needs no other program.
    box->findChild<QPushButton *>(QStringLiteral("OpenLogButton"))->click();
    TReadMeForm *viewer = nullptr;
    QTRY_VERIFY((viewer = form->findChild<TReadMeForm *>()));
    QCOMPARE(viewer->windowTitle(), "Vexlor Log");
    QFile log(QString::fromStdString(EmulatorLogPath()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(viewer->ReadMeMemo->toPlainText(), QString::fromUtf8(log.readAll()));
    QVERIFY(viewer->isVisible() && box->isVisible());
    // Escape closes the log as it closes every other box, and the log goes with it.
    const QPointer<TReadMeForm> shownLog = viewer;
    QTest::keyClick(viewer->ReadMeMemo, Qt::Key_Escape);
    QTRY_VERIFY(!shownLog);
    QVERIFY(box->isVisible());
}

// Two emulators at once, the first still running as the second starts: each end
// is reported on its own, with its own lines, though the first one's log has
// become vexlor.log.1 meanwhile.
void tst_EmulatorWatch::launchesSideBySideAreEachReported()
{
    const TimeLimit limit(30);
    const qint64 first = Launch({{standinExitVariable, "4"}, {standinStderrVariable, "first\n"},
                                 {standinLingerVariable, "500"}});
    const qint64 second = Launch({{standinExitVariable, "5"}, {standinStderrVariable, "second\n"}});
    QVERIFY(first > 0 && second > 0);
    QTRY_VERIFY(Ended(first) && Ended(second));
    QVERIFY(Reaped(first) && Reaped(second));
    QCoreApplication::processEvents();
    QStringList texts;
    for (const EarlyStopBox *box : form->findChildren<EarlyStopBox *>())
        texts << box->Text().section("\n\n", 1);
    texts.sort();
    QCOMPARE(texts, (QStringList{"Its last output:\nfirst\nAll of it is kept in " + folder->path()
                                     + "/tmp/VexlorKit/vexlor.log.1.",
                                 "Its last output:\nsecond\nAll of it is kept in " + folder->path()
                                     + "/tmp/VexlorKit/vexlor.log."}));
}

void tst_EmulatorWatch::messageWaitsBehindWhenTheUserHasMovedOn_data()
{
    QTest::addColumn<bool>("movedOn"); // another program has the focus when the emulator stops
    QTest::newRow("still in the window") << false;
    QTest::newRow("moved on to another program") << true;
}

// A user who has moved on (to the game's window, to another program) keeps the
// focus; the message waits behind. One still in the window gets it at once.
void tst_EmulatorWatch::messageWaitsBehindWhenTheUserHasMovedOn()
{
    QFETCH(bool, movedOn);
    const TimeLimit limit(30);
    // A window that is none of the program's widgets stands for another program's.
    QWindow elsewhere;
    if (movedOn) {
        elsewhere.resize(200, 100);
        elsewhere.show();
        elsewhere.requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), &elsewhere);
        QVERIFY(!QApplication::activeWindow());
    }
    const qint64 pid = Launch({{standinExitVariable, "3"}});
    QVERIFY(pid > 0);
    QTRY_VERIFY(Ended(pid));
    QTRY_COMPARE(form->findChildren<EarlyStopBox *>().size(), 1);
    EarlyStopBox *box = form->findChild<EarlyStopBox *>();
    QVERIFY(box->isVisible());
    // The offscreen platform activates every window it shows, whatever it is
    // asked: what the window system then does is seen in the desktop's test.
    QCOMPARE(box->testAttribute(Qt::WA_ShowWithoutActivating), movedOn);
    if (!movedOn)
        QTRY_COMPARE(QApplication::activeWindow(), box);
}

// The window closes, and its test goes on at once, while the emulator runs on in
// its own session; once it ends nothing of the window's reaps it any more.
void tst_EmulatorWatch::closingLeavesARunningEmulatorAlone()
{
    const TimeLimit limit(30);
    const qint64 pid = Launch({{standinLingerVariable, "60000"}});
    QVERIFY(pid > 0);
    form->close();
    form->FormDestroy();
    form.reset();
    QCoreApplication::processEvents();
    QVERIFY(ProcessState(pid) != 0 && ProcessState(pid) != 'Z');
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_COMPARE(ProcessState(pid), 'Z');
    QCoreApplication::processEvents();
    QCOMPARE(ProcessState(pid), 'Z');
    QCOMPARE(::waitpid(pid_t(pid), nullptr, 0), pid_t(pid));
    QVERIFY(ended.isEmpty());
}

void tst_EmulatorWatch::programsOwnWindowIsFiveSeconds_data()
{
    QTest::addColumn<int>("ranSeconds"); // how long before its stop the emulator counts as started
    QTest::addColumn<bool>("reported");
    QTest::newRow("stopped after 4 seconds") << 4 << true;
    QTest::newRow("stopped after 6 seconds") << 6 << false;
}

// The window's own early-stop window, not one a test sets: five seconds. The
// emulator's start is set back, so that the test waits for none of it.
void tst_EmulatorWatch::programsOwnWindowIsFiveSeconds()
{
    QFETCH(int, ranSeconds);
    QFETCH(bool, reported);
    const TimeLimit limit(30);
    PathWork work = SystemPathWork();
    work.launch = [ranSeconds](Launcher &, const TVexlor &record, StartedEmulator &started) -> int32_t {
        const std::string program = record.VexlorPath;
        pid_t pid = 0;
        Fd process;
        if (const int error = StartDetached(program, {program}, -1, -1, pid, process))
            return error;
        started = StartedEmulator(pid, process.release(), program, KeptLog(),
                                  std::chrono::steady_clock::now() - std::chrono::seconds(ranSeconds));
        return 0;
    };
    form->SetPathWork(work);
    const qint64 pid = Launch({{standinExitVariable, "3"}});
    QVERIFY(pid > 0);
    QTRY_VERIFY(Ended(pid));
    QCoreApplication::processEvents();
    const QList<EarlyStopBox *> boxes = form->findChildren<EarlyStopBox *>();
    QCOMPARE(boxes.size(), reported ? 1 : 0);
    if (reported)
        QVERIFY2(boxes.first()->Text().contains(QRegularExpression(" stopped after 4\\.\\d seconds with exit status 3\\.")),
                 qPrintable(boxes.first()->Text()));
}

QTEST_MAIN(tst_EmulatorWatch)
#include "tst_emulatorwatch.moc"
