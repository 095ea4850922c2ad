// What the stand-in emulator (tests/standin) saw when it was started.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The stand-in's program file, built beside the tests.
QString standinPath();

// The environment variables the stand-in reads: where it writes its report; then
// what it writes to its standard output and error, how many milliseconds it keeps
// running, the signal it dies of and the status it ends with.
inline constexpr char standinReportVariable[] = "VEXLOR_STANDIN_REPORT";
inline constexpr char standinStdoutVariable[] = "VEXLOR_STANDIN_STDOUT";
inline constexpr char standinStderrVariable[] = "VEXLOR_STANDIN_STDERR";
inline constexpr char standinLingerVariable[] = "VEXLOR_STANDIN_LINGER_MS";
inline constexpr char standinSignalVariable[] = "VEXLOR_STANDIN_SIGNAL";
inline constexpr char standinExitVariable[] = "VEXLOR_STANDIN_EXIT";
// What the stand-in writes to its standard error once it has run that long.
inline constexpr char standinLateStderrVariable[] = "VEXLOR_STANDIN_LATE_STDERR";
// Where the child that the stand-in then starts writes its report, once the
// stand-in has ended and this many milliseconds more have passed.
inline constexpr char standinChildReportVariable[] = "VEXLOR_STANDIN_CHILD_REPORT";
inline constexpr char standinChildLingerVariable[] = "VEXLOR_STANDIN_CHILD_LINGER_MS";

struct StandinReport {
    qint64 startedSeconds = 0; // CLOCK_REALTIME when its main began
    qint64 startedNanoseconds = 0;
    qint64 pid = 0;
    bool ownSession = false; // in a session other than its parent's
    QList<int> openDescriptors; // above 2
    QList<QByteArray> standardStreams; // 0, 1, 2: "<device>:<inode>", or "-" when closed
    QList<int> blockedSignals;
    QList<int> ignoredSignals;
    QByteArray workingDirectory;
    QList<QByteArray> arguments;
    std::optional<QByteArray> response; // the file named after "@"
    QByteArray responseError;
};

// The report at path; nothing when it is missing or not a whole report.
std::optional<StandinReport> readStandinReport(const QString &path);

// Polls for the report until it appears, running the events meanwhile; nothing
// when it has not come after timeoutMs, a bound generous enough to mean "never".
std::optional<StandinReport> waitForStandinReport(const QString &path, int timeoutMs = 30000);
