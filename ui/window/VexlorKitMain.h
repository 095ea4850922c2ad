// The main window: the settings form's pages above a strip of buttons, its start-up
// and shutdown, the launch, the read-mes and the keys.
#pragma once

#include "ui/window/BackgroundWork.h"
#include "ui/form/ControlRow.h"
#include "settings/TVexlor.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class BackgroundLaunch;
class BrowseDialog;
class ButtonStrip;
class EmulatorWatch;
class ReadMeLoader;
class SetupChooser;
class Setups;
class WorkingFolder;
struct LaunchOutcome;
struct WindowState;

namespace Form {
class SettingsForm;
}

class TVexlorKitMainForm : public QWidget {
    Q_OBJECT

public:
    // Start-up takes these as IniPath and OwnReadMePath.
    TVexlorKitMainForm(std::string iniPath, std::string ownReadMePath, QWidget *parent = nullptr);
    ~TVexlorKitMainForm() override;

    // Start-up, before the window shows, and shutdown, after it has closed.
    void FormCreate();
    void FormDestroy();
    // While the window shows: saves what it holds, what is being typed included, as
    // a close would, and goes on (the session manager's request as a session ends).
    void SaveAndGoOn();
    // As the process ends by exit() while the window is up (the display or the
    // session manager gone): saves what it holds, as the close would, without a
    // box. Throws what the close's save throws.
    void SaveBeforeExit();

    // The set-ups, and the one whose file the window was given ("" where that file
    // is none). Without this, that file is the set-up "Default".
    void SetSetups(const Setups &setups, const std::string &setup);

    // The settings record; none before start-up and after shutdown.
    const TVexlor *SettingsRecord() const { return Settings.get(); }
    // What tells whether a path row's path can serve; tests hold checks back with
    // a slow one.
    void SetPathChecker(Form::PathChecker checker);
    // What the window does to users' paths beside its thread: entering folders,
    // reading read-mes, launching. Tests put in slow ones before start-up.
    void SetPathWork(PathWork work) { pathWork_ = std::move(work); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Handlers; each runs only while there is a record, and shows in the error box
    // whatever error escapes it.
    void AboutButtonClick();
    void MainPageControlChange();
    void ReadMeButtonClick(Form::ReadMe which, const QString &text);
    void DefaultButtonClick();
    void LaunchButtonClick();
    void Browse(const Form::BrowseRequest &request);
    void Handle(const std::function<void()> &handler);

    void LoadVexlorReadMe();

    // Set-ups (VexlorKitMainSetups.cpp): the chooser in the button strip, and the
    // file the window edits, saved as the close saves it and read as start-up
    // reads it.
    void MakeSetupChooser();
    void ShowSetupInTitle(const std::string &setup);
    void SaveAsAtClose();
    // What the settings file keeps of the window.
    WindowState StateToStore() const;
    void CommitAndSave();
    void EditSettingsFile(const std::string &path, bool makeFolder, const std::string &setup);
    std::function<void(const std::string &file)> CopyOfSettings();
    // The working folder, the read-mes, the launch and the emulators it started,
    // beside the window's thread.
    void WireBackgroundWork();
    void ShowLaunching(bool launching);
    void LaunchEnded(LaunchOutcome &outcome);
    // The size is settled before any page is built, from what the pages will need.
    void SettleSize();
    // A page needed more than was worked out for it: the window grows, as far as
    // the screen has room.
    void GrowToFit();

    Form::SettingsForm *form_;
    ButtonStrip *buttons_;
    SetupChooser *setupChooser_ = nullptr;
    std::unique_ptr<TVexlor> Settings;
    // The file edited, which a switch of set-ups changes, and whether its folder is
    // made for it at a save.
    std::string IniPath;
    bool MakeIniFolder = false;
    const std::string OwnReadMePath;
    // Where a stored place gives only one coordinate, the window system places the
    // window first.
    std::function<void()> placeOnShow_;
    // The Browse buttons' file dialog, made at the first Browse.
    BrowseDialog *OpenDialogue = nullptr;
    PathWork pathWork_ = SystemPathWork();
    BackgroundLaunch *launch_ = nullptr;
    WorkingFolder *workingFolder_ = nullptr;
    ReadMeLoader *readMeLoader_ = nullptr;
    EmulatorWatch *emulators_ = nullptr;
};
