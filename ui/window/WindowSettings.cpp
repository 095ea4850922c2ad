// The settings the window edits, saved and read beside the window's thread.
#include "ui/window/WindowSettings.h"

#include "settings/SettingsTable.h"
#include "settings/TIniFile.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/dialogs/SaveFailureBox.h"
#include "ui/text/ByteText.h"
#include "ui/widgets/PathThreads.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace {

// From the first change to its save: long enough that typing and clicking in
// quick succession make one save, short enough that whatever starts the emulator
// next sees the change.
constexpr std::chrono::milliseconds SaveDelay{700};
// How long the close waits for a file a switch is reading.
constexpr std::chrono::seconds CloseLoadPatience{2};

} // namespace

struct WindowSettings::SaveOutcome {
    // The session as saved, with what it now remembers of the file; none when the
    // save failed, and failure says why.
    std::optional<SettingsSession> session;
    std::vector<const Setting *> taken;
    QString failure;
    // What was to be saved, for a save that is tried again.
    SettingsSession sent;
    WindowState window;
};

WindowSettings::WindowSettings(const PathWork &work, std::function<WindowState()> windowState, QObject *parent)
    : QObject(parent), work_(work), windowState_(std::move(windowState)), session_(SettingsFile{})
{
    delay_.setSingleShot(true);
    delay_.setInterval(SaveDelay);
    connect(&delay_, &QTimer::timeout, this, &WindowSettings::StartSave);
}

void WindowSettings::Changed()
{
    if (loading_)
        return;
    changed_ = true;
    SaveWhenChanged();
}

void WindowSettings::SaveSoon()
{
    if (loading_)
        return;
    changed_ = true;
    delay_.stop();
    StartSave();
}

void WindowSettings::SaveWhenChanged()
{
    if (changed_ && !held_ && !saving_ && !delay_.isActive())
        delay_.start();
}

void WindowSettings::StartSave()
{
    StartSaving(false);
}

void WindowSettings::StartSaving(bool evenUnchanged)
{
    if (!changed_ || held_ || loading_ || session_.Unreadable())
        return;
    // One save of a file at a time, each knowing what the one before wrote: the
    // changes meanwhile go with the next.
    if (saving_)
        return;
    changed_ = false;
    // A page left, or a field left as it was, changes nothing to save.
    if (!evenUnchanged && SameSettings(session_.Record(), saved_))
        return;
    sent_ = session_.Record();
    sentGeneration_ = generation_;
    saving_ = new SaveWatcher(this);
    connect(saving_, &QFutureWatcherBase::finished, this, &WindowSettings::Saved);
    saving_->setFuture(SaveBeside({}));
}

QFuture<std::shared_ptr<WindowSettings::SaveOutcome>>
WindowSettings::SaveBeside(const std::shared_ptr<QSemaphore> &written) const
{
    return QtConcurrent::run(
        &SettingsFileThread(session_.File().path),
        [session = session_, window = windowState_(), save = work_.saveSettings, written]() mutable {
            auto outcome = std::make_shared<SaveOutcome>(SaveOutcome{{}, {}, {}, session, window});
            try {
                outcome->taken = save(session, window);
                outcome->session = std::move(session);
            } catch (const std::exception &failure) {
                outcome->failure = FromBytes(failure.what());
            }
            if (written)
                written->release();
            return outcome;
        });
}

void WindowSettings::SaveLeft()
{
    auto *watcher = new SaveWatcher(this);
    leftSaves_.push_back({watcher, std::make_shared<QSemaphore>()});
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] { LeftSaved(watcher); });
    watcher->setFuture(SaveBeside(leftSaves_.back().written));
}

void WindowSettings::LeftSaved(SaveWatcher *watcher)
{
    leftSaves_.erase(std::remove_if(leftSaves_.begin(), leftSaves_.end(),
                                    [watcher](const LeftSave &left) { return left.watcher == watcher; }),
                     leftSaves_.end());
    watcher->disconnect(this);
    watcher->deleteLater();
    const std::shared_ptr<SaveOutcome> outcome = watcher->future().result();
    if (!outcome->session)
        RunGuarded([&] { SaveLeftFile(*outcome); });
}

void WindowSettings::Saved()
{
    SaveWatcher *watcher = std::exchange(saving_, nullptr);
    if (!watcher)
        return;
    watcher->disconnect(this);
    watcher->deleteLater();
    const std::shared_ptr<SaveOutcome> outcome = watcher->result();
    // A change made while the save was under way is saved as usual.
    bool retryNow = true;
    if (!outcome->session && sentGeneration_ != generation_) {
        RunGuarded([&] { SaveLeftFile(*outcome); });
    } else if (!outcome->session) {
        // Tried again at the next change, and at the close: not over and over
        // on a disk that keeps failing.
        retryNow = changed_;
        changed_ = true;
        if (problem_.isEmpty()) {
            problem_ = QStringLiteral("Cannot save the settings: %1. VexlorKit tries again at the next change.")
                           .arg(outcome->failure);
            emit saveProblem(problem_);
        }
    } else {
        if (!problem_.isEmpty()) {
            problem_.clear();
            emit saveProblem(problem_);
        }
        // A file no longer edited is remembered no more.
        if (sentGeneration_ == generation_) {
            const TVexlor live = session_.Record();
            session_ = *outcome->session;
            saved_ = session_.Record();
            TVexlor &record = session_.Record();
            record = live;
            // Another copy's change comes in where this window has not changed
            // the setting since it sent the save.
            bool took = false;
            for (const Setting *row : outcome->taken)
                if (SameValue(*row, sent_, live)) {
                    CopyValue(*row, record, outcome->session->Record());
                    took = true;
                }
            if (took)
                emit recordTook();
        }
    }
    if (whenIdle_) {
        held_ = true;
        std::exchange(whenIdle_, {})();
        return;
    }
    if (retryNow)
        SaveWhenChanged();
}

