// The main window's work beside its thread: the working folder, the read-mes, the
// launch and the emulators it started. A path on a hung mount blocks whoever
// touches it, so the window touches none itself and hears back through signals.
#include "ui/window/VexlorKitMain.h"

#include "ui/window/BackgroundLaunch.h"
#include "ui/window/ButtonStrip.h"
#include "ui/text/ByteText.h"
#include "ui/window/EarlyStopReport.h"
#include "ui/window/EmulatorWatch.h"
#include "ui/dialogs/ErrorBox.h"
#include "launch/LaunchFailure.h"
#include "ui/window/ReadMeLoader.h"
#include "ui/form/SettingsForm.h"
#include "ui/window/WorkingFolder.h"

#include <QPushButton>

void TVexlorKitMainForm::WireBackgroundWork()
{
    // Made first, so that it goes first: a launch under way at the close gets a
    // moment to start, and counts from a working folder still being entered.
    launch_ = new BackgroundLaunch(pathWork_, this);
    workingFolder_ = new WorkingFolder(pathWork_, this);
    readMeLoader_ = new ReadMeLoader(pathWork_, this);
    emulators_ = new EmulatorWatch(this);
    emulators_->setObjectName(QStringLiteral("EmulatorWatch"));

    connect(workingFolder_, &WorkingFolder::changed, this, [this] {
        form_->SetWorkingFolder(workingFolder_->Changing() ? std::optional(workingFolder_->Folder()) : std::nullopt);
        form_->CheckPaths();
    });
    connect(form_, &Form::SettingsForm::folderPicked, workingFolder_, &WorkingFolder::EnterPicked);
    connect(readMeLoader_, &ReadMeLoader::shown, form_, &Form::SettingsForm::ShowReadMe);
    connect(launch_, &BackgroundLaunch::ended, this, [this](const std::shared_ptr<LaunchOutcome> &outcome) {
        ShowLaunching(false);
        Handle([&] { LaunchEnded(*outcome); });
    });
    connect(emulators_, &EmulatorWatch::ended, this, [this](qint64, const std::optional<EarlyStop> &early) {
        if (early && Settings)
            ReportEarlyStop(this, *early);
    });
}

// While a launch is under way "Launch Vexlor" cannot be pressed again, and the
// pointer shows that the program is busy, though the window still works.
void TVexlorKitMainForm::ShowLaunching(bool launching)
{
    QPushButton *launch = buttons_->LaunchButton;
    if (launching) {
        // The focus waits on the window rather than pass to the next button, where
        // Enter would press that button instead of launching.
        if (launch->hasFocus())
            setFocus();
        launch->setEnabled(false);
        setCursor(Qt::BusyCursor);
        return;
    }
    launch->setEnabled(true);
    if (hasFocus())
        launch->setFocus();
    unsetCursor();
}

void TVexlorKitMainForm::LaunchEnded(LaunchOutcome &outcome)
{
    Settings->ResponseFileName = std::move(outcome.responseFile);
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    // A start that fails says why: with a wrong path the click would otherwise do
    // nothing that the user can see.
    const std::string failure = LaunchFailureText(outcome.result, outcome.vexlorPath);
    if (!failure.empty())
        ShowErrorBox(FromBytes(failure));
    else
        emulators_->Follow(std::move(outcome.started));
}
