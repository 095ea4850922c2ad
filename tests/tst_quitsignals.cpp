// A logout, a closed terminal or Ctrl+C: the built program gets the real signal
// while its window is up (or its first run's About box), closes as a close of the
// window does, saves and ends with status 0; started as the session manager
// restarts it, with Qt's own options, it does the same. A save that fails then
// asks no one: the settings go to a rescue copy, named on standard error, and the
// program ends with status 3.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

class tst_QuitSignals : public QObject {
    Q_OBJECT

private slots:
    void signalClosesAndSaves_data();
    void signalClosesAndSaves();
    void failedSaveKeepsARescueCopy_data();
    void failedSaveKeepsARescueCopy();
};

namespace {

// Whether the process catches every one of these signals, as /proc tells: the
// program is then past the point where a signal would kill it.
bool Catches(qint64 pid, std::initializer_list<int> wanted)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:"))
            continue;
        bool read = false;
        const qulonglong caught = line.mid(7).trimmed().toULongLong(&read, 16);
        for (int number : wanted) {
            if (!read || !(caught & (1ULL << (number - 1))))
                return false;
        }
        return true;
    }
    return false;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Starts the program with arguments and waits until a signal would reach its
// window: it then catches them.
void StartWindow(QProcess &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VEXLORKIT_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!Catches(program.processId(), {SIGTERM, SIGHUP, SIGINT})) {
        if (program.state() == QProcess::NotRunning || waited.hasExpired(20000)) {
            program.kill();
            program.waitForFinished();
            QFAIL(("VexlorKit never caught the signals: " + program.readAllStandardError()).constData());
        }
        QTest::qWait(10);
    }
}

// Waits until a file that is being watched has been read and closed: the program
// has then its settings, whatever becomes of the file.
class ReadWatch {
public:
    explicit ReadWatch(const QString &path)
        : watch_(::inotify_init1(IN_CLOEXEC)),
          added_(::inotify_add_watch(watch_, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE))
    {
    }
    ~ReadWatch() { ::close(watch_); }
    bool Wait() const
    {
        pollfd ready{watch_, POLLIN, 0};
        return added_ >= 0 && ::poll(&ready, 1, 20000) == 1;
    }

private:
    int watch_;
    int added_;
};

void WaitForEnd(QProcess &program)
{
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("VexlorKit did not end within 20 s of the signal");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
}

} // namespace

void tst_QuitSignals::signalClosesAndSaves_data()
{
    QTest::addColumn<int>("signal");
    // Whether the file has a working folder; without one the first run's About box
    // shows before the window, and the signal comes while it is open.
    QTest::addColumn<bool>("firstRun");
    // Qt's own options, as a session manager's restart command or a user gives them.
    QTest::addColumn<QStringList>("qtOptions");
    for (const auto &[name, signal] : {std::pair{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}}) {
        QTest::addRow("%s to the window", name) << signal << false << QStringList();
        QTest::addRow("%s to the first run's About box", name) << signal << true << QStringList();
    }
    QTest::newRow("restarted by the session manager")
        << SIGTERM << false << QStringList{"-session", "10d2c3a4b5_1718000000_1", "-name", "VexlorKit"};
    QTest::newRow("-style Fusion") << SIGTERM << false << QStringList{"-style", "Fusion"};
    QTest::newRow("-style=Fusion") << SIGTERM << false << QStringList{"-style=Fusion"};
}

