// The settings the window edits: the record, the file it comes from, and the
// saves and reads of that file, all beside the window's thread. A change is in
// the file within about a second, so that a menu entry, a launch from the command
// line, another copy and a crash all see what the window showed.
#pragma once

#include "settings/SettingsSession.h"
#include "ui/window/BackgroundWork.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSemaphore;
struct Setting;

class WindowSettings : public QObject {
    Q_OBJECT

public:
    // Reads and saves with work's loadSettings and saveSettings, which must outlive
    // this; each save writes windowState() into the window's own section.
    WindowSettings(const PathWork &work, std::function<WindowState()> windowState, QObject *parent);

    // What the window shows and edits: the defaults until a file has been read.
    TVexlor &Record() { return session_.Record(); }
    const TVexlor &Record() const { return session_.Record(); }
    const SettingsFile &File() const { return session_.File(); }
    // A file is being read: the record is not yet its.
    bool Loading() const { return bool(loading_); }
    // The file read last, or being read.
    const SettingsFile &Reading() const { return reading_; }
    // The last file read was not there.
    bool FileWasMissing() const { return session_.LoadFailure().Missing(); }

    // Reads file; what it holds comes with loaded. The caller waits up to patience
    // for it, so that a file on a healthy disk shows in the first picture.
    void Open(const SettingsFile &file, std::chrono::milliseconds patience);
    // Saves the file edited, the window's section with it, unless it is to be left
    // as it is (it has gone); then reads file in its place.
    void SwitchTo(const SettingsFile &file, bool saveLeft);
    // The file edited has moved: it is saved there from now on.
    void Moved(const SettingsFile &file);

    // The record has changed: it is saved within about a second, several changes
    // in one save.
    void Changed();
    // Saves at once, beside the window's thread (Show in Applications Menu).
    void SaveSoon();
    // Runs then once no save is under way, and holds every save until Release:
    // a change of set-ups may move the file that a save would write.
    void WhenIdle(std::function<void()> then);
    void Release();

    // Saves on the window's thread, what a save under way had not yet written
    // included; a failure that may pass offers Retry and Discard, and what is
    // thrown is the error box's (SaveUntilDoneOrDiscarded). Nothing is saved while
    // a file is being read (the one left was saved as the switch began) or where
    // the file could not be read.
    void SaveNow();

    // A writer of the record as it is now, as adjust changes it, with the window's
    // section, into a new set-up's file; it runs away from the window's thread.
    std::function<void(const std::string &file)> CopyWriter(const std::function<void(TVexlor &)> &adjust = {}) const;

signals:
    // A file has been read, and the record holds its settings. unreadable is the
    // message for a file that could not be read ("" when it could).
    void loaded(const StoredWindow &window, const QString &unreadable);
    void loadingChanged(bool loading);
    // Saving in the background failed (said once, until a save succeeds again), or
    // succeeds again ("").
    void saveProblem(const QString &problem);
    // Another copy's change to the file has come into the record.
    void recordTook();

private:
    struct SaveOutcome;
    using SaveWatcher = QFutureWatcher<std::shared_ptr<SaveOutcome>>;
    using LoadWatcher = QFutureWatcher<std::shared_ptr<LoadedSettings>>;

    void StartSave();
    // evenUnchanged: the window's section alone may have changed.
    void StartSaving(bool evenUnchanged);
    // Saves the session as it stands beside the window's thread, in turn with the
    // other work on its folder; written is released once it has ended.
    QFuture<std::shared_ptr<SaveOutcome>> SaveBeside(const std::shared_ptr<QSemaphore> &written) const;
    void Saved();
    // The file edited is left at a switch: it is saved beside the saves of the
    // next, which never wait for it (its folder may hang).
    void SaveLeft();
    void LeftSaved(SaveWatcher *watcher);
    // The save of a file no longer edited failed: as at the close, the user is
    // asked whether to try again, since its changes would be lost.
    void SaveLeftFile(SaveOutcome &outcome);
    std::vector<const Setting *> SaveTo(SettingsSession &session, const WindowState &window,
                                        const std::string &path);
    void StartLoad(const SettingsFile &file);
    // Takes the file being read when it comes within patience; whether it came.
    bool AwaitLoad(std::chrono::milliseconds patience);
    void Read(const LoadedSettings &read);
    void SaveWhenChanged();

    const PathWork &work_;
    std::function<WindowState()> windowState_;
    SettingsSession session_;
    // The record as the file holds it, after the last read or save.
    TVexlor saved_;
    // Each read or switch gets a number; answers of an older one are for a file
    // no longer edited.
    int generation_ = 0;
    std::optional<int> loading_;
    SettingsFile reading_;
    // The read under way, and what is released once it has read the file.
    LoadWatcher *load_ = nullptr;
    std::shared_ptr<QSemaphore> loadAnswered_;
    QTimer delay_;
    bool changed_ = false;
    bool held_ = false;
    std::function<void()> whenIdle_;
    // The saves of files left at a switch, each with what is released once it
    // has ended: the close gives them a moment.
    struct LeftSave {
        SaveWatcher *watcher;
        std::shared_ptr<QSemaphore> written;
    };
    std::vector<LeftSave> leftSaves_;
    // The save under way, the record it sent, and for which file.
    SaveWatcher *saving_ = nullptr;
    TVexlor sent_;
    int sentGeneration_ = 0;
    QString problem_;
};
