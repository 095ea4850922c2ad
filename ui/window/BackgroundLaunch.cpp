// "Launch Vexlor" beside the window's thread.
#include "ui/window/BackgroundLaunch.h"

#include "ui/window/BackgroundWork.h"
#include "ui/widgets/PathThreads.h"
#include "settings/TVexlor.h"
#include "settings/VexlorKeys.h"

#include <QSemaphore>

#include <utility>

namespace {

// Starting the emulator takes a few milliseconds; a launch that takes longer
// than this at the close is stuck.
constexpr int CloseGraceMs = 1000;

} // namespace

BackgroundLaunch::BackgroundLaunch(const PathWork &work, QObject *parent) : QObject(parent), work_(work) {}

BackgroundLaunch::~BackgroundLaunch()
{
    if (running_)
        (void)running_->tryAcquire(1, CloseGraceMs);
    *gone_ = true;
}

void BackgroundLaunch::Start(TVexlor &record)
{
    // Every setting of the record, which is all a launch reads.
    std::shared_ptr<TVexlor> copy = SettingsCopy(record);
    copy->ResponseFileName = std::exchange(record.ResponseFileName, std::string());
    running_ = std::make_shared<QSemaphore>();
    RunBeside(
        FolderThread(), this,
        [copy, launch = work_.launch, running = running_, gone = gone_] {
            auto outcome = std::make_shared<LaunchOutcome>();
            if (!*gone) {
                try {
                    outcome->result = launch(*copy, outcome->started);
                } catch (...) {
                    outcome->error = std::current_exception();
                }
                outcome->vexlorPath = copy->VexlorPath;
                // Handed back, so that the copy does not delete it as it goes.
                outcome->responseFile = std::exchange(copy->ResponseFileName, std::string());
            }
            running->release();
            return outcome;
        },
        [this](const std::shared_ptr<LaunchOutcome> &outcome) {
            running_.reset();
            emit ended(outcome);
        });
}
