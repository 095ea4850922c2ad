// "Launch Vexlor" beside the window's thread.
#include "ui/window/BackgroundLaunch.h"

#include "ui/window/BackgroundWork.h"
#include "ui/widgets/PathThreads.h"
#include "launch/Launcher.h"
#include "settings/TVexlor.h"

#include <QSemaphore>


namespace {

// Starting the emulator takes a few milliseconds; a launch that takes longer
// than this at the close is stuck.
constexpr int CloseGraceMs = 1000;

} // namespace

BackgroundLaunch::BackgroundLaunch(const PathWork &work, QObject *parent)
    : QObject(parent), work_(work), launcher_(std::make_shared<Launcher>())
{
}

BackgroundLaunch::~BackgroundLaunch()
{
    // Waits at most CloseGraceMs for the launch's release; the work holds its own shares of the
    // launcher and the semaphore, so a launch still going on past the wait can finish after this
    // is gone.
    if (running_)
        (void)running_->tryAcquire(1, CloseGraceMs);
    *gone_ = true;
}

std::string BackgroundLaunch::ResponseFile() const
{
    // Close resets launcher_, so from then on this gives an empty string.
    return launcher_ ? launcher_->ResponseFile() : std::string();
}

void BackgroundLaunch::Start(const TVexlor &record, std::function<void(LaunchOutcome &)> ended)
{
    // After Close nothing is launched and ended is never called.
    if (!launcher_)
        return;
    // A fresh semaphore for each launch, starting at zero, so the destructor waits for this
    // launch's release alone.
    running_ = std::make_shared<QSemaphore>();
    RunBeside(
        FolderThread(), this,
        [copy = record, launcher = launcher_, launch = work_.launch, running = running_, gone = gone_] {
            auto outcome = std::make_shared<LaunchOutcome>();
            if (!*gone) {
                try {
                    outcome->result = launch(*launcher, copy, outcome->started);
                } catch (...) {
                    outcome->error = std::current_exception();
                }
                outcome->vexlorPath = copy.VexlorPath;
            }
            // Released whether the launch ran, threw or was skipped, so the destructor never waits
            // the full grace for a launch already over.
            running->release();
            return outcome;
        },
        [this, ended = std::move(ended)](const std::shared_ptr<LaunchOutcome> &outcome) {
            running_.reset();
            ended(*outcome);
        });
}
