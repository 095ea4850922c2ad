// "Launch Vexlor" beside the window's thread: writing the response file, entering
// the start-up folder and starting the emulator all touch users' paths.
#pragma once

#include "launch/StartedEmulator.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

class QSemaphore;
class TVexlor;
struct PathWork;

// What became of a launch, for the window's thread to take.
struct LaunchOutcome {
    int32_t result = -1;      // as TVexlor::Launch gives it
    std::string vexlorPath;   // the emulator it started, or tried to
    std::string responseFile; // the record's response file from now on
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
    // before any asked for later. The record's response file goes with it, to be
    // deleted and replaced; ended gives the new one back.
    void Start(TVexlor &record);

signals:
    void ended(const std::shared_ptr<LaunchOutcome> &outcome);

private:
    const PathWork &work_;
    // Released as the launch under way ends; none when there is none.
    std::shared_ptr<QSemaphore> running_;
    std::shared_ptr<std::atomic<bool>> gone_ = std::make_shared<std::atomic<bool>>(false);
};
