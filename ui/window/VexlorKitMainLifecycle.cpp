// Start-up and shutdown of the main window: the settings, the working folder,
// the window's place and the page last shown.
#include "VexlorKitMain.h"

#include "ByteText.h"
#include "ErrorBox.h"
#include "ReadMeText.h"
#include "SaveFailureBox.h"
#include "SettingsForm.h"
#include "TIniFile.h"
#include "VexlorKeys.h"
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <unistd.h>

namespace {

// A stored coordinate of the window; none where the key is missing or no number.
std::optional<int> Coordinate(const IniText &ini, std::string_view key)
{
    const auto value = ini.Find(WindowSection, key);
    return value ? ParseProfileInteger(*value) : std::nullopt;
}

// The working folder's path as the system gives it, byte for byte; none when it
// cannot be read (it was removed, say) or a line of the file could not hold it.
std::optional<std::string> WorkingFolder()
{
    std::error_code error;
    std::string path = std::filesystem::current_path(error).string();
    if (error || path.empty() || path.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return path;
}

} // namespace

void TVexlorKitMainForm::FormCreate()
{
    const std::optional<QString> readMe = LoadReadMeText(OwnReadMePath);
    form_->ShowReadMe(Form::ReadMe::Own, readMe ? *readMe : QStringLiteral("Cannot find VexlorKit.txt"));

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
        (void)!::chdir(cwd.c_str());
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
                    if (const std::optional<std::string> cwd = WorkingFolder())
                        ini.WriteString(WindowSection, WorkingFolderKey, *cwd);
                    // Where the window cannot know its place, the place stored stays.
                    if (WindowSystemTellsPlace(QGuiApplication::platformName())) {
                        ini.WriteInteger(WindowSection, "Left", x());
                        ini.WriteInteger(WindowSection, "Top", y());
                    }
                    ini.WriteInteger(WindowSection, "Page", std::max(0, form_->PageControl()->currentIndex()));
                });
            });
    } catch (...) {
        Settings.reset();
        throw;
    }
    Settings.reset();
}
