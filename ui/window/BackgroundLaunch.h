// "Launch Vexlor" beside the window's thread: writing the response file, entering
// the start-up folder and starting the emulator all touch users' paths.
#pragma once

#include "launch/StartedEmulator.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class Launcher;
class QSemaphore;
class TVexlor;
struct PathWork;

// What became of a launch, for the window's thread to take.
struct LaunchOutcome {
    int32_t result = -1;      // as Launcher::Launch gives it
    std::string vexlorPath;   // the emulator it started, or tried to
    StartedEmulator started;  // the emulator, when it started
    std::exception_ptr error; // what escaped the launch, if anything
};

class BackgroundLaunch : public QObject {
    Q_OBJECT

public:
    // Launches with work's launch, which must outlive this.
    BackgroundLaunch(const PathWork &work, QObject *parent);
    // A launch under way gets a moment to start the emulator, so a window closed
    // right after "Launch Vexlor" still starts the game; one stuck on a hung path
    // is left behind, and one not yet begun by then is dropped.
    ~BackgroundLaunch() override;

    // Launches with a copy of the record's settings, so the user may change them
    // meanwhile: after every change of the working folder asked for so far, and
    // before any asked for later. ended follows on this thread with what became
    // of it, unless this has gone by then.
    void Start(const TVexlor &record, std::function<void(LaunchOutcome &outcome)> ended);
    // The last launch's response file, once its end has been given; "" before.
    std::string ResponseFile() const;
    // Launches no more: the last response file is deleted, now or as the launch
    // under way ends.
    void Close() { launcher_.reset(); }

private:
    const PathWork &work_;
    // Used on the folder thread alone, one launch after another; the last
    // response file goes with it.
    std::shared_ptr<Launcher> launcher_;
    // Released as the launch under way ends; none when there is none.
    std::shared_ptr<QSemaphore> running_;
    std::shared_ptr<std::atomic<bool>> gone_ = std::make_shared<std::atomic<bool>>(false);
};
