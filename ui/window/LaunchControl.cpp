// Launching from the window.
#include "ui/window/LaunchControl.h"

#include "launch/LaunchFailure.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/text/ByteText.h"
#include "ui/window/BackgroundLaunch.h"
#include "ui/window/EarlyStopReport.h"
#include "ui/window/EmulatorWatch.h"

#include <QPushButton>
#include <QWidget>

LaunchControl::LaunchControl(const PathWork &work, QWidget *window, QPushButton *button)
    : QObject(window), window_(window), button_(button), launch_(new BackgroundLaunch(work, this)),
      emulators_(new EmulatorWatch(this))
{
    emulators_->setObjectName(QStringLiteral("EmulatorWatch"));
    connect(emulators_, &EmulatorWatch::ended, this,
            [this](qint64, const std::optional<EarlyStop> &early) {
                if (early)
                    ReportEarlyStop(window_, *early);
            });
}

std::string LaunchControl::ResponseFile() const
{
    return launch_->ResponseFile();
}

void LaunchControl::Close()
{
    launch_->Close();
}

void LaunchControl::Launch(const TVexlor &record, std::function<void(const EmulatorEnd &)> ended)
{
    if (underWay_++ == 0)
        ShowLaunching(true);
    launch_->Start(record, [this, ended = std::move(ended)](LaunchOutcome &outcome) {
        if (--underWay_ == 0)
            ShowLaunching(false);
        RunGuarded([&] { Ended(outcome, ended); });
    });
}

// While a launch is under way "Launch Vexlor" cannot be pressed again, and the
// pointer shows that the program is busy, though the window still works.
void LaunchControl::ShowLaunching(bool launching)
{
    if (launching) {
        // The focus waits on the window rather than pass to the next button, where
        // Enter would press that button instead of launching.
        if (button_->hasFocus())
            window_->setFocus();
        button_->setEnabled(false);
        window_->setCursor(Qt::BusyCursor);
        return;
    }
    button_->setEnabled(true);
    if (window_->hasFocus())
        button_->setFocus();
    window_->unsetCursor();
}

void LaunchControl::Ended(LaunchOutcome &outcome, std::function<void(const EmulatorEnd &)> ended)
{
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    // A start that fails says why: with a wrong path the click would otherwise do
    // nothing that the user can see.
    const std::string failure = LaunchFailureText(outcome.result, outcome.vexlorPath);
    if (!failure.empty()) {
        ShowErrorBox(FromBytes(failure));
        return;
    }
    const qint64 pid = outcome.started.Pid();
    if (ended) {
        auto *answer = new QObject(this);
        connect(emulators_, &EmulatorWatch::ended, answer,
                [answer, pid, ended](qint64 endedPid, const std::optional<EarlyStop> &, const EmulatorEnd &end) {
                    if (endedPid != pid)
                        return;
                    answer->deleteLater();
                    answer->disconnect();
                    ended(end);
                });
    }
    emulators_->Follow(std::move(outcome.started));
}
