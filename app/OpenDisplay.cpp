// The window's application object, or one line and status 1 where no display can
// be opened.
#include "app/OpenDisplay.h"

#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

// Set only while the application object is being made, on the main thread.
const char *opening = nullptr;
std::vector<HeldMessage> held;
// What the libraries below Qt (the Wayland client's, for one) write to standard
// error themselves goes to a file of its own meanwhile: the real descriptor, and
// the file, or -1 while nothing is held.
int realError = -1;
int heldError = -1;

void HoldStandardError()
{
    std::fflush(stderr);
    heldError = ::memfd_create("held standard error", MFD_CLOEXEC);
    realError = heldError < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (realError < 0 || ::dup2(heldError, STDERR_FILENO) < 0) {
        if (heldError >= 0)
            ::close(heldError);
        if (realError >= 0)
            ::close(realError);
        heldError = realError = -1;
    }
}

// Puts the real descriptor back, with what was written meanwhile when it is passed on.
void ReleaseStandardError(bool passOn)
{
    if (heldError < 0)
        return;
    std::fflush(stderr);
    ::dup2(realError, STDERR_FILENO);
    if (passOn) {
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(heldError, buffer, sizeof buffer, at);
            if (got <= 0 || ::write(STDERR_FILENO, buffer, std::size_t(got)) != got)
                break;
            at += got;
        }
    }
    ::close(heldError);
    ::close(realError);
    heldError = realError = -1;
}

bool FromWindowSystem(const HeldMessage &message)
{
    return message.category && std::strncmp(message.category, "qt.qpa.", 7) == 0
           && message.type != QtDebugMsg && message.type != QtInfoMsg;
}

// Qt's last complaint about the window system says why; without one, the fatal
// message itself does.
QString Reason(const QString &fatal)
{
    for (auto message = held.crbegin(); message != held.crend(); ++message) {
        if (FromWindowSystem(*message))
            return message->text.trimmed();
    }
    return fatal.section(u'\n', 0, 0).trimmed();
}

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    ReleaseStandardError(false);
    std::fprintf(stderr, "%s: cannot open a display (%s); --launch needs none\n", opening,
                 Reason(text).toLocal8Bit().constData());
    std::fflush(stderr);
    // Returning would let Qt abort.
    std::_Exit(1);
}

void PassOn(const HeldMessage &message)
{
    const QMessageLogger logger(message.file, message.line, message.function, message.category);
    const QByteArray text = message.text.toLocal8Bit();
    switch (message.type) {
    case QtDebugMsg:
        logger.debug("%s", text.constData());
        break;
    case QtInfoMsg:
        logger.info("%s", text.constData());
        break;
    case QtWarningMsg:
        logger.warning("%s", text.constData());
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        logger.critical("%s", text.constData());
        break;
    }
}

} // namespace

std::unique_ptr<QApplication> OpenDisplay(int &argc, char *argv[], const char *programName)
{
    opening = programName;
    const QtMessageHandler before = qInstallMessageHandler(HoldMessage);
    HoldStandardError();
    auto application = std::make_unique<QApplication>(argc, argv);
    ReleaseStandardError(true);
    qInstallMessageHandler(before);
    opening = nullptr;
    for (const HeldMessage &message : held)
        PassOn(message);
    held.clear();
    return application;
}
