// The log of the emulator's output: where it lies, a fresh one at each launch with
// the one before kept, and each emulator finding its own log again.
#include "EmulatorFollow.h"
#include "launch/EmulatorLog.h"
#include "launch/LogKeeperStart.h"
#include "StandinReport.h"
#include "launch/StartedEmulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

class tst_EmulatorLog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void logLiesInTheStateFolder_data();
    void logLiesInTheStateFolder();
    void eachLaunchMakesAFreshLog();
    void failedStartLeavesTheLogs();
    void eachEmulatorFindsItsOwnLog();
    void logIsCutOverPastItsLimit_data();
    void logIsCutOverPastItsLimit();
    void earlierLaunchLeavesTheLaterLogAlone();
    void keeperComesWithTheProgram_data();
    void keeperComesWithTheProgram();

private:
    // Starts the stand-in with its output logged, writing text to its errors, the
    // log cut over past limit bytes.
    bool Start(const QByteArray &text, StartedEmulator &started, off_t limit = EmulatorLogLimit);
    QStringList LogFolder() const
    {
        return QDir(root->filePath("state/VexlorKit")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                                 QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> root;
    QString log;
    QByteArray savedStateHome;
    QByteArray savedHome;
};

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Output of that many bytes, no two neighbouring stretches alike, in lines.
QByteArray Output(int size)
{
    QByteArray bytes;
    for (int n = 0; bytes.size() < size; ++n)
        bytes += "line " + QByteArray::number(n) + "\n";
    return bytes.left(size);
}

mode_t Mode(const QString &path)
{
    struct stat st;
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

void SetVariable(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

void tst_EmulatorLog::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    savedStateHome = qgetenv("XDG_STATE_HOME");
    savedHome = qgetenv("HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(root->filePath("state")));
    log = root->filePath("state/VexlorKit/vexlor.log");
}

void tst_EmulatorLog::cleanup()
{
    SetVariable("XDG_STATE_HOME", savedStateHome);
    SetVariable("HOME", savedHome);
    for (const char *variable : {standinReportVariable, standinStderrVariable, standinLingerVariable,
                                 standinLateStderrVariable})
        qunsetenv(variable);
    root.reset();
}

bool tst_EmulatorLog::Start(const QByteArray &text, StartedEmulator &started, off_t limit)
{
    // A report of its own: stand-ins that run side by side would clash over one.
    static int reports = 0;
    qputenv(standinReportVariable, QFile::encodeName(root->filePath(QStringLiteral("report%1").arg(++reports))));
    qputenv(standinStderrVariable, text);
    const std::string program = QFile::encodeName(standinPath()).toStdString();
    return StartEmulator(program, {program}, -1, EmulatorLogPath(), started, {VEXLOR_LOG_KEEPER_PATH, limit}) == 0;
}

void tst_EmulatorLog::logLiesInTheStateFolder_data()
{
    QTest::addColumn<QByteArray>("stateHome"); // null: unset
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("XDG_STATE_HOME") << QByteArray("/srv/state") << QByteArray("/srv/state/VexlorKit/vexlor.log");
    QTest::newRow("unset") << QByteArray() << QByteArray("/home/ann/.local/state/VexlorKit/vexlor.log");
    QTest::newRow("empty") << QByteArray("") << QByteArray("/home/ann/.local/state/VexlorKit/vexlor.log");
    QTest::newRow("relative") << QByteArray("state") << QByteArray("/home/ann/.local/state/VexlorKit/vexlor.log");
}

void tst_EmulatorLog::logLiesInTheStateFolder()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QByteArray, path);
    qputenv("HOME", "/home/ann");
    SetVariable("XDG_STATE_HOME", stateHome);
    QCOMPARE(QByteArray::fromStdString(EmulatorLogPath()), path);
}

// Each launch's log starts empty and keeps the emulator's output and errors; the
// one before stays as vexlor.log.1, and only that one. The log and the folders
// made for it are the user's alone.
void tst_EmulatorLog::eachLaunchMakesAFreshLog()
{
    for (const QByteArray run : {"first", "second", "third"}) {
        StartedEmulator started;
        QVERIFY(Start(run + " line\n", started));
        QVERIFY(WaitForEnd(started));
        QCOMPARE(ReadAll(log), run + " line\n");
        QCOMPARE(QString::fromStdString(started.LogPath()), log);
    }
    QCOMPARE(ReadAll(log + ".1"), QByteArray("second line\n"));
    QCOMPARE(LogFolder(), QStringList({"vexlor.log", "vexlor.log.1"}));
    QCOMPARE(Mode(log), mode_t(0600));
    QCOMPARE(Mode(root->filePath("state/VexlorKit")), mode_t(0700));
    QCOMPARE(Mode(root->filePath("state")), mode_t(0700));
}

// A start that fails has no output to keep: the logs of earlier launches stay.
void tst_EmulatorLog::failedStartLeavesTheLogs()
{
    StartedEmulator started;
    QVERIFY(Start("first\n", started));
    QVERIFY(WaitForEnd(started));
    QVERIFY(Start("second\n", started));
    QVERIFY(WaitForEnd(started));

    const std::string missing = QFile::encodeName(root->filePath("nowhere/vexlor")).toStdString();
    QCOMPARE(StartEmulator(missing, {missing}, -1, EmulatorLogPath(), started, {VEXLOR_LOG_KEEPER_PATH}), ENOENT);
    QCOMPARE(LogFolder(), QStringList({"vexlor.log", "vexlor.log.1"}));
    QCOMPARE(ReadAll(log), QByteArray("second\n"));
    QCOMPARE(ReadAll(log + ".1"), QByteArray("first\n"));
}

// Several emulators may run at once: each one's log is found where the next
// launch moved it, and once it is gone, nowhere.
void tst_EmulatorLog::eachEmulatorFindsItsOwnLog()
{
    StartedEmulator first;
    StartedEmulator second;
    QVERIFY(Start("first\n", first));
    QVERIFY(Start("second\n", second));
    QVERIFY(WaitForEnd(first));
    QVERIFY(WaitForEnd(second));
    QCOMPARE(QString::fromStdString(first.LogPath()), log + ".1");
    QCOMPARE(QString::fromStdString(second.LogPath()), log);
    QCOMPARE(ReadAll(log + ".1"), QByteArray("first\n"));

    StartedEmulator third;
    QVERIFY(Start("third\n", third));
    QVERIFY(WaitForEnd(third));
    QCOMPARE(first.LogPath(), std::string());
    QCOMPARE(QString::fromStdString(second.LogPath()), log + ".1");
}

void tst_EmulatorLog::logIsCutOverPastItsLimit_data()
{
    QTest::addColumn<int>("written"); // against a limit of 1000 bytes
    QTest::addColumn<int>("logSize");
    QTest::addColumn<int>("earlierSize"); // -1: no vexlor.log.1
    QTest::newRow("under the limit") << 999 << 999 << -1;
    QTest::newRow("the limit") << 1000 << 1000 << -1;
    QTest::newRow("one byte more") << 1001 << 1 << 1000;
    QTest::newRow("many times the limit") << 10007 << 7 << 1000;
}

// A chatty emulator cannot fill the disk: past the limit its log becomes
// vexlor.log.1 and a fresh one goes on, so the two hold at most twice the limit,
// and together the end of what it wrote, in order.
void tst_EmulatorLog::logIsCutOverPastItsLimit()
{
    QFETCH(int, written);
    QFETCH(int, logSize);
    QFETCH(int, earlierSize);
    const QByteArray output = Output(written);
    StartedEmulator started;
    QVERIFY(Start(output, started, 1000));
    QVERIFY(WaitForEnd(started));

    const QByteArray kept = (earlierSize < 0 ? QByteArray() : ReadAll(log + ".1")) + ReadAll(log);
    QCOMPARE(ReadAll(log).size(), logSize);
    QCOMPARE(QFile::exists(log + ".1"), earlierSize >= 0);
    QCOMPARE(kept.size(), logSize + std::max(earlierSize, 0));
    QCOMPARE(kept, output.right(kept.size()));
    QCOMPARE(QString::fromStdString(started.LogPath()), log);
    QCOMPARE(LogFolder(), earlierSize < 0 ? QStringList({"vexlor.log"}) : QStringList({"vexlor.log", "vexlor.log.1"}));
    QCOMPARE(Mode(log), mode_t(0600));
}

// An earlier launch still writing when a later one has made the log fresh keeps to
// its own file, vexlor.log.1, bounded all the same: the later log stays as it is.
void tst_EmulatorLog::earlierLaunchLeavesTheLaterLogAlone()
{
    const QByteArray late = Output(2500);
    qputenv(standinLingerVariable, "300");
    qputenv(standinLateStderrVariable, late);
    StartedEmulator first;
    QVERIFY(Start("first\n", first, 1000));
    qunsetenv(standinLingerVariable);
    qunsetenv(standinLateStderrVariable);
    StartedEmulator second;
    QVERIFY(Start("second\n", second, 1000));
    QVERIFY(WaitForEnd(second));
    QVERIFY(WaitForEnd(first));

    QCOMPARE(ReadAll(log), QByteArray("second\n"));
    const QByteArray earlier = ReadAll(log + ".1");
    QVERIFY2(!earlier.isEmpty() && earlier.size() <= 1000, earlier.constData());
    QCOMPARE(earlier, late.right(earlier.size()));
    QCOMPARE(QString::fromStdString(first.LogPath()), log + ".1");
    QCOMPARE(QString::fromStdString(second.LogPath()), log);
    QCOMPARE(LogFolder(), QStringList({"vexlor.log", "vexlor.log.1"}));
}

void tst_EmulatorLog::keeperComesWithTheProgram_data()
{
    QTest::addColumn<QStringList>("made"); // in the program's tree; ":not to run" without an execute bit
    QTest::addColumn<QString>("found");    // from the program's folder, bin/
    const QString installed = "../libexec/vexlorkit/vexlor-log";
    QTest::newRow("beside the program, as in a build") << QStringList{"bin/vexlor-log"} << "vexlor-log";
    QTest::newRow("installed") << QStringList{"libexec/vexlorkit/vexlor-log"} << installed;
    QTest::newRow("both") << QStringList{"bin/vexlor-log", "libexec/vexlorkit/vexlor-log"} << "vexlor-log";
    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("not to run") << QStringList{"libexec/vexlorkit/vexlor-log:not to run"} << "";
}

// The program finds the keeper that came with it, a build's or an installed one,
// from its own folder; without one, the emulator writes into its log itself.
void tst_EmulatorLog::keeperComesWithTheProgram()
{
    QFETCH(QStringList, made);
    QFETCH(QString, found);
    const QDir tree(root->filePath("tree"));
    QVERIFY(tree.mkpath("bin") && tree.mkpath("libexec/vexlorkit"));
    for (const QString &program : made) {
        QFile file(tree.filePath(program.section(':', 0, 0)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(file.setPermissions(program.contains(':') ? readWrite : readWrite | QFile::ExeOwner));
    }
    const std::string folder = QFile::encodeName(tree.filePath("bin")).toStdString() + "/";
    QCOMPARE(QString::fromStdString(FindLogKeeper(folder, "../libexec/vexlorkit/vexlor-log")),
             found.isEmpty() ? QString() : QString::fromStdString(folder) + found);
}

QTEST_APPLESS_MAIN(tst_EmulatorLog)
#include "tst_emulatorlog.moc"