void WindowSettings::SaveLeftFile(SaveOutcome &outcome)
{
    SaveUntilDoneOrDiscarded(outcome.sent.File().path,
                             [&](const std::string &path) { SaveTo(outcome.sent, outcome.window, path); });
}

// A path other than the session's is a rescue copy of its settings elsewhere.
std::vector<const Setting *> WindowSettings::SaveTo(SettingsSession &session, const WindowState &window,
                                                   const std::string &path)
{
    if (path == session.File().path)
        return work_.saveSettings(session, window);
    SettingsSession elsewhere({path});
    elsewhere.Record() = session.Record();
    return elsewhere.Save(window);
}

void WindowSettings::WhenIdle(std::function<void()> then)
{
    if (saving_) {
        whenIdle_ = std::move(then);
        return;
    }
    held_ = true;
    then();
}

void WindowSettings::Release()
{
    held_ = false;
    SaveWhenChanged();
}

void WindowSettings::StartLoad(const SettingsFile &file)
{
    loading_ = ++generation_;
    reading_ = file;
    // A problem saving the file left is its own (the switch's save of it asks in
    // a box): the next file's is said afresh.
    problem_.clear();
    emit loadingChanged(true);
    if (load_) {
        load_->disconnect(this);
        load_->deleteLater();
    }
    load_ = new LoadWatcher(this);
    loadAnswered_ = std::make_shared<QSemaphore>();
    connect(load_, &QFutureWatcherBase::finished, this, [this] { AwaitLoad({}); });
    load_->setFuture(QtConcurrent::run(&SettingsFileThread(file.path),
                                       [file, load = work_.loadSettings, answered = loadAnswered_] {
                                           auto loaded = std::make_shared<LoadedSettings>(load(file));
                                           answered->release();
                                           return loaded;
                                       }));
}

// Waited for here rather than from the event loop where it must be: a healthy
// disk answers before the window shows, which then shows the settings from the
// first, and the close saves the file a switch has just read.
bool WindowSettings::AwaitLoad(std::chrono::milliseconds patience)
{
    if (!load_ || !loadAnswered_->tryAcquire(1, int(patience.count())))
        return false;
    LoadWatcher *watcher = std::exchange(load_, nullptr);
    watcher->disconnect(this);
    watcher->deleteLater();
    Read(*watcher->future().result());
    return true;
}

void WindowSettings::Open(const SettingsFile &file, std::chrono::milliseconds patience)
{
    StartLoad(file);
    AwaitLoad(patience);
}

void WindowSettings::SwitchTo(const SettingsFile &file, bool saveLeft)
{
    delay_.stop();
    held_ = false;
    // The file left is saved as it stands, the window's section with it, however
    // the save before it went; its answer comes once the next file is edited, whose
    // saves do not wait for it.
    if (saveLeft && !loading_ && !session_.Unreadable()) {
        if (saving_) {
            saving_->disconnect(this);
            saving_->deleteLater();
            saving_ = nullptr;
        }
        changed_ = false;
        SaveLeft();
    }
    StartLoad(file);
}

void WindowSettings::Read(const LoadedSettings &read)
{
    session_ = read.session;
    saved_ = session_.Record();
    loading_.reset();
    changed_ = false;
    emit loadingChanged(false);
    emit loaded(read.window, session_.Unreadable() ? FromBytes(session_.UnreadableText()) : QString());
}

void WindowSettings::Moved(const SettingsFile &file)
{
    SettingsSession moved(file);
    moved.Record() = session_.Record();
    session_ = std::move(moved);
}

void WindowSettings::SaveNow()
{
    delay_.stop();
    if (saving_) {
        saving_->waitForFinished();
        Saved();
    }
    // The files left at switches get a moment to be written; one on a folder that
    // hangs is not waited for.
    const QDeadlineTimer leftPatience(CloseLoadPatience);
    for (const LeftSave &left : std::vector(leftSaves_))
        if (left.written->tryAcquire(1, int(std::max<qint64>(0, leftPatience.remainingTime()))))
            LeftSaved(left.watcher);
    // A file still on its way after a moment is stuck: the one left was saved as
    // the switch began.
    if (loading_ && !AwaitLoad(CloseLoadPatience))
        return;
    if (session_.Unreadable())
        return;
    std::vector<const Setting *> taken;
    const WindowState window = windowState_();
    SaveUntilDoneOrDiscarded(session_.File().path,
                             [&](const std::string &path) { taken = SaveTo(session_, window, path); });
    saved_ = session_.Record();
    changed_ = false;
    if (!problem_.isEmpty()) {
        problem_.clear();
        emit saveProblem(problem_);
    }
    if (!taken.empty())
        emit recordTook();
}

std::function<void(const std::string &file)>
WindowSettings::CopyWriter(const std::function<void(TVexlor &)> &adjust) const
{
    TVexlor record = session_.Record();
    if (adjust)
        adjust(record);
    return [record, window = windowState_()](const std::string &file) {
        SettingsSession session({file});
        session.Record() = record;
        session.Save(window);
    };
}