void tst_QuitSignals::signalClosesAndSaves()
{
    QFETCH(int, signal);
    QFETCH(bool, firstRun);
    QFETCH(QStringList, qtOptions);
    const QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("VexlorKit.ini"));
    // Out of range: the load brings it to 15, which only a save writes.
    QByteArray text = "[Vexlor]\nVolume=99\n";
    if (!firstRun)
        text += "[VexlorKit]\ncwd=" + QFile::encodeName(folder.path()) + "\n";
    WriteFile(ini, text);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder.path());
    environment.insert(QStringLiteral("XDG_STATE_HOME"), folder.path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    StartWindow(program, QStringList{QStringLiteral("--settings"), ini} + qtOptions, environment);
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    WaitForEnd(program);
    QCOMPARE(program.exitCode(), 0);

    QFile saved(ini);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray written = saved.readAll();
    QVERIFY2(written.contains("\nVolume=15\n"), written.constData());
    // The window's state as well: a first run stores the folder it started in.
    const QString cwd = firstRun ? QDir::currentPath() : folder.path();
    QVERIFY2(written.contains("\ncwd=" + QFile::encodeName(cwd) + "\n"), written.constData());
}

void tst_QuitSignals::failedSaveKeepsARescueCopy_data()
{
    // What stands where the settings file's folder was.
    QTest::addColumn<QString>("inTheWay");
    // Whether the user's state folder can take the copy; else the temporary one does.
    QTest::addColumn<bool>("stateFolder");
    QTest::newRow("folder gone") << "nothing" << true;
    QTest::newRow("a file where the folder was") << "file" << true;
    QTest::newRow("no state folder") << "nothing" << false;
}

void tst_QuitSignals::failedSaveKeepsARescueCopy()
{
    QFETCH(QString, inTheWay);
    QFETCH(bool, stateFolder);
    const QTemporaryDir folder;
    const QString games = folder.filePath(QStringLiteral("games"));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("games")));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("tmp")));
    WriteFile(folder.filePath(QStringLiteral("blocker")), "a file, not a folder");
    const QString ini = games + QStringLiteral("/adventure.ini");
    WriteFile(ini, "[Vexlor]\nVolume=99\n[VexlorKit]\ncwd=" + QFile::encodeName(folder.path()) + "\n");
    const QString state = folder.filePath(stateFolder ? QStringLiteral("state") : QStringLiteral("blocker/state"));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
    const ReadWatch read(ini);
    StartWindow(program, {QStringLiteral("--settings"), ini}, environment);
    // The file goes only once the program has read it.
    QVERIFY(read.Wait());
    QVERIFY(QDir(games).removeRecursively());
    if (inTheWay == QLatin1String("file"))
        WriteFile(games, "in the way");
    // However many come.
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    WaitForEnd(program);
    QCOMPARE(program.exitCode(), 3);

    const QString rescues = stateFolder ? state + QStringLiteral("/VexlorKit") : folder.filePath(QStringLiteral("tmp"));
    const QStringList copies = QDir(rescues).entryList({QStringLiteral("VexlorKit-rescued-adventure-*.ini")});
    QCOMPARE(copies.size(), 1);
    const QString copy = rescues + u'/' + copies.first();
    QVERIFY(QRegularExpression(QStringLiteral("^VexlorKit-rescued-adventure-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.ini$"))
                .match(copies.first())
                .hasMatch());
    QFile rescued(copy);
    QVERIFY(rescued.open(QIODevice::ReadOnly));
    QCOMPARE(rescued.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
             QFileDevice::Permissions());
    const QByteArray written = rescued.readAll();
    QVERIFY2(written.contains("\nVolume=15\n"), written.constData());
    QVERIFY2(written.contains("\ncwd=" + QFile::encodeName(folder.path()) + "\n"), written.constData());
    // Said once, with where the settings are.
    const QByteArray said = program.readAllStandardError();
    const QByteArray line = "Unable to write to " + QFile::encodeName(ini) + ": "
                            + (inTheWay == QLatin1String("file") ? "Not a directory" : "No such file or directory")
                            + ". The settings are kept in " + QFile::encodeName(copy) + " instead.\n";
    QVERIFY2(said.contains(": " + line) && said.count("Unable to write") == 1, said.constData());
}

QTEST_MAIN(tst_QuitSignals)
#include "tst_quitsignals.moc"
