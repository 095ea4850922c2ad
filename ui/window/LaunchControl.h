// Launching from the window: the launch beside the window's thread, the button
// that cannot be pressed again meanwhile, what the user is told when it fails,
// and the emulators started, followed to their ends.
#pragma once

#include "launch/StartedEmulator.h"

#include <QObject>

#include <functional>
#include <string>

class BackgroundLaunch;
class EmulatorWatch;
class QPushButton;
class QWidget;
class TVexlor;
struct LaunchOutcome;
struct PathWork;

class LaunchControl : public QObject {
    Q_OBJECT

public:
    // Launches with work's launch, which must outlive this; window is where the
    // messages show and button the one that launches.
    LaunchControl(const PathWork &work, QWidget *window, QPushButton *button);

    // Launches with the record's settings. A start that fails says why in the
    // error box; ended, when given, is called once the emulator has ended.
    void Launch(const TVexlor &record, std::function<void(const EmulatorEnd &end)> ended = {});

    EmulatorWatch *Emulators() const { return emulators_; }
    // The last launch's response file, once it has started or failed.
    std::string ResponseFile() const;
    // Launches no more, and the last response file goes.
    void Close();

private:
    void ShowLaunching(bool launching);
    void Ended(LaunchOutcome &outcome, std::function<void(const EmulatorEnd &)> ended);

    QWidget *window_;
    QPushButton *button_;
    BackgroundLaunch *launch_;
    EmulatorWatch *emulators_;
    int underWay_ = 0;
};
