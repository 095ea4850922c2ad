// "vexlorkit --launch --wait", as a front-end runs it: the program itself starts
// the stand-in, waits for it, passes its status and the signals meant for the
// game on, and leaves no response file.
#include "StandinReport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_LaunchWait : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exitStatusIsTheEmulators_data();
    void exitStatusIsTheEmulators();
    void outputPassesThrough();
    void failedStartSaysWhy_data();
    void failedStartSaysWhy();
    void waitLastsWhileTheGameRuns_data();
    void waitLastsWhileTheGameRuns();
    void signalReachesTheHandedGame();
    void launchLogsThroughTheKeeperBesideIt();

private:
    // Runs the program with these arguments, its output and errors into files of
    // their own; whileRunning gets its pid once it has started. Its wait status, or
    // -1 when it did not end in time (it and its game are then killed).
    int Run(const QList<QByteArray> &arguments, const std::function<void(pid_t)> &whileRunning = {});
    void WriteSettings(const QByteArray &vexlorPath);
    QByteArray Read(const char *name) const;

    std::unique_ptr<QTemporaryDir> root;
    QByteArray settings;
    QList<QPair<QByteArray, QByteArray>> savedVariables;
};

namespace {

const char *const Variables[] = {"TMPDIR", "XDG_STATE_HOME", standinReportVariable, standinStdoutVariable,
                                 standinStderrVariable, standinLingerVariable, standinSignalVariable,
                                 standinExitVariable, standinChildReportVariable, standinChildLingerVariable};

// Sets the file's times that far back.
bool MakeOlder(const QByteArray &path, int seconds)
{
    const timeval then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    return utimes(path.constData(), then) == 0;
}

} // namespace

void tst_LaunchWait::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    QVERIFY(QDir(root->path()).mkpath("tmp"));
    savedVariables.clear();
    for (const char *name : Variables)
        savedVariables.append({name, qgetenv(name)});
    for (const char *name : Variables)
        qunsetenv(name);
    qputenv("TMPDIR", QFile::encodeName(root->filePath("tmp")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(root->filePath("state")));
    qputenv(standinReportVariable, QFile::encodeName(root->filePath("report")));
    settings = QFile::encodeName(root->filePath("adventure.ini"));
}

void tst_LaunchWait::cleanup()
{
    for (const auto &[name, value] : savedVariables)
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    root.reset();
}

void tst_LaunchWait::WriteSettings(const QByteArray &vexlorPath)
{
    QFile file(QFile::decodeName(settings));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Vexlor]\nVexlorPath=" + vexlorPath + "\n[VexlorKit]\ncwd=" + QFile::encodeName(root->path()) + "\n");
}

