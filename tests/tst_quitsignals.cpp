// A logout, a closed terminal or Ctrl+C: the built program gets the real signal
// while its window is up (or its first run's About box), closes as a close of the
// window does, saves and ends with status 0.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class tst_QuitSignals : public QObject {
    Q_OBJECT

private slots:
    void signalClosesAndSaves_data();
    void signalClosesAndSaves();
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

} // namespace

void tst_QuitSignals::signalClosesAndSaves_data()
{
    QTest::addColumn<int>("signal");
    // Whether the file has a working folder; without one the first run's About box
    // shows before the window, and the signal comes while it is open.
    QTest::addColumn<bool>("firstRun");
    for (const auto &[name, signal] : {std::pair{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}}) {
        QTest::addRow("%s to the window", name) << signal << false;
        QTest::addRow("%s to the first run's About box", name) << signal << true;
    }
}

void tst_QuitSignals::signalClosesAndSaves()
{
    QFETCH(int, signal);
    QFETCH(bool, firstRun);
    const QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("VexlorKit.ini"));
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Out of range: the load brings it to 15, which only a save writes.
        QByteArray text = "[Vexlor]\nVolume=99\n";
        if (!firstRun)
            text += "[VexlorKit]\ncwd=" + QFile::encodeName(folder.path()) + "\n";
        file.write(text);
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VEXLORKIT_PROGRAM), {QStringLiteral("--settings"), ini});
    QVERIFY(program.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!Catches(program.processId(), {SIGTERM, SIGHUP, SIGINT})) {
        if (program.state() == QProcess::NotRunning || waited.hasExpired(20000)) {
            program.kill();
            program.waitForFinished();
            QFAIL("VexlorKit never caught the signals");
        }
        QTest::qWait(10);
    }

    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("VexlorKit did not end within 20 s of the signal");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QFile saved(ini);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY2(text.contains("\nVolume=15\n"), text.constData());
    // The window's state as well: a first run stores the folder it started in.
    const QString cwd = firstRun ? QDir::currentPath() : folder.path();
    QVERIFY2(text.contains("\ncwd=" + QFile::encodeName(cwd) + "\n"), text.constData());
}

QTEST_MAIN(tst_QuitSignals)
#include "tst_quitsignals.moc"
