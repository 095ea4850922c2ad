// The emulators the window started, each followed to its end on its own without
// blocking anything: an emulator that stops at once (a refused image, option or
// library) is reported, and none is left a zombie.
#pragma once

#include "launch/EarlyStop.h"
#include "launch/StartedEmulator.h"

#include <QObject>

#include <chrono>
#include <optional>

class EmulatorWatch : public QObject {
    Q_OBJECT

public:
    explicit EmulatorWatch(QObject *parent);

    // Follows the emulator until it ends: through its descriptor, which becomes
    // readable as it ends, or, where it has none, by looking now and then. It is
    // reaped as soon as it ends. One still running when this goes is left to run
    // on: the system reaps it once this program has ended. An emulator that was
    // not started is not followed.
    void Follow(StartedEmulator emulator);
    // How soon after its start an emulator that ends badly stopped early; tests
    // take a shorter time.
    void SetEarlyStopWindow(std::chrono::steady_clock::duration window) { window_ = window; }

signals:
    // A followed emulator has ended and was reaped, and its end judged (which reads
    // its log, beside the window's thread); early says what to tell the user when
    // it stopped early.
    void ended(qint64 pid, const std::optional<EarlyStop> &early, const EmulatorEnd &end);

private:
    std::chrono::steady_clock::duration window_ = EarlyStopWindow;
};
