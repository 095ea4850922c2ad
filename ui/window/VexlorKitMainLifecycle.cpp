// Start-up and shutdown of the main window: the settings, the working folder,
// the window's place and the page last shown.
#include "VexlorKitMain.h"

#include "ByteText.h"
#include "ErrorBox.h"
#include "ReadMeLoader.h"
#include "SaveFailureBox.h"
#include "SettingsForm.h"
#include "TIniFile.h"
#include "VexlorKeys.h"
#include "WorkingFolder.h"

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
    Settings->LoadSettings(IniPath);
    form_->SetRecord(Settings.get());
    // Said once, here: shutdown leaves such a file as it is.
    const ReadFailure &unread = Settings->LoadFailure();
    if (unread.Unreadable())
        ShowErrorBox(FromBytes("Cannot read the settings file " + IniPath + ": " + unread.Reason()
                               + ". VexlorKit starts with its default settings and leaves the file as it is"));

    const IniText ini = TIniFile(IniPath).Read();
    const std::string cwd = ini.ReadString(WindowSection, WorkingFolderKey, "");
    if (!cwd.empty())
        workingFolder_->EnterStored(cwd);
    else if (!unread.Unreadable())
        AboutButtonClick();

    // Each coordinate that is not stored stays where the window system puts the
    // window, which it does only once the window shows.
    const std::optional<int> left = Coordinate(ini, "Left");
    const std::optional<int> top = Coordinate(ini, "Top");
    if (left && top)
        move(*left, *top);
    else if (left || top)
        placeOnShow_ = [this, left, top] { move(left.value_or(x()), top.value_or(y())); };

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
    form_->CommitAllPages();
    // The record goes however the save ends, so that its last response file is
    // deleted. A file that took no settings takes no window state either, and one
    // that could not be read at start-up is left as it is.
    form_->SetRecord(nullptr);
    try {
        if (!Settings->LoadFailure().Unreadable())
            SaveUntilDoneOrDiscarded([this] {
                Settings->SaveSettings(IniPath);
                TIniFile(IniPath).Update([this](IniText &ini) {
                    // A working folder that cannot be stored leaves the one stored before.
                    if (const std::optional<std::string> cwd = workingFolder_->ToStore())
                        ini.WriteString(WindowSection, WorkingFolderKey, *cwd);
                    ini.WriteInteger(WindowSection, "Left", x());
                    ini.WriteInteger(WindowSection, "Top", y());
                    ini.WriteInteger(WindowSection, "Page", std::max(0, form_->PageControl()->currentIndex()));
                });
            });
    } catch (...) {
        Settings.reset();
        throw;
    }
    Settings.reset();
}
