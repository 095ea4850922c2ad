// An emulator that stops soon after its start, and not well, is reported: how long
// it ran, how it ended and the last lines it wrote; any other end is not.
#include "launch/EarlyStop.h"
#include "EmulatorFollow.h"
#include "settings/FileDescriptor.h"
#include "launch/LogKeeperStart.h"
#include "launch/LogTail.h"
#include "ScopedVariable.h"
#include "StandinReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

class tst_EarlyStop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lastLinesOfALog_data();
    void lastLinesOfALog();
    void earlyStopIsReported_data();
    void earlyStopIsReported();
    void eachEmulatorReportsItsOwnLines();
    void lostEndIsNotReported();
    void lastLinesSpanTheCutOver();

private:
    // Starts the stand-in, its output logged unless logged is false, the log cut
    // over past limit bytes.
    bool Start(StartedEmulator &started, bool logged = true, off_t limit = EmulatorLogLimit);

    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<ScopedVariable> stateFolder;
};

namespace {

const char *const Variables[] = {standinStderrVariable, standinLingerVariable, standinSignalVariable,
                                 standinExitVariable};

QByteArray Lines(int from, int to)
{
    QByteArray lines;
    for (int n = from; n <= to; ++n)
        lines += "line " + QByteArray::number(n) + (n < to ? "\n" : "");
    return lines;
}

} // namespace

void tst_EarlyStop::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    stateFolder = std::make_unique<ScopedVariable>("XDG_STATE_HOME", QFile::encodeName(root->filePath("state")));
}

void tst_EarlyStop::cleanup()
{
    for (const char *variable : Variables)
        qunsetenv(variable);
    qunsetenv(standinReportVariable);
    stateFolder.reset();
    root.reset();
}

bool tst_EarlyStop::Start(StartedEmulator &started, bool logged, off_t limit)
{
    // A report of its own: stand-ins that run side by side would clash over one.
    static int reports = 0;
    qputenv(standinReportVariable, QFile::encodeName(root->filePath(QStringLiteral("report%1").arg(++reports))));
    const std::string program = QFile::encodeName(standinPath()).toStdString();
    return StartEmulator(program, {program}, -1, logged ? EmulatorLogPath() : "", started,
                         {VEXLOR_LOG_KEEPER_PATH, limit}) == 0;
}

void tst_EarlyStop::lastLinesOfALog_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("bytes"); // the bound on what is read
    QTest::addColumn<QByteArray>("lines"); // at most 3
    QTest::newRow("empty") << QByteArray() << 100 << QByteArray();
    QTest::newRow("one line") << QByteArray("refused\n") << 100 << QByteArray("refused");
    QTest::newRow("one line without its end") << QByteArray("refused") << 100 << QByteArray("refused");
    QTest::newRow("fewer than asked") << QByteArray("a\nb\n") << 100 << QByteArray("a\nb");
    QTest::newRow("more than asked") << Lines(1, 5) + "\n" << 100 << Lines(3, 5);
    QTest::newRow("empty lines at the end") << QByteArray("a\nb\n\n\r\n\n") << 100 << QByteArray("a\nb");
    QTest::newRow("empty line between") << QByteArray("a\n\nb\n") << 100 << QByteArray("a\n\nb");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << 100 << QByteArray("a\nb");
    QTest::newRow("only line ends") << QByteArray("\n\r\n\n") << 100 << QByteArray();
    // "0123456789\nabc\n" read from its last 8 bytes: "789\nabc\n".
    QTest::newRow("line cut by the bound") << QByteArray("0123456789\nabc\n") << 8 << QByteArray("abc");
    QTest::newRow("one long line cut by the bound") << QByteArray("0123456789") << 4 << QByteArray("6789");
    QTest::newRow("bound at a line's start") << QByteArray("one\ntwo\n") << 4 << QByteArray("two");
}

