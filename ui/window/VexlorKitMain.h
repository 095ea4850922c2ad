// The main window: the settings form's pages above a strip of buttons, its start-up
// and shutdown, and the keys. The settings it edits, the launch, the set-ups, the
// working folder and the read-mes are objects of their own that it holds.
#pragma once

#include "settings/SettingsFile.h"
#include "ui/form/ControlRow.h"
#include "ui/window/BackgroundWork.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BrowseDialog;
class ButtonStrip;
class LaunchControl;
class QLabel;
class ReadMeLoader;
class SetupChooser;
class Setups;
class WindowGames;
class WindowSettings;
class WorkingFolder;
struct StoredWindow;

namespace Form {
class SettingsForm;
}

class TVexlorKitMainForm : public QWidget {
    Q_OBJECT

public:
    // Start-up takes these as the file it edits (IniPath) and OwnReadMePath.
    TVexlorKitMainForm(SettingsFile iniFile, std::string ownReadMePath, QWidget *parent = nullptr);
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

    // Game images for their rows, as if each had been picked with Browse once
    // start-up has read the settings.
    void SetImages(std::vector<std::string> images) { images_ = std::move(images); }

    // The settings record; none before start-up and after shutdown.
    const TVexlor *SettingsRecord() const;
    // The response file of the last launch that has started or failed; none after
    // shutdown.
    std::string ResponseFile() const;
    // What tells whether a path row's path can serve; tests hold checks back with
    // a slow one.
    void SetPathChecker(Form::PathChecker checker);
    // What the window does to users' paths beside its thread: entering folders,
    // reading read-mes and settings files, saving, launching. Tests put in slow
    // ones before start-up.
    void SetPathWork(PathWork work) { pathWork_ = std::move(work); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Handlers; each runs only while the window is open, and shows in the error
    // box whatever error escapes it.
    void AboutButtonClick();
    void MainPageControlChange();
    void ReadMeButtonClick(Form::ReadMe which, const QString &text);
    void DefaultButtonClick();
    void LaunchButtonClick();
    void Browse(const Form::BrowseRequest &request);
    void Handle(const std::function<void()> &handler);

    // A settings file has been read: at start-up, or at a switch of set-ups.
    void Loaded(const StoredWindow &stored, const QString &unreadable);
    void PlaceAsStored(const StoredWindow &stored);
    void PickImages(const std::vector<std::string> &images);
    void ShowSetupInTitle(const std::string &setup);
    // What the settings file keeps of the window.
    WindowState StateToStore() const;
    void LoadVexlorReadMe();
    // The size is settled before any page is built, from what the pages will need.
    void SettleSize();
    // A page needed more than was worked out for it: the window grows, as far as
    // the screen has room.
    void GrowToFit();

    Form::SettingsForm *form_;
    ButtonStrip *buttons_;
    // Says that the settings are being read, or could not be saved.
    QLabel *notice_;
    PathWork pathWork_ = SystemPathWork();
    WindowSettings *settings_;
    SetupChooser *setupChooser_;
    LaunchControl *launch_;
    WindowGames *games_;
    WorkingFolder *workingFolder_;
    ReadMeLoader *readMeLoader_;
    // The file start-up reads.
    const SettingsFile IniFile;
    const std::string OwnReadMePath;
    std::vector<std::string> images_;
    // Between start-up and shutdown.
    bool open_ = false;
    // The first file read is start-up's: it places the window and opens its page.
    bool startedUp_ = false;
    // Where a stored place gives only one coordinate, the window system places the
    // window first.
    std::function<void()> placeOnShow_;
    // The Browse buttons' file dialog, made at the first Browse.
    BrowseDialog *OpenDialogue = nullptr;
};
