// Reading the stand-in emulator's report.
#include "StandinReport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMultiMap>
#include <QThread>

namespace {

// Splits on single spaces and skips empty words, so doubled, leading or trailing spaces add
// nothing: "3  5 " gives {3, 5}. A word that is not a number becomes 0, as toInt gives on failure.
QList<int> Numbers(const QByteArray &text)
{
    QList<int> numbers;
    for (const QByteArray &word : text.split(' '))
        if (!word.isEmpty())
            numbers << word.toInt();
    return numbers;
}

// Fields are "<key> <byte count>\n<bytes>\n", in the order written.
bool ParseFields(const QByteArray &text, QList<QPair<QByteArray, QByteArray>> &fields)
{
    // at is always the start of a field's key line.
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype blank = text.indexOf(' ', at);
        const qsizetype end = text.indexOf('\n', at);
        // A missing newline makes end -1, which is below any found blank, so one test rejects both
        // a key line with no space and text with no newline.
        if (blank < 0 || end < blank)
            return false;
        bool ok = false;
        // For "pid 3\n123\n": blank is 3, end is 5 and the count "3" gives length 3. The check
        // below needs 5+1+3+1 = 10 bytes and a newline at index 9. The field is {"pid", "123"} and
        // at moves to 10, which ends the loop.
        const qsizetype length = text.mid(blank + 1, end - blank - 1).toLongLong(&ok);
        // The count, not a search, bounds the value, so a value may hold spaces and newlines. Only
        // the byte right after it must be a newline.
        if (!ok || end + 1 + length + 1 > text.size() || text.at(end + 1 + length) != '\n')
            return false;
        fields.append({text.mid(at, blank - at), text.mid(end + 1, length)});
        at = end + 1 + length + 1;
    }
    return true;
}

} // namespace

QString standinPath()
{
    return QString::fromUtf8(VEXLOR_STANDIN_PATH);
}

std::optional<StandinReport> readStandinReport(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QPair<QByteArray, QByteArray>> fields;
    // A report cut off inside a field fails the parse and reads as nothing, not as part of a
    // report.
    if (!ParseFields(file.readAll(), fields))
        return std::nullopt;
    StandinReport report;
    // Unknown keys are skipped. A repeated single-value key keeps its last value, while each "arg"
    // appends, keeping their order.
    for (const auto &[key, value] : fields) {
        if (key == "time") {
            // value(i) gives an empty array for a missing part, which reads as 0. The text after
            // the dot is taken as a whole number: "12.5" gives 5 nanoseconds.
            const QList<QByteArray> parts = value.split('.');
            report.startedSeconds = parts.value(0).toLongLong();
            report.startedNanoseconds = parts.value(1).toLongLong();
        } else if (key == "pid") {
            report.pid = value.toLongLong();
        } else if (key == "session") {
            // Any value but exactly "own" leaves it false.
            report.ownSession = value == "own";
        } else if (key == "fds") {
            report.openDescriptors = Numbers(value);
        } else if (key == "stdio") {
            // Unlike Numbers, this split keeps empty parts.
            report.standardStreams = value.split(' ');
        } else if (key == "blocked") {
            report.blockedSignals = Numbers(value);
        } else if (key == "ignored") {
            report.ignoredSignals = Numbers(value);
        } else if (key == "cwd") {
            report.workingDirectory = value;
        } else if (key == "arg") {
            report.arguments << value;
        } else if (key == "response") {
            // Seeing the key sets the optional, even to an empty value, so presence and not
            // content marks a response.
            report.response = value;
        } else if (key == "responseError") {
            report.responseError = value;
        }
    }
    return report;
}

std::optional<StandinReport> waitForStandinReport(const QString &path, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return std::nullopt;
        // A window starts its launch from its event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents runs for at most 5 ms and the sleep adds 5 more, so the wait neither spins
        // nor starves the window's events.
        QThread::msleep(5);
    }
    return readStandinReport(path);
}