void tst_EarlyStop::lastLinesOfALog()
{
    QFETCH(QByteArray, content);
    QFETCH(int, bytes);
    QFETCH(QByteArray, lines);
    const QString path = root->filePath("log");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const Fd log(open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    QVERIFY(log);
    QCOMPARE(QByteArray::fromStdString(LastLines(log.get(), 3, std::size_t(bytes))), lines);
}

void tst_EarlyStop::earlyStopIsReported_data()
{
    QTest::addColumn<QByteArray>("errors"); // what the stand-in writes to its errors
    QTest::addColumn<QByteArray>("exit");   // its status, else 0
    QTest::addColumn<QByteArray>("signal"); // the signal it dies of, if any
    QTest::addColumn<QByteArray>("linger"); // how long it runs, in milliseconds
    QTest::addColumn<int>("windowMs");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QString>("ending");    // of the summary; "" for no report
    QTest::addColumn<QByteArray>("lines");

    const QByteArray refused = "Cannot open ROM image \"adventure.rom\".\n";
    QTest::newRow("status 3 with a line")
        << refused << QByteArray("3") << QByteArray() << QByteArray() << 5000 << true << "with exit status 3."
        << refused.chopped(1);
    QTest::newRow("status 0") << refused << QByteArray("0") << QByteArray() << QByteArray() << 5000 << true << ""
                              << QByteArray();
    QTest::newRow("ended by a signal")
        << QByteArray("dying\n") << QByteArray() << QByteArray::number(SIGTERM) << QByteArray() << 5000 << true
        << QString("by signal %1 (%2).").arg(SIGTERM).arg(strsignal(SIGTERM)) << QByteArray("dying");
    QTest::newRow("ended after the first seconds")
        << refused << QByteArray("3") << QByteArray() << QByteArray("50") << 10 << true << "" << QByteArray();
    QTest::newRow("more lines than the message holds")
        << Lines(1, 25) + "\n" << QByteArray("1") << QByteArray() << QByteArray() << 5000 << true
        << "with exit status 1." << Lines(6, 25);
    QTest::newRow("wrote nothing") << QByteArray() << QByteArray("2") << QByteArray() << QByteArray() << 5000 << true
                                   << "with exit status 2." << QByteArray();
    // A terminal showed what it wrote: the message has no lines and no log.
    QTest::newRow("output not logged") << QByteArray() << QByteArray("3") << QByteArray() << QByteArray() << 5000
                                       << false << "with exit status 3." << QByteArray();
}

void tst_EarlyStop::earlyStopIsReported()
{
    QFETCH(QByteArray, errors);
    QFETCH(QByteArray, exit);
    QFETCH(QByteArray, signal);
    QFETCH(QByteArray, linger);
    QFETCH(int, windowMs);
    QFETCH(bool, logged);
    QFETCH(QString, ending);
    QFETCH(QByteArray, lines);
    qputenv(standinStderrVariable, errors);
    if (!exit.isNull())
        qputenv(standinExitVariable, exit);
    if (!signal.isNull())
        qputenv(standinSignalVariable, signal);
    if (!linger.isNull())
        qputenv(standinLingerVariable, linger);

    StartedEmulator started;
    QVERIFY(Start(started, logged));
    const std::optional<EmulatorEnd> end = WaitForEnd(started);
    QVERIFY(end);
    const std::optional<EarlyStop> stop = EarlyStopOf(started, *end, std::chrono::milliseconds(windowMs));
    QCOMPARE(bool(stop), !ending.isEmpty());
    if (!stop)
        return;

    const QString summary = QString::fromStdString(stop->summary);
    const QRegularExpression form("^\"" + QRegularExpression::escape(standinPath())
                                  + "\" stopped after (less than 0\\.1|\\d+\\.\\d) seconds "
                                  + QRegularExpression::escape(ending) + "$");
    QVERIFY2(form.match(summary).hasMatch(), qPrintable(summary));
    QCOMPARE(QByteArray::fromStdString(stop->lastLines), lines);
    QCOMPARE(QString::fromStdString(stop->logPath), logged ? root->filePath("state/VexlorKit/vexlor.log") : "");
    QCOMPARE(QByteArray::fromStdString(stop->Message()),
             lines.isEmpty() ? QByteArray::fromStdString(stop->summary)
                             : QByteArray::fromStdString(stop->summary) + "\n\nIts last output:\n" + lines);
}

// Launches side by side each have their own log, though the later one made the
// log fresh while the earlier one ran.
void tst_EarlyStop::eachEmulatorReportsItsOwnLines()
{
    qputenv(standinExitVariable, "3");
    qputenv(standinStderrVariable, "the first\n");
    qputenv(standinLingerVariable, "100");
    StartedEmulator first;
    QVERIFY(Start(first));
    qputenv(standinStderrVariable, "the second\n");
    qunsetenv(standinLingerVariable);
    StartedEmulator second;
    QVERIFY(Start(second));

    for (StartedEmulator *started : {&second, &first}) {
        const std::optional<EmulatorEnd> end = WaitForEnd(*started);
        QVERIFY(end);
        const std::optional<EarlyStop> stop = EarlyStopOf(*started, *end);
        QVERIFY(stop);
        QCOMPARE(stop->lastLines, started == &first ? "the first" : "the second");
    }
}

// An end that someone else reaped has no status to tell: nothing is reported, and
// the emulator is no longer followed.
void tst_EarlyStop::lostEndIsNotReported()
{
    qputenv(standinExitVariable, "3");
    StartedEmulator started;
    QVERIFY(Start(started));
    int status = 0;
    QCOMPARE(waitpid(started.Pid(), &status, 0), started.Pid());
    const std::optional<EmulatorEnd> end = started.TryReap();
    QVERIFY(end);
    QCOMPARE(int(end->how), int(EmulatorEnd::How::Unknown));
    QCOMPARE(started.Descriptor(), -1);
    QVERIFY(!EarlyStopOf(started, *end));
}

// The last lines of a log cut over just before its end lie mostly in
// vexlor.log.1, the last of them split between the two files: the message shows
// them whole, as they were written. Its log is read as the emulator ends, as a
// window does, while the keeper may still be writing.
void tst_EarlyStop::lastLinesSpanTheCutOver()
{
    const QByteArray output = Lines(1, 300) + "\n";
    // Twice the limit, and a part of the last line left for the fresh log.
    const off_t limit = (output.size() - 12) / 2;
    qputenv(standinStderrVariable, output);
    qputenv(standinExitVariable, "3");
    StartedEmulator started;
    QVERIFY(Start(started, true, limit));
    pollfd ended{started.Descriptor(), POLLIN, 0};
    QCOMPARE(poll(&ended, 1, 30000), 1);
    const std::optional<EmulatorEnd> end = started.TryReap();
    QVERIFY(end);

    const std::optional<EarlyStop> stop = EarlyStopOf(started, *end);
    QVERIFY(stop);
    QCOMPARE(QByteArray::fromStdString(stop->lastLines), Lines(281, 300));
    const QString log = root->filePath("state/VexlorKit/vexlor.log");
    QCOMPARE(QString::fromStdString(stop->logPath), log);
    QCOMPARE(QFileInfo(log).size(), output.size() - 2 * limit);
}

QTEST_APPLESS_MAIN(tst_EarlyStop)
#include "tst_earlystop.moc"
