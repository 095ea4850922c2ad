// A logout, a closed terminal or Ctrl+C ends the window's run as closing the
// window does, so that the run's changes are saved rather than lost.
#pragma once

#include <csignal>
#include <memory>

class QSocketNotifier;

class QuitSignals {
public:
    // While this lives, SIGTERM, SIGHUP and SIGINT close whatever box or dialog is
    // open, as Escape would, and then the window, however many come and whenever:
    // a box that the window's close itself opens (its save failed) closes too, and
    // from the first signal on no box waits for an answer (UnattendedEnd.h).
    // Needs the application object; one at a time.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // Whether a close was asked for. One asked for before the window shows (while
    // the first run's About box is open) keeps it from showing at all.
    bool Requested() const { return requested_; }

private:
    void Close();

    int sockets_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction before_[3] = {};
    bool requested_ = false;
};
