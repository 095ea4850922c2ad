// The main window's set-ups: the chooser in the button strip, and the file the
// window edits, which a switch of set-ups changes.
#include "ui/window/VexlorKitMain.h"

#include "ui/window/ButtonStrip.h"
#include "ui/text/ByteText.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/form/SettingsForm.h"
#include "ui/window/SetupChooser.h"
#include "settings/VexlorKeys.h"
#include "ui/window/WindowSection.h"
#include "ui/window/WorkingFolder.h"

#include <QTabWidget>

void TVexlorKitMainForm::MakeSetupChooser()
{
    setupChooser_ = new SetupChooser(
        buttons_->SetupButton, this,
        {
            [this](const std::function<void()> &handler) { Handle(handler); },
            [this] { CommitAndSave(); },
            [this](const SettingsFile &file, const std::string &setup) {
                EditSettingsFile(file.path, file.makeFolder, setup);
            },
            [this](const SettingsFile &file, const std::string &setup) {
                IniPath = file.path;
                MakeIniFolder = file.makeFolder;
                ShowSetupInTitle(setup);
            },
            [this] { return CopyOfSettings(); },
        });
    setupChooser_->SetSetups({IniPath, false}, std::string(DefaultSetupName), IniPath);
}

void TVexlorKitMainForm::SetSetups(const Setups &setups, const std::string &setup)
{
    // A set-up's folder is made as the Default file's is; a file named on the
    // command line is where it is.
    MakeIniFolder = !setup.empty() && setups.DefaultFile().makeFolder;
    setupChooser_->SetSetups(setups.DefaultFile(), setup, IniPath);
    ShowSetupInTitle(setup);
}

void TVexlorKitMainForm::ShowSetupInTitle(const std::string &setup)
{
    setWindowTitle(setup.empty() || setup == DefaultSetupName ? QStringLiteral("VexlorKit")
                                                              : QStringLiteral("VexlorKit — ") + FromBytes(setup));
}

// What is being typed is taken in, and the file saved as the close saves it, as
// a switch of set-ups leaves it or a session ends. A save that is refused is said
// in the error box, and the window goes on, as the close does.
void TVexlorKitMainForm::CommitAndSave()
{
    form_->CommitAllPages();
    RunGuarded([this] { SaveAsAtClose(); });
}

// The file is read into the same record, which keeps its last response file for
// the emulator that may still be reading it. The window stays where it is, on the
// page it shows; every page shows the settings read, and the working folder is
// the one stored there, entered as start-up enters it.
void TVexlorKitMainForm::EditSettingsFile(const std::string &path, bool makeFolder, const std::string &setup)
{
    IniPath = path;
    MakeIniFolder = makeFolder;
    ShowSetupInTitle(setup);
    const IniText ini = Settings->LoadSettings(IniPath);
    const ReadFailure &unread = Settings->LoadFailure();
    if (unread.Unreadable())
        ShowErrorBox(FromBytes("Cannot read the settings file " + IniPath + ": " + unread.Reason()
                               + ". VexlorKit shows its default settings and leaves the file as it is"));
    form_->UpdateControls();
    MainPageControlChange();
    if (unread.Unreadable())
        return;
    if (const std::string cwd = ini.ReadString(WindowSection, WorkingFolderKey, "");
        !cwd.empty())
        workingFolder_->EnterStored(cwd);
}

std::function<void(const std::string &)> TVexlorKitMainForm::CopyOfSettings()
{
    form_->CommitAllPages();
    return [copy = SettingsCopy(*Settings), window = StateToStore()](const std::string &path) {
        SaveWithWindowSection(*copy, path, window);
    };
}
