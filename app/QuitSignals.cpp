// A logout, a closed terminal or Ctrl+C ends the window's run as closing the
// window does, whatever box is open.
#include "app/QuitSignals.h"

#include "ui/dialogs/UnattendedEnd.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Handled[] = {SIGTERM, SIGHUP, SIGINT};

// Where the handler reports a signal: the window's thread reads the other end.
volatile sig_atomic_t reportTo = -1;

// Nothing but write() here, which is safe in a signal handler: the close itself
// runs on the window's thread, in its event loop.
extern "C" void ReportSignal(int)
{
    const int savedErrno = errno;
    const char signalled = 1;
    // A full socket already holds a report, which is all that is needed.
    (void)!::write(reportTo, &signalled, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals()
{
    // Non-blocking, so that neither a flood of signals nor the drain can block;
    // closed at exec, so that the emulator gets none of it.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0)
        return;
    reportTo = sockets_[0];

    notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char drained[64];
        while (::read(sockets_[1], drained, sizeof drained) > 0) {
        }
        Close();
    });

    struct sigaction report = {};
    report.sa_handler = ReportSignal;
    sigemptyset(&report.sa_mask);
    report.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        ::sigaction(Handled[i], &report, &before_[i]);
}

QuitSignals::~QuitSignals()
{
    if (!notifier_)
        return;
    for (int i = 0; i < 3; ++i)
        ::sigaction(Handled[i], &before_[i], nullptr);
    notifier_.reset();
    reportTo = -1;
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void QuitSignals::Close()
{
    requested_ = true;
    BeginUnattendedEnd();
    // Boxes first, innermost first, since each runs its own loop inside the one
    // below it: a message box closes by its Escape button, a dialog is rejected.
    for (int left = int(QApplication::topLevelWidgets().size()); left > 0; --left) {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            break;
        if (!box->close()) {
            // A message box with no button for Escape ignores a close.
            auto *dialog = qobject_cast<QDialog *>(box);
            if (!dialog)
                break;
            dialog->reject();
        }
    }
    // The window's last close then ends its run, which commits and saves.
    QApplication::closeAllWindows();
}
