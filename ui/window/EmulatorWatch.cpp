// The emulators the window started, each followed to its end on its own.
#include "ui/window/EmulatorWatch.h"

#include "ui/widgets/PathThreads.h"

#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Where an emulator has no descriptor, how often it is looked at.
constexpr int LookEveryMs = 250;

// One emulator, until it has ended and been reaped. It goes with the watch, which
// leaves a running emulator to run.
class Followed : public QObject {
public:
    using Ended = std::function<void(std::shared_ptr<StartedEmulator>, EmulatorEnd)>;

    Followed(StartedEmulator emulator, QObject *watch, Ended ended)
        : QObject(watch), emulator_(std::move(emulator)), ended_(std::move(ended))
    {
        if (emulator_.Descriptor() >= 0) {
            auto *notifier = new QSocketNotifier(emulator_.Descriptor(), QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
                // Off before the reap closes the descriptor it watches; on again
                // should the emulator not have ended after all.
                notifier->setEnabled(false);
                Reap();
                notifier->setEnabled(bool(ended_));
            });
        } else {
            auto *look = new QTimer(this);
            connect(look, &QTimer::timeout, this, &Followed::Reap);
            look->start(LookEveryMs);
        }
    }

private:
    void Reap()
    {
        const std::optional<EmulatorEnd> end = ended_ ? emulator_.TryReap() : std::nullopt;
        if (!end)
            return;
        std::exchange(ended_, {})(std::make_shared<StartedEmulator>(std::move(emulator_)), *end);
        deleteLater();
    }

    StartedEmulator emulator_;
    Ended ended_;
};

} // namespace

EmulatorWatch::EmulatorWatch(QObject *parent) : QObject(parent) {}

void EmulatorWatch::Follow(StartedEmulator emulator)
{
    if (emulator.Pid() <= 0)
        return;
    new Followed(std::move(emulator), this, [this](std::shared_ptr<StartedEmulator> emulator, EmulatorEnd end) {
        const qint64 pid = emulator->Pid();
        // The log's end is read beside the window's thread: it may lie on a slow mount.
        RunBeside(
            PathThreads(), this,
            [emulator, end, window = window_] { return EarlyStopOf(*emulator, end, window); },
            [this, pid, end](const std::optional<EarlyStop> &early) { emit ended(pid, early, end); });
    });
}
