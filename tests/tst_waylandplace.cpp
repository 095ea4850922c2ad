// Under Wayland a program can neither place its window nor learn where it is: the
// built program, run in a headless Weston of the test's own, leaves the place
// stored in the settings file as it was, and saves the rest as usual.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class tst_WaylandPlace : public QObject {
    Q_OBJECT

private slots:
    void storedPlaceStays();
};

namespace {

constexpr int WaitMs = 20000;

// Ends a process started by the test when the test ends, however it ends.
class Ended {
public:
    explicit Ended(QProcess &process) : process_(process) {}
    ~Ended()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }

private:
    QProcess &process_;
};

// Waits, for at most WaitMs, until ready says so or the process has ended.
bool WaitUntil(const QProcess &process, const std::function<bool()> &ready)
{
    QElapsedTimer waited;
    waited.start();
    while (!ready()) {
        if (process.state() == QProcess::NotRunning || waited.hasExpired(WaitMs))
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

void tst_WaylandPlace::storedPlaceStays()
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    if (weston.isEmpty() || platforms.entryList({QStringLiteral("libqwayland-*.so")}).isEmpty())
        QSKIP("Weston or Qt's Wayland plugin is not installed (./build.sh test installs both)");

    const QTemporaryDir runtime;
    const QString socket = QStringLiteral("wayland-vexlorkit-test");
    QProcess compositor;
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    compositor.setProcessEnvironment(environment);
    compositor.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--shell=kiosk-shell.so"),
                              QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"),
                              QStringLiteral("--socket=") + socket});
    const Ended compositorEnded(compositor);
    QVERIFY2(WaitUntil(compositor, [&] { return QFile::exists(runtime.filePath(socket)); }),
             compositor.readAll().constData());

    const QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("VexlorKit.ini"));
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Out of range: the load brings it to 15, which only a save writes.
        file.write("[Vexlor]\nVolume=99\n[VexlorKit]\ncwd=" + QFile::encodeName(folder.path())
                   + "\nLeft=200\nTop=150\nPage=2\n");
    }
    QProcess program;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("TMPDIR"), folder.path());
    // The protocol's messages tell when the compositor has shown the window.
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VEXLORKIT_PROGRAM), {QStringLiteral("--settings"), ini});
    const Ended programEnded(program);
    QByteArray said;
    QVERIFY2(WaitUntil(program, [&] { return (said += program.readAll()).contains(".ack_configure("); }),
             said.right(2000).constData());

    // Closed as a logout closes it.
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(WaitMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QFile saved(ini);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY2(text.contains("\nVolume=15\n"), text.constData());
    QVERIFY2(text.endsWith("[VexlorKit]\ncwd=" + QFile::encodeName(folder.path()) + "\nLeft=200\nTop=150\nPage=2\n"),
             text.constData());
}

QTEST_MAIN(tst_WaylandPlace)
#include "tst_waylandplace.moc"