QByteArray tst_LaunchWait::Read(const char *name) const
{
    QFile file(root->filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

int tst_LaunchWait::Run(const QList<QByteArray> &arguments, const std::function<void(pid_t)> &whileRunning)
{
    QByteArray program = VEXLORKIT_PROGRAM;
    QList<QByteArray> all = {program};
    all += arguments;
    std::vector<char *> argv;
    for (QByteArray &argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, QFile::encodeName(root->filePath("out")).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, QFile::encodeName(root->filePath("err")).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    if (whileRunning)
        whileRunning(pid);

    const QDeadlineTimer deadline(30000);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            // The game first, and whatever it started in its group: until VexlorKit
            // reaps it, its id is still its own.
            if (const auto report = readStandinReport(root->filePath("report")))
                kill(-pid_t(report->pid), SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        QThread::msleep(5);
    }
    return status;
}

void tst_LaunchWait::exitStatusIsTheEmulators_data()
{
    QTest::addColumn<QByteArray>("variable"); // what the stand-in is asked to do
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("sent");            // a signal sent to VexlorKit while the game runs
    QTest::addColumn<int>("status");

    QTest::newRow("status 0") << QByteArray(standinExitVariable) << QByteArray("0") << 0 << 0;
    QTest::newRow("status 3") << QByteArray(standinExitVariable) << QByteArray("3") << 0 << 3;
    QTest::newRow("status 255") << QByteArray(standinExitVariable) << QByteArray("255") << 0 << 255;
    QTest::newRow("killed") << QByteArray(standinSignalVariable) << QByteArray::number(SIGKILL) << 0 << 128 + SIGKILL;
    QTest::newRow("SIGUSR1") << QByteArray(standinSignalVariable) << QByteArray::number(SIGUSR1) << 0
                             << 128 + SIGUSR1;
    // The game runs on until the signal it is passed ends it.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        QTest::newRow(qPrintable(QStringLiteral("%1 passed on").arg(strsignal(sig))))
            << QByteArray(standinLingerVariable) << QByteArray("60000") << sig << 128 + sig;
}

// The front-end's command ends with the game's status.
void tst_LaunchWait::exitStatusIsTheEmulators()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(int, sent);
    QFETCH(int, status);
    qputenv(variable.constData(), value);
    WriteSettings(QFile::encodeName(standinPath()));

    const int ended = Run({"--launch", "--wait", "--settings", settings}, [&](pid_t vexlorkit) {
        // Sent once the game runs, as the user's Ctrl+C or the front-end's stop would come.
        if (sent != 0 && waitForStandinReport(root->filePath("report")))
            kill(vexlorkit, sent);
    });
    QVERIFY2(WIFEXITED(ended), qPrintable(QString("wait status %1").arg(ended)));
    QCOMPARE(WEXITSTATUS(ended), status);
    QCOMPARE(Read("err"), QByteArray());
    const auto report = readStandinReport(root->filePath("report"));
    QVERIFY(report);
    QVERIFY(report->response);
    QVERIFY(!QFile::exists(QString("/proc/%1").arg(report->pid)));
}

// The front-end reads the game's output as it comes, log or no log: nothing is
// logged, and a start that fails says why.
void tst_LaunchWait::outputPassesThrough()
{
    qputenv(standinStdoutVariable, "to the output\n");
    qputenv(standinStderrVariable, "to the errors\n");
    WriteSettings(QFile::encodeName(standinPath()));
    const int ended = Run({"--launch", "--wait", "--settings", settings});
    QVERIFY(WIFEXITED(ended));
    QCOMPARE(WEXITSTATUS(ended), 0);
    QCOMPARE(Read("out"), QByteArray("to the output\n"));
    QCOMPARE(Read("err"), QByteArray("to the errors\n"));
    QVERIFY(!QFile::exists(root->filePath("state")));
}

void tst_LaunchWait::waitLastsWhileTheGameRuns_data()
{
    QTest::addColumn<int>("childLingerMs"); // -1: the stand-in starts no child
    QTest::addColumn<bool>("minuteOld");    // the response file is made older than a minute meanwhile
    QTest::addColumn<bool>("responseKept");

    QTest::newRow("game of its own, under a minute") << -1 << false << true;
    QTest::newRow("game of its own, over a minute") << -1 << true << false;
    QTest::newRow("game handed to a child, under a minute") << 300 << false << true;
    QTest::newRow("game handed to a child, over a minute") << 300 << true << false;
}

// An emulator may hand the game to a child and return at once: the command waits
// until no process is left in the emulator's group, with the emulator's own status,
// and the child still finds the response file. That file stays a minute in any case,
// so that whatever reads it late finds it; a later run deletes it then.
void tst_LaunchWait::waitLastsWhileTheGameRuns()
{
    QFETCH(int, childLingerMs);
    QFETCH(bool, minuteOld);
    QFETCH(bool, responseKept);
    const QString childReport = root->filePath("child report");
    if (childLingerMs >= 0) {
        qputenv(standinChildReportVariable, QFile::encodeName(childReport));
        qputenv(standinChildLingerVariable, QByteArray::number(childLingerMs));
    } else {
        qputenv(standinLingerVariable, "300");
    }
    qputenv(standinExitVariable, "3");
    WriteSettings(QFile::encodeName(standinPath()));

    QByteArray response;
    const int ended = Run({"--launch", "--wait", "--settings", settings}, [&](pid_t) {
        const auto started = waitForStandinReport(root->filePath("report"));
        if (started && !started->arguments.isEmpty())
            response = started->arguments.last().mid(1);
        if (minuteOld)
            QVERIFY(MakeOlder(response, 61));
    });
    QVERIFY2(WIFEXITED(ended), qPrintable(QString("wait status %1").arg(ended)));
    QCOMPARE(WEXITSTATUS(ended), 3);
    QCOMPARE(Read("err"), QByteArray());
    QVERIFY(!response.isEmpty());
    if (childLingerMs >= 0) {
        // Written as the child ended, after the emulator: the command waited for it.
        const auto child = readStandinReport(childReport);
        QVERIFY(child);
        QCOMPARE(child->responseError, QByteArray());
        QVERIFY(child->response && !child->response->isEmpty());
    }
    QCOMPARE(QFile::exists(QFile::decodeName(response)), responseKept);
    if (!responseKept)
        return;

    // The next launch deletes it once a minute has passed, and keeps its own.
    QVERIFY(MakeOlder(response, 61));
    qunsetenv(standinChildReportVariable);
    const int next = Run({"--launch", "--settings", settings});
    QVERIFY(WIFEXITED(next));
    QCOMPARE(WEXITSTATUS(next), 0);
    QVERIFY(!QFile::exists(QFile::decodeName(response)));
    QCOMPARE(QDir(root->filePath("tmp")).entryList(QDir::Files).size(), 1);
}

// A Ctrl+C or a front-end's stop reaches the game that the emulator handed to a
// child, though the emulator itself has ended: the whole group gets it.
void tst_LaunchWait::signalReachesTheHandedGame()
{
    const QString childReport = root->filePath("child report");
    qputenv(standinChildReportVariable, QFile::encodeName(childReport));
    qputenv(standinChildLingerVariable, "60000");
    qputenv(standinExitVariable, "3");
    WriteSettings(QFile::encodeName(standinPath()));

    const int ended = Run({"--launch", "--wait", "--settings", settings}, [&](pid_t vexlorkit) {
        const auto started = waitForStandinReport(root->filePath("report"));
        QVERIFY(started);
        // Once the emulator has ended: reaped, or a zombie waiting to be.
        const auto state = [&] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(started->pid));
            return stat.open(QIODevice::ReadOnly) ? stat.readAll().split(')').last().trimmed().left(1) : "";
        };
        QTRY_VERIFY_WITH_TIMEOUT(state() == "" || state() == "Z", 10000);
        kill(vexlorkit, SIGTERM);
    });
    QVERIFY2(WIFEXITED(ended), qPrintable(QString("wait status %1").arg(ended)));
    QCOMPARE(WEXITSTATUS(ended), 3);
    QVERIFY(!QFile::exists(childReport));
}

