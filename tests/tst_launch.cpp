// Starting the emulator: a real process (the stand-in) reports what it received.
#include "EmulatorFollow.h"
#include "settings/FileDescriptor.h"
#include "launch/LaunchFailure.h"
#include "launch/ResponseFile.h"
#include "ScopedVariable.h"
#include "launch/SettingsFileLaunch.h"
#include "StandinReport.h"
#include "settings/TVexlor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <functional>
#include <memory>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

// Qt test class for launching the emulator. Before each test, init builds a fresh folder tree,
// environment, current directory and a deliberately awkward process state. After each test,
// cleanup takes all of that apart, so no test sees another's files, variables or signal settings.
class tst_Launch : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and cleanup after it, including after a failed
    // check.
    void init();
    void cleanup();
    // Each _data slot adds rows, and the test of the same name runs once for each row.
    void emulatorGetsArgumentsFolderAndList_data();
    void emulatorGetsArgumentsFolderAndList();
    void nextLaunchAndRecordEndDeleteResponseFile();
    void failedStartKeepsResponseFile_data();
    void failedStartKeepsResponseFile();
    void unusableTemporaryFolderStartsNothing_data();
    void unusableTemporaryFolderStartsNothing();
    void shortWriteLeavesNothing();
    void finishedEmulatorLeavesNoZombie_data();
    void finishedEmulatorLeavesNoZombie();
    void followedEmulatorsStayOutOfTheNext();
    void emulatorOutlivesLauncher();
    void launchFromSettingsFile_data();
    void launchFromSettingsFile();
    void staleResponseFilesAreSwept();
    void emulatorGetsTheLauncherStandardStreams_data();
    void emulatorGetsTheLauncherStandardStreams();

private:
    // Data rows are written with the "@root" placeholder because the root folder is only known
    // once init has run; "@root/tmp" becomes "<root path>/tmp", and strings without the
    // placeholder come back unchanged.
    QString Path(const QString &withRoot) const { return QString(withRoot).replace("@root", root->path()); }
    // Subfolders are not listed, so this shows the response files and other non-folder entries
    // left in the temporary folder.
    QStringList TemporaryFiles() const { return QDir(temporary).entryList(QDir::Files | QDir::System); }

    // Each test gets fresh folders: the temporary folder (TMPDIR), the launcher's
    // current directory, and the emulator's folders.
    std::unique_ptr<QTemporaryDir> root;
    // The TMPDIR value set in init: root/tmp.
    QString temporary;
    // The launcher's current directory, which every test expects to be unchanged after a launch.
    QString launcher;
    QString reportPath;
    // The current directory before init, restored in cleanup.
    QString savedDirectory;
    // Held by pointer so that cleanup can reset these before the root folder goes.
    std::unique_ptr<ScopedVariable> temporaryFolder;
    std::unique_ptr<ScopedVariable> stateFolder;
    // The launcher is made as unfriendly as a real one can be: a descriptor
    // without close-on-exec, a blocked signal and an ignored one.
    int strayDescriptor = -1;
    // The thread's signal mask from before SIGUSR1 was blocked, put back in cleanup.
    sigset_t savedMask;
};

