// Start-up and shutdown of the main window: the settings, the working folder,
// the window's place and the page last shown.
#include "ui/window/VexlorKitMain.h"

#include "ui/text/ByteText.h"
#include "ui/dialogs/ErrorBox.h"
#include "settings/ProgramPaths.h"
#include "ui/window/ReadMeLoader.h"
#include "ui/dialogs/SaveFailureBox.h"
#include "ui/form/SettingsForm.h"
#include "ui/window/SetupChooser.h"
#include "settings/VexlorKeys.h"
#include "ui/window/WindowPlace.h"
#include "ui/window/WindowSection.h"
#include "ui/window/WorkingFolder.h"

#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace {

// A stored coordinate of the window; none where the key is missing or no number.
std::optional<int> Coordinate(const IniText &ini, std::string_view key)
{
    const auto value = ini.Find(WindowSection, key);
    return value ? ParseProfileInteger(*value) : std::nullopt;
}

} // namespace

void TVexlorKitMainForm::FormCreate()
{
    readMeLoader_->Load(Form::ReadMe::Own, workingFolder_->Resolve(OwnReadMePath),
                        QStringLiteral("Cannot find VexlorKit.txt"));

    Settings = std::make_unique<TVexlor>();
    const IniText ini = Settings->LoadSettings(IniPath);
    form_->SetRecord(Settings.get());
    // Said once, here: shutdown leaves such a file as it is.
    const ReadFailure &unread = Settings->LoadFailure();
    if (unread.Unreadable())
        ShowErrorBox(FromBytes("Cannot read the settings file " + IniPath + ": " + unread.Reason()
                               + ". VexlorKit starts with its default settings and leaves the file as it is"));

    const std::string cwd = ini.ReadString(WindowSection, WorkingFolderKey, "");
    if (!cwd.empty())
        workingFolder_->EnterStored(cwd);
    else if (!unread.Unreadable())
        AboutButtonClick();

    // Each coordinate that is not stored stays where the window system puts the
    // window, which it does only once the window shows.
    const std::optional<int> left = Coordinate(ini, "Left");
    const std::optional<int> top = Coordinate(ini, "Top");
    // Either way the window stays whole on a screen that is there now.
    if (left && top)
        move(KeptOnScreen({*left, *top}, size() + FrameAllowance, AvailableAreas()));
    else if (left || top)
        placeOnShow_ = [this, left, top] {
            move(KeptOnScreen({left.value_or(x()), top.value_or(y())}, frameGeometry().size(), AvailableAreas()));
        };

    const int page = ini.ReadInteger(WindowSection, "Page", 0);
    if (page >= 0 && page < Form::PageCount) {
        const QSignalBlocker noPageChange(form_->PageControl());
        form_->PageControl()->setCurrentIndex(page);
    }

    form_->UpdateControls();
    MainPageControlChange();
}

void TVexlorKitMainForm::FormDestroy()
{
    // A change of set-ups under way may move the file saved here: it ends first.
    setupChooser_->FinishChanges();
    form_->CommitAllPages();
    // The record goes however the save ends, so that its last response file is
    // deleted.
    form_->SetRecord(nullptr);
    try {
        SaveAsAtClose();
    } catch (...) {
        Settings.reset();
        throw;
    }
    Settings.reset();
}

void TVexlorKitMainForm::SaveAndGoOn()
{
    if (!Settings)
        return;
    // A change of set-ups under way may move the file saved here: it ends first.
    setupChooser_->FinishChanges();
    CommitAndSave();
}

// Nothing of the close runs when the display goes: what the window holds is saved
// as the close saves it, waiting for no work beside the window's thread.
void TVexlorKitMainForm::SaveBeforeExit()
{
    if (!Settings)
        return;
    form_->CommitAllPages();
    SaveAsAtClose();
}

// Saves the file edited, at the close and as a switch of set-ups leaves it: every
// setting and the window's own section, a failure that may pass offering Retry
// and Discard. A file that took no settings takes no window state either, and one
// that could not be read is left as it is.
void TVexlorKitMainForm::SaveAsAtClose()
{
    if (Settings->LoadFailure().Unreadable())
        return;
    (void)MakeSettingsFolder({IniPath, MakeIniFolder});
    const WindowState window = StateToStore();
    SaveUntilDoneOrDiscarded(IniPath,
                             [&](const std::string &path) { SaveWithWindowSection(*Settings, path, window); });
}

WindowState TVexlorKitMainForm::StateToStore() const
{
    return {workingFolder_->ToStore(), WindowSystemTellsPlace(QGuiApplication::platformName()), x(), y(),
            std::max(0, form_->PageControl()->currentIndex())};
}