// Without --wait, from no terminal, the program logs the emulator's output through
// the keeper that lies beside it: the emulator writes into a pipe, not the log.
void tst_LaunchWait::launchLogsThroughTheKeeperBesideIt()
{
    qputenv(standinStderrVariable, "through the keeper\n");
    WriteSettings(QFile::encodeName(standinPath()));
    const int ended = Run({"--launch", "--settings", settings});
    QVERIFY(WIFEXITED(ended));
    QCOMPARE(WEXITSTATUS(ended), 0);
    const auto report = waitForStandinReport(root->filePath("report"));
    QVERIFY(report);
    QTRY_COMPARE_WITH_TIMEOUT(Read("state/VexlorKit/vexlor.log"), QByteArray("through the keeper\n"), 10000);
    struct stat logged;
    QCOMPARE(stat(QFile::encodeName(root->filePath("state/VexlorKit/vexlor.log")).constData(), &logged), 0);
    QCOMPARE(report->standardStreams.size(), 3);
    QCOMPARE(report->standardStreams[1], report->standardStreams[2]);
    QVERIFY(report->standardStreams[1] != QByteArray::number(qulonglong(logged.st_dev)) + ":"
                                              + QByteArray::number(qulonglong(logged.st_ino)));
}

void tst_LaunchWait::failedStartSaysWhy_data()
{
    QTest::addColumn<QString>("emulator"); // what stands at the emulator path, made by the test
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");   // the end of the line on standard error

    // Not there, as a shell says 127.
    QTest::newRow("missing") << "missing" << 127 << "No such file or directory";
    QTest::newRow("under a regular file") << "under a file" << 127 << "Not a directory";
    QTest::newRow("link loop") << "link loop" << 127 << "Too many levels of symbolic links";
    // There, but not to be started, as a shell says 126.
    QTest::newRow("folder") << "folder" << 126 << "Permission denied";
    QTest::newRow("no execute bit") << "no execute bit" << 126 << "Permission denied";
    QTest::newRow("no program") << "no program" << 126 << "Exec format error";
    QTest::newRow("missing interpreter") << "missing interpreter" << 126 << "No such file or directory";
    // VexlorKit could not prepare the start.
    QTest::newRow("response file not written") << "no temporary folder" << 1 << "";
    QTest::newRow("no emulator path") << "no path" << 1 << "";
    QTest::newRow("no settings file") << "no settings file" << 1 << "";
}