namespace {

// The bytes a response file for record should hold, taken from BuildOptionList so the tests never
// spell the list out themselves.
QByteArray OptionList(const TVexlor &record)
{
    std::string list;
    return QByteArray::fromStdString(record.BuildOptionList(list));
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // A missing file gives "<unreadable>" rather than empty bytes, so "no file" differs from
    // "empty file" in comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True once pid is no child of ours any more: it has been reaped. WNOWAIT leaves a
// zombie in place, so looking does not reap it.
bool Reaped(pid_t pid)
{
    siginfo_t info{};
    // ECHILD is the only error taken as "reaped"; a running child or a zombie makes waitid
    // succeed, so this gives false.
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

// "<device>:<inode>" of a file, as the stand-in reports its streams.
QByteArray Identity(const QByteArray &path)
{
    struct stat st;
    // A failed stat gives "?", which never matches a real "<device>:<inode>", so the comparison
    // fails visibly.
    if (stat(path.constData(), &st) != 0)
        return "?";
    return QByteArray::number(qulonglong(st.st_dev)) + ":" + QByteArray::number(qulonglong(st.st_ino));
}

QStringList Entries(const QString &folder)
{
    // Everything except "." and "..", including special files; the tests use it to count threads
    // and descriptors through /proc/self.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// Runs body in a forked child and gives its exit code.
int InChild(const std::function<int()> &body)
{
    // Runs body in a separate process, so that limits, signal settings and redirections it makes
    // cannot touch the test runner.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // 200 marks a child that did not exit normally, for example one killed by a signal; it differs
    // from the small codes the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

} // namespace

void tst_Launch::init()
{
    // A new temporary root for every test, removed when cleanup resets it.
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    QDir folder(root->path());
    // tmp serves as TMPDIR, and launcher is the current directory; emu/games is where the emulator
    // may be sent to run.
    QVERIFY(folder.mkpath("tmp") && folder.mkpath("launcher/games") && folder.mkpath("emu/games"));
    QVERIFY(QFile::link(standinPath(), root->filePath("launcher/vexlor")));
    QVERIFY(QFile::link(standinPath(), root->filePath("emu/games/vx")));
    QVERIFY(QFile::link(standinPath(), root->filePath("launcher/games/vx")));
    temporary = root->filePath("tmp");
    launcher = root->filePath("launcher");
    reportPath = root->filePath("report");

    // Rows that need another temporary folder override TMPDIR with qputenv.
    temporaryFolder = std::make_unique<ScopedVariable>("TMPDIR", temporary.toLocal8Bit());
    // Where the emulator's output is logged when the launcher's reaches no terminal.
    stateFolder = std::make_unique<ScopedVariable>("XDG_STATE_HOME", QFile::encodeName(root->filePath("state")));
    qputenv(standinReportVariable, reportPath.toLocal8Bit());
    savedDirectory = QDir::currentPath();
    // The launcher folder becomes current, so relative folders and programs count from it.
    QVERIFY(QDir::setCurrent(launcher));

    // Descriptors without close-on-exec, blocked signals and ignored dispositions all survive fork
    // and exec. The empty lists checked in the tests show that the launch clears each of them.
    strayDescriptor = open("/dev/null", O_RDONLY);
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    // The previous mask goes into savedMask.
    pthread_sigmask(SIG_BLOCK, &usr1, &savedMask);
    signal(SIGUSR2, SIG_IGN);
}

void tst_Launch::cleanup()
{
    // These steps undo init in reverse order.
    signal(SIGUSR2, SIG_DFL);
    pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
    close(strayDescriptor);
    QDir::setCurrent(savedDirectory);
    for (const char *variable : {standinLingerVariable, standinStdoutVariable, standinStderrVariable})
        qunsetenv(variable);
    qunsetenv(standinReportVariable);
    // The environment variables go before root, and the folder tree is removed last.
    stateFolder.reset();
    temporaryFolder.reset();
    root.reset();
}

void tst_Launch::emulatorGetsArgumentsFolderAndList_data()
{
    // program goes to SetVexlorPath and startup to SetStartupDirectory. temporaryFolder becomes
    // TMPDIR, and workingDirectory is where the emulator must find itself running.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<QString>("temporaryFolder");
    QTest::addColumn<QString>("workingDirectory");

    const QString standin = standinPath();
    QTest::newRow("no folder") << standin << "" << "@root/tmp" << "@root/launcher";
    // With a trailing separator, the startup value itself is the folder.
    QTest::newRow("folder with separator") << standin << "@root/emu/games/" << "@root/tmp" << "@root/emu/games";
    // Without a trailing separator the last part is dropped: "@root/emu/games" runs the emulator
    // in "@root/emu".
    QTest::newRow("folder without separator") << standin << "@root/emu/games" << "@root/tmp" << "@root/emu";
    // A folder that cannot be entered leaves the emulator in the launcher's folder.
    QTest::newRow("missing folder") << standin << "@root/nowhere/" << "@root/tmp" << "@root/launcher";
    // A relative folder counts from the launcher's current directory, so "games/" means
    // launcher/games.
    QTest::newRow("relative folder") << standin << "games/" << "@root/tmp" << "@root/launcher/games";
    // The program is looked up after the change of folder; argv[0] stays as stored.
    QTest::newRow("relative program, in the folder it runs in")
        << "vx" << "@root/emu/games/" << "@root/tmp" << "@root/emu/games";
    // "vx" is found in launcher/games, where init placed a link.
    QTest::newRow("relative program and folder") << "vx" << "games/" << "@root/tmp" << "@root/launcher/games";
    QTest::newRow("relative program, no folder") << "./vexlor" << "" << "@root/tmp" << "@root/launcher";
    // "./vexlor" still resolves, because the emulator stays in the launcher folder, where the link
    // is.
    QTest::newRow("relative program, folder not entered")
        << "./vexlor" << "@root/nowhere/" << "@root/tmp" << "@root/launcher";
    // TMPDIR counts from the launcher's directory, not from the emulator's.
    QTest::newRow("relative TMPDIR") << standin << "@root/emu/games/" << "games" << "@root/emu/games";
}

void tst_Launch::emulatorGetsArgumentsFolderAndList()
{
    QFETCH(QString, program);
    QFETCH(QString, startup);
    QFETCH(QString, temporaryFolder);
    QFETCH(QString, workingDirectory);
    // Path leaves a relative value such as "games" relative.
    qputenv("TMPDIR", Path(temporaryFolder).toLocal8Bit());

    TVexlor record;
    record.SetVexlorPath(program.toStdString());
    record.SetStartupDirectory(Path(startup).toStdString());
    // A space in the disk path and a CRLF in the user options; whatever the list makes of them,
    // the emulator must read exactly the bytes that OptionList gives.
    record.SetDiskA("/media/disk a.dsk");
    record.SetUserOptions("-extra\r\n");
    // Launch gives 0 on success and must hand back the launcher's current directory even when the
    // emulator starts elsewhere.
    QCOMPARE(record.Launch(), 0);
    QCOMPARE(QDir::currentPath(), launcher);

    const QString response = QString::fromStdString(record.ResponseFileName);
    // Both sides are made absolute, so a relative TMPDIR is checked against the launcher's folder.
    QCOMPARE(QFileInfo(response).absolutePath(), QFileInfo(Path(temporaryFolder)).absoluteFilePath());
    // The name must be "m2b", lowercase hex and ".tmp", the shape the stale-file sweep recognises.
    QVERIFY2(QRegularExpression("^m2b[0-9a-f]+\\.tmp$").match(QFileInfo(response).fileName()).hasMatch(),
             qPrintable(response));
    struct stat st;
    QCOMPARE(stat(record.ResponseFileName.c_str(), &st), 0);
    // Only the owner may read or write the response file, and no other mode bits may be set.
    QCOMPARE(st.st_mode & 07777, mode_t(0600));

    // The emulator runs apart from Launch, so its report may appear some time after Launch
    // returns.
    const auto report = waitForStandinReport(reportPath);
    QVERIFY(report);
    // argv holds exactly two entries: the program as stored, and "@" followed by the response
    // file's path.
    QCOMPARE(report->arguments, QList<QByteArray>({program.toLocal8Bit(), "@" + response.toLocal8Bit()}));
    // Canonical paths on both sides, so links within the root path do not cause a mismatch.
    QCOMPARE(report->workingDirectory, QFileInfo(Path(workingDirectory)).canonicalFilePath().toLocal8Bit());
    QVERIFY2(report->response, report->responseError.constData());
    QCOMPARE(*report->response, OptionList(record));
    QVERIFY(report->ownSession);
    // The emulator gets its own session, none of the launcher's extra descriptors such as
    // strayDescriptor, and no blocked or ignored signals.
    QCOMPARE(report->openDescriptors, QList<int>());
    QCOMPARE(report->blockedSignals, QList<int>());
    QCOMPARE(report->ignoredSignals, QList<int>());
}

void tst_Launch::nextLaunchAndRecordEndDeleteResponseFile()
{
    {
        TVexlor record;
        record.SetVexlorPath(standinPath().toStdString());
        QCOMPARE(record.Launch(), 0);
        QVERIFY(waitForStandinReport(reportPath));
        const QString first = QString::fromStdString(record.ResponseFileName);
        // The report is removed so that the next wait sees the second launch's report and not the
        // first.
        QVERIFY(QFile::remove(reportPath));

        // A changed setting makes the second option list differ from the first.
        record.SetVolume(12);
        QCOMPARE(record.Launch(), 0);
        const auto report = waitForStandinReport(reportPath);
        QVERIFY(report);
        const QString second = QString::fromStdString(record.ResponseFileName);
        QVERIFY(second != first);
        // Only the second file is left, so the second launch deleted the first response file.
        QCOMPARE(TemporaryFiles(), QStringList{QFileInfo(second).fileName()});
        QVERIFY(report->response->contains("\r\n-volume 12\r\n"));
    }
    // Once the record is gone, its response file is gone too.
    QCOMPARE(TemporaryFiles(), QStringList());
}

void tst_Launch::failedStartKeepsResponseFile_data()
{
    QTest::addColumn<QString>("program");
    // error is the errno value Launch must return when the start fails.
    QTest::addColumn<int>("error");
    QTest::newRow("empty") << "" << ENOENT;
    QTest::newRow("missing") << "@root/emu/vexlor" << ENOENT;
    // emu/plain is an empty file created by the test without execute permission, and a folder
    // cannot be run either; both give EACCES.
    QTest::newRow("not executable") << "@root/emu/plain" << EACCES;
    QTest::newRow("a folder") << "@root/emu/games" << EACCES;
    // The emulator runs in emu/, where there is no vexlor; the launcher's folder has one.
    QTest::newRow("relative, beside the launcher only") << "./vexlor" << ENOENT;
}

void tst_Launch::failedStartKeepsResponseFile()
{
    QFETCH(QString, program);
    QFETCH(int, error);
    // QFile creates the file without execute bits.
    QFile plain(root->filePath("emu/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    TVexlor record;
    record.SetVexlorPath(Path(program).toStdString());
    record.SetStartupDirectory(root->filePath("emu/").toStdString());
    QCOMPARE(record.Launch(), error);
    QCOMPARE(QDir::currentPath(), launcher);
    // The response file stays, with the full list, although nothing started.
    QVERIFY(!record.ResponseFileName.empty());
    QCOMPARE(ReadAll(QString::fromStdString(record.ResponseFileName)), OptionList(record));
}

void tst_Launch::unusableTemporaryFolderStartsNothing_data()
{
    QTest::addColumn<QString>("folder");
    // A missing folder, and a path whose parent is a regular file.
    QTest::newRow("missing") << "@root/nowhere";
    QTest::newRow("under a file") << "@root/emu/plain/tmp";
}

// The window names TemporaryDirectory() when this fails.
void tst_Launch::unusableTemporaryFolderStartsNothing()
{
    QFETCH(QString, folder);
    QFile plain(root->filePath("emu/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    TVexlor record;
    record.SetVexlorPath(standinPath().toStdString());
    // A successful launch first, so that the record holds a response file name that the failed
    // launch must then clear.
    QCOMPARE(record.Launch(), 0);
    QVERIFY(waitForStandinReport(reportPath));
    QVERIFY(QFile::remove(reportPath));

    qputenv("TMPDIR", Path(folder).toLocal8Bit());
    // TemporaryDirectory gives TMPDIR with a single "/" appended.
    QCOMPARE(QString::fromStdString(TemporaryDirectory()), Path(folder) + "/");
    // An unusable folder gives -1, not an errno value.
    QCOMPARE(record.Launch(), -1);
    QCOMPARE(record.ResponseFileName, std::string());
    // The folder is root/tmp, where the first launch's file lay, so the failed launch also removed
    // that file.
    QCOMPARE(TemporaryFiles(), QStringList());
    QVERIFY(!QFile::exists(reportPath));
}

// A write cut short by the file-size limit (which binds root too) leaves no
// half-written file behind and starts nothing.
void tst_Launch::shortWriteLeavesNothing()
{
    // The limits are set in a child, because RLIMIT_FSIZE and the SIGXFSZ disposition would
    // otherwise bind the test runner too.
    const int outcome = InChild([&] {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // process.
        signal(SIGXFSZ, SIG_IGN);
        // 16 bytes, shorter than the option list, so the response file write is cut short.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        TVexlor record;
        record.SetVexlorPath(standinPath().toStdString());
        const int32_t result = record.Launch();
        // The child reports success only if Launch gave -1 and left no response file name.
        return result == -1 && record.ResponseFileName.empty() ? 0 : 1;
    });
    QCOMPARE(outcome, 0);
    QCOMPARE(TemporaryFiles(), QStringList());
    QVERIFY(!QFile::exists(reportPath));
}

void tst_Launch::finishedEmulatorLeavesNoZombie_data()
{
    // true waits with WaitForEnd; false polls the descriptor and then drops the StartedEmulator.
    QTest::addColumn<bool>("followed");
    QTest::newRow("followed to its end, as a window does") << true;
    QTest::newRow("let go once it has ended") << false;
}

// Nothing waits on the emulator while it runs, no thread and no blocked call: its
// end shows on a descriptor of the launcher's, and the reap closes that.
void tst_Launch::finishedEmulatorLeavesNoZombie()
{
    QFETCH(bool, followed);
    qputenv(standinLingerVariable, "200");
    // Snapshots from before the launch, compared afterwards.
    const QStringList threads = Entries("/proc/self/task");
    const QStringList descriptors = Entries("/proc/self/fd");
    TVexlor record;
    record.SetVexlorPath(standinPath().toStdString());
    StartedEmulator started;
    QCOMPARE(record.Launch(started, EmulatorOutput::LogUnlessTerminal), 0);
    const auto report = waitForStandinReport(reportPath);
    QVERIFY(report);
    const pid_t pid = pid_t(report->pid);
    QCOMPARE(started.Pid(), pid);
    // Launch started no thread.
    QCOMPARE(Entries("/proc/self/task"), threads);
    QVERIFY(started.Descriptor() >= 0);

    if (followed) {
        const std::optional<EmulatorEnd> end = WaitForEnd(started);
        QVERIFY(end);
        QCOMPARE(int(end->how), int(EmulatorEnd::How::Exited));
        QCOMPARE(end->code, 0);
    } else {
        // The descriptor becomes readable once the emulator has ended; poll gives up after 30000
        // ms.
        pollfd ended{started.Descriptor(), POLLIN, 0};
        QCOMPARE(poll(&ended, 1, 30000), 1);
        QVERIFY(!Reaped(pid)); // a zombie, until its follower lets it go
        // Assigning an empty StartedEmulator lets go of the old one, which must reap the zombie
        // and close its descriptor.
        started = StartedEmulator();
    }
    // The emulator has been reaped, has left /proc, and the descriptor set matches the one from
    // before the launch.
    QVERIFY(Reaped(pid));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
    QCOMPARE(Entries("/proc/self/fd"), descriptors);
}

// A window follows every emulator it started, each through a descriptor of its
// own; none of them reaches the emulators started after it.
void tst_Launch::followedEmulatorsStayOutOfTheNext()
{
    // Only the first emulator gets the long linger, so it is still running when the second starts.
    qputenv(standinLingerVariable, "10000");
    TVexlor record;
    record.SetVexlorPath(standinPath().toStdString());
    StartedEmulator first;
    QCOMPARE(record.Launch(first, EmulatorOutput::LogUnlessTerminal), 0);
    QVERIFY(waitForStandinReport(reportPath));
    QVERIFY(QFile::remove(reportPath));
    qunsetenv(standinLingerVariable);

    StartedEmulator second;
    QCOMPARE(record.Launch(second, EmulatorOutput::LogUnlessTerminal), 0);
    const auto report = waitForStandinReport(reportPath);
    QVERIFY(report);
    // The first emulator's follow descriptor did not reach the second emulator.
    QCOMPARE(report->openDescriptors, QList<int>());
    QVERIFY(first.Descriptor() >= 0);
    // TryReap gives false while the first emulator is still running.
    QVERIFY(!first.TryReap());
    QCOMPARE(kill(first.Pid(), SIGTERM), 0);
    const std::optional<EmulatorEnd> end = WaitForEnd(first);
    QVERIFY(end);
    QCOMPARE(int(end->how), int(EmulatorEnd::How::Signalled));
    // A signalled end reports the signal number as its code.
    QCOMPARE(end->code, SIGTERM);
}

// The launcher quits while the emulator runs on. This test takes the orphaned
// emulator in (a subreaper) so that it can end it and reap it afterwards.
void tst_Launch::emulatorOutlivesLauncher()
{
    // As a subreaper, this process inherits the emulator once the forked launcher exits, so
    // waitpid below can reap it.
    QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    qputenv(standinLingerVariable, "60000");
    // The forked child plays the launcher and exits right after the emulator has reported.
    const int outcome = InChild([&] {
        TVexlor record;
        record.SetVexlorPath(standinPath().toStdString());
        if (record.Launch() != 0)
            return 1;
        // The emulator must read its response file before the record deletes it.
        return waitForStandinReport(reportPath) ? 0 : 2;
    });
    QCOMPARE(outcome, 0);
    // The report is read again here, in the parent, after the launcher has gone.
    const auto report = readStandinReport(reportPath);
    QVERIFY(report);
    QVERIFY(report->ownSession);
    QVERIFY(report->response);

    const pid_t emulator = pid_t(report->pid);
    siginfo_t info{};
    // A result of 0 proves the emulator is now our child, and a zero si_pid under WNOHANG means it
    // has not ended yet.
    QCOMPARE(waitid(P_PID, id_t(emulator), &info, WEXITED | WNOHANG | WNOWAIT), 0);
    QCOMPARE(info.si_pid, 0); // still running
    QCOMPARE(kill(emulator, SIGTERM), 0);
    int status = 0;
    QCOMPARE(waitpid(emulator, &status, 0), emulator);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    // Subreaper mode is switched off so that later tests are unaffected.
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

void tst_Launch::launchFromSettingsFile_data()
{
    QTest::addColumn<QString>("settings"); // "" for no settings file
    QTest::addColumn<QString>("temporaryFolder");
    // An empty failure means the launch is expected to succeed; otherwise it is the exact message
    // returned.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("workingDirectory"); // the emulator's
    const QString standin = "[Vexlor]\nVexlorPath=@root/launcher/vexlor\nVolume=12\n";
    QTest::newRow("stored working folder")
        << standin + "[VexlorKit]\ncwd=@root/emu/games\n" << "@root/tmp" << "" << "@root/emu/games";
    // A relative emulator path counts from the stored working folder:
    // emu/games/../../launcher/vexlor.
    QTest::newRow("emulator relative to the stored working folder")
        << "[Vexlor]\nVexlorPath=../../launcher/vexlor\n[VexlorKit]\ncwd=@root/emu/games\n" << "@root/tmp" << ""
        << "@root/emu/games";
    // StartupDirectory wins over the stored working folder, and "@root/emu/" runs the emulator in
    // emu.
    QTest::newRow("start-up folder") << standin + "StartupDirectory=@root/emu/\n[VexlorKit]\ncwd=@root/emu/games\n"
                                     << "@root/tmp" << "" << "@root/emu";
    QTest::newRow("first run, no working folder") << standin << "@root/tmp" << "" << "@root/launcher";
    QTest::newRow("missing emulator") << "[Vexlor]\nVexlorPath=@root/nowhere/vexlor\n" << "@root/tmp"
                                      << "Cannot start \"@root/nowhere/vexlor\": No such file or directory" << "";
    // Nothing to start from: the settings file is what is wrong, not the emulator.
    QTest::newRow("no settings file")
        << "" << "@root/tmp" << "vexlorkit: cannot read settings file @root/games.ini: No such file or directory" << "";
    QTest::newRow("no emulator path") << "[Vexlor]\nVolume=12\n[VexlorKit]\ncwd=@root/emu/games\n" << "@root/tmp"
                                      << "vexlorkit: no emulator path is set in @root/games.ini: set it in the "
                                         "\"Vexlor path:\" field on the Paths page"
                                      << "";
    QTest::newRow("temporary folder under a file")
        << standin << "@root/launcher/vexlor/tmp" << "Unable to write to @root/launcher/vexlor/tmp" << "";
}

// As "Launch Vexlor" in a window opened on the file, but the response file stays
// for the emulator: this program may have ended before the emulator reads it.
void tst_Launch::launchFromSettingsFile()
{
    QFETCH(QString, settings);
    QFETCH(QString, temporaryFolder);
    QFETCH(QString, failure);
    QFETCH(QString, workingDirectory);
    qputenv("TMPDIR", Path(temporaryFolder).toLocal8Bit());
    const QString file = root->filePath("games.ini");
    // The "no settings file" row writes nothing, so games.ini does not exist.
    if (!settings.isEmpty()) {
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(Path(settings).toLocal8Bit());
    }

    // An empty string means success, and failures come back as messages; placeholders in the
    // expected message are filled in too.
    QCOMPARE(QString::fromStdString(LaunchWithSettingsFile(file.toStdString(), "vexlorkit")), Path(failure));
    if (!failure.isEmpty()) {
        // A failure leaves no response file in TMPDIR and no report, so nothing was started.
        QCOMPARE(TemporaryFiles(), QStringList());
        QVERIFY(!QFile::exists(reportPath));
        return;
    }
    const QStringList responses = TemporaryFiles();
    // After a successful launch exactly one response file is left, since the emulator reads it
    // later.
    QCOMPARE(responses.size(), 1);
    const QString response = QDir(temporary).filePath(responses.first());
    TVexlor expected;
    // The expected list is loaded from the same file, so the comparison does not depend on how
    // settings map to options.
    expected.LoadSettings(file.toStdString());
    QCOMPARE(ReadAll(response), OptionList(expected));

    const auto report = waitForStandinReport(reportPath);
    QVERIFY(report);
    QCOMPARE(report->arguments, QList<QByteArray>({QByteArray::fromStdString(expected.VexlorPath),
                                                   "@" + response.toLocal8Bit()}));
    QCOMPARE(report->workingDirectory, QFileInfo(Path(workingDirectory)).canonicalFilePath().toLocal8Bit());
    QCOMPARE(report->response, std::optional<QByteArray>(OptionList(expected)));
}

// Only this user's response files that a minute has passed over go; links,
// folders, other users' files and names that are not ours stay.
void tst_Launch::staleResponseFilesAreSwept()
{
    // Creates an empty file whose access and change times lie ageSeconds in the past; another
    // owner is set only when asked.
    const auto make = [this](const char *name, int ageSeconds, uid_t owner = geteuid()) {
        const QString path = QDir(temporary).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const timeval then[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
        QCOMPARE(utimes(QFile::encodeName(path).constData(), then), 0);
        if (owner != geteuid())
            QCOMPARE(chown(QFile::encodeName(path).constData(), owner, gid_t(-1)), 0);
    };
    // 120 s and 61 s are both older than the 60 s limit passed below, so these two are the only
    // removals.
    make("m2b0000abcd.tmp", 120);
    make("m2bffffffff.tmp", 61);
    // Ten seconds old, too young to go.
    make("m2b00001234.tmp", 10);
    // Uppercase hex, fewer hex digits, an extra suffix and an unrelated name all fall outside the
    // pattern and stay.
    make("m2b0000ABCD.tmp", 120);
    make("m2b00abcd.tmp", 120);
    make("m2b0000abcd.tmp.keep", 120);
    make("notes.txt", 120);
    // Only root can give a file to another user, so this row is added only when running as root.
    if (geteuid() == 0)
        make("m2b0000beef.tmp", 120, 65534);
    // A link and a folder carrying matching names must stay.
    QVERIFY(QFile::link(QDir(temporary).filePath("notes.txt"), QDir(temporary).filePath("m2b0000cafe.tmp")));
    QVERIFY(QDir(temporary).mkdir("m2b0000d00d.tmp"));
    // Every entry except the two stale files is expected to remain.
    QStringList kept = QDir(temporary).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    kept.removeAll("m2b0000abcd.tmp");
    kept.removeAll("m2bffffffff.tmp");

    RemoveStaleResponseFiles(std::chrono::seconds(60));
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), kept);
}

void tst_Launch::emulatorGetsTheLauncherStandardStreams_data()
{
    QTest::addColumn<bool>("outputToTerminal");
    QTest::addColumn<bool>("errorsToTerminal");
    // passedThrough takes EmulatorOutput::Inherited; otherwise LogUnlessTerminal is used.
    QTest::addColumn<bool>("passedThrough"); // EmulatorOutput::Inherited, as --launch --wait asks
    QTest::addColumn<QString>("stateHome");
    QTest::addColumn<bool>("logged");
    QTest::newRow("files: a log") << false << false << false << "@root/state" << true;
    QTest::newRow("a terminal") << true << true << false << "@root/state" << false;
    QTest::newRow("output to a terminal, errors to a file") << true << false << false << "@root/state" << false;
    QTest::newRow("output to a file, errors to a terminal") << false << true << false << "@root/state" << false;
    QTest::newRow("files, passed through") << false << false << true << "@root/state" << false;
    // The launch goes on with the output where it would have gone without a log.
    QTest::newRow("files, the log cannot be made") << false << false << false << "@root/launcher/vexlor/state"
                                                   << false;
}

// The emulator reads VexlorKit's input, and writes where VexlorKit's own output
// and errors go when either is a terminal; else a log keeps what it writes. The
// launcher's streams are files of their own, so that no stream is one of the
// others by chance, or a terminal (a pseudo-terminal's slave).
void tst_Launch::emulatorGetsTheLauncherStandardStreams()
{
    QFETCH(bool, outputToTerminal);
    QFETCH(bool, errorsToTerminal);
    QFETCH(bool, passedThrough);
    QFETCH(QString, stateHome);
    QFETCH(bool, logged);
    // Each row sets its own state home, which overrides the one from init.
    qputenv("XDG_STATE_HOME", QFile::encodeName(Path(stateHome)));
    qputenv(standinStdoutVariable, "to the output\n");
    qputenv(standinStderrVariable, "to the errors\n");
    int master = -1;
    int slave = -1;
    // A pseudo-terminal whose slave the child can use as a terminal for its output or errors.
    QCOMPARE(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const Fd terminal(master);
    const Fd terminalSlave(slave);
    // A non-blocking master lets the read loop below stop once it is drained instead of waiting.
    QCOMPARE(fcntl(master, F_SETFL, O_NONBLOCK), 0);
    // Creates empty "in", "out" and "err" files; each temporary QFile closes when destroyed.
    for (const char *name : {"in", "out", "err"})
        QVERIFY(QFile(root->filePath(name)).open(QIODevice::WriteOnly));

    const int outcome = InChild([&] {
        // Input is never a terminal; output and errors go to the slave or to their own file,
        // according to the row.
        const bool toTerminal[] = {false, outputToTerminal, errorsToTerminal};
        int fd = 0;
        for (const char *name : {"in", "out", "err"}) {
            // Opened read-write, so each file serves as either input or output.
            const int file = open(QFile::encodeName(root->filePath(name)).constData(), O_RDWR);
            if (file < 0 || dup2(toTerminal[fd] ? slave : file, fd) < 0)
                return 1;
            close(file);
            ++fd;
        }
        TVexlor record;
        record.SetVexlorPath(standinPath().toStdString());
        StartedEmulator started;
        if (record.Launch(started, passedThrough ? EmulatorOutput::Inherited : EmulatorOutput::LogUnlessTerminal) != 0)
            return 2;
        // Waiting for the end means all output has been written before the parent looks.
        return WaitForEnd(started) ? 0 : 3;
    });
    QCOMPARE(outcome, 0);
    const auto report = readStandinReport(reportPath);
    QVERIFY(report);
    // The master and slave this child inherited by fork did not reach the emulator.
    QCOMPARE(report->openDescriptors, QList<int>());

    const QString log = root->filePath("state/VexlorKit/vexlor.log");
    QCOMPARE(QFile::exists(log), logged);
    // Expected identity of a stream: the log when one was made, else the terminal's slave when the
    // stream went to a terminal, else its own file.
    const auto where = [&](bool toTerminal, const char *file) {
        const QByteArray path = logged       ? QFile::encodeName(log)
                                : toTerminal ? QByteArray(ptsname(master))
                                             : QFile::encodeName(root->filePath(file));
        return Identity(path);
    };
    // Input is always the "in" file.
    const QByteArrayList streams{Identity(QFile::encodeName(root->filePath("in"))), where(outputToTerminal, "out"),
                                 where(errorsToTerminal, "err")};
    QCOMPARE(report->standardStreams, streams);

    // What it wrote is where its streams went, in the order it wrote it.
    QByteArray shown;
    char buffer[256];
    // Reads until the master gives no more data, which ends the loop.
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, n);
    const QByteArray output = "to the output\n";
    const QByteArray errors = "to the errors\n";
    QCOMPARE(ReadAll(log), logged ? output + errors : QByteArray("<unreadable>"));
    // The terminal turns "\n" into "\r\n", so line ends are put back before comparing.
    QCOMPARE(shown.replace("\r\n", "\n"),
             logged ? QByteArray() : (outputToTerminal ? output : "") + (errorsToTerminal ? errors : ""));
    // A file gets text only when nothing was logged and its stream was not a terminal.
    QCOMPARE(ReadAll(root->filePath("out")), logged || outputToTerminal ? QByteArray() : output);
    QCOMPARE(ReadAll(root->filePath("err")), logged || errorsToTerminal ? QByteArray() : errors);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_Launch)
#include "tst_launch.moc"