// A front-end tells an emulator that is not there (127) from one that cannot be
// started (126), as from a shell, and both from a game that ends with status 1;
// each failure says why, and leaves no response file.
void tst_LaunchWait::failedStartSaysWhy()
{
    QFETCH(QString, emulator);
    QFETCH(int, status);
    QFETCH(QString, reason);
    const auto make = [this](const QString &name, const QByteArray &bytes, QFile::Permissions permissions) {
        QFile file(root->filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.setPermissions(permissions);
    };
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QString path = root->filePath("vexlor");
    if (emulator == "missing") {
        path = root->filePath("nowhere/vexlor");
    } else if (emulator == "under a file") {
        QVERIFY(make("file", "", QFile::ReadOwner | QFile::WriteOwner));
        path = root->filePath("file/vexlor");
    } else if (emulator == "link loop") {
        QVERIFY(QFile::link(path, path));
    } else if (emulator == "folder") {
        QVERIFY(QDir(root->path()).mkdir("vexlor"));
    } else if (emulator == "no execute bit") {
        QVERIFY(make("vexlor", "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner));
    } else if (emulator == "no program") {
        QVERIFY(make("vexlor", QByteArray(64, '\x01'), executable));
    } else if (emulator == "missing interpreter") {
        QVERIFY(make("vexlor", "#!" + QFile::encodeName(root->filePath("nowhere/sh")) + "\n", executable));
    } else if (emulator == "no temporary folder") {
        QVERIFY(make("tmpfile", "", QFile::ReadOwner | QFile::WriteOwner));
        qputenv("TMPDIR", QFile::encodeName(root->filePath("tmpfile/tmp")));
        path = standinPath();
    }
    if (emulator == "no path")
        WriteSettings("");
    else if (emulator != "no settings file")
        WriteSettings(QFile::encodeName(path));

    const int ended = Run({"--launch", "--wait", "--settings", settings});
    QVERIFY(WIFEXITED(ended));
    QCOMPARE(WEXITSTATUS(ended), status);
    QCOMPARE(Read("out"), QByteArray());
    const QString said = QString::fromLocal8Bit(Read("err"));
    if (!reason.isEmpty())
        QCOMPARE(said, "Cannot start \"" + path + "\": " + reason + ".\n");
    else
        QVERIFY2(said.endsWith(".\n") && said.count('\n') == 1, qPrintable(said));
    QVERIFY(!QFile::exists(root->filePath("report")));
    QCOMPARE(QDir(root->filePath("tmp")).entryList(QDir::Files), QStringList());
}

QTEST_APPLESS_MAIN(tst_LaunchWait)
#include "tst_launchwait.moc"
