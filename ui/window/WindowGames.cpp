// The window's Games page and what it asks of the window.
#include "ui/window/WindowGames.h"

#include "games/GameLibrary.h"
#include "settings/GameImages.h"
#include "settings/SetupNames.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/games/GamesPage.h"
#include "ui/text/ByteText.h"
#include "ui/widgets/PathThreads.h"
#include "ui/window/BackgroundWork.h"
#include "ui/window/LaunchControl.h"
#include "ui/window/SetupChooser.h"
#include "ui/window/WindowSettings.h"

#include <QVBoxLayout>

#include <chrono>
#include <utility>

WindowGames::WindowGames(GamePlaces places, const PathWork &work, WindowSettings &settings, LaunchControl &launch,
                         SetupChooser &chooser, std::function<void()> commit,
                         std::function<void(const std::function<void()> &)> handle)
    : sheet_(new QWidget), places_(std::move(places)), work_(work), settings_(settings), launch_(launch),
      chooser_(chooser), commit_(std::move(commit)), handle_(std::move(handle))
{
    setParent(sheet_);
    sheet_->setObjectName(QStringLiteral("GamesSheet"));
    (new QVBoxLayout(sheet_))->setContentsMargins(QMargins());
}

void WindowGames::ShowPage()
{
    if (page_)
        return;
    page_ = new GamesPage(places_, sheet_);
    page_->setObjectName(QStringLiteral("GamesPage"));
    page_->RestoreState(state_);
    sheet_->layout()->addWidget(page_);
    page_->show();
    connect(page_, &GamesPage::playAsked, this, [this](const std::string &image, const std::string &setup) {
        handle_([&] { Play(image, setup); });
    });
    connect(page_, &GamesPage::setupAsked, this, [this](const std::string &image, const QString &title) {
        handle_([&] { MakeSetup(image, title); });
    });
    connect(&chooser_, &SetupChooser::setupsRead, page_, &GamesPage::SetSetupNames);
}

void WindowGames::SetPlaces(GamePlaces places)
{
    places_ = std::move(places);
    if (page_)
        page_->Library().SetPlaces(places_);
}

void WindowGames::RestoreState(const std::string &state)
{
    state_ = state;
    if (page_)
        page_->RestoreState(state);
}

std::string WindowGames::State() const
{
    return page_ ? page_->State() : state_;
}

// The settings of the set-up named, or those the window shows (what is being
// typed included), with the game's image alone in its row. Nothing of it is kept.
void WindowGames::Play(const std::string &image, const std::string &setup)
{
    if (setup.empty() || setup == chooser_.Setup()) {
        commit_();
        // A machine the window was set to for its own images need not be the
        // game's; a set-up named for the game says its own.
        Launch(settings_.Record(), image, setup.empty() ? ImagePlacement::Play : ImagePlacement::Replace);
        return;
    }
    const SettingsFile file = chooser_.FileOf(setup);
    RunBeside(
        SettingsFileThread(file.path), this, [file, load = work_.loadSettings] { return load(file); },
        [this, image, setup](const LoadedSettings &loaded) {
            handle_([&] {
                if (loaded.session.LoadFailure().Missing())
                    ShowErrorBox(QStringLiteral("There is no set-up named \"%1\"").arg(FromBytes(setup)));
                else if (loaded.session.Unreadable())
                    ShowErrorBox(FromBytes(loaded.session.UnreadableText()));
                else
                    Launch(loaded.session.Record(), image, ImagePlacement::Replace);
            });
        });
}

void WindowGames::Launch(TVexlor record, const std::string &image, ImagePlacement placement)
{
    (void)PlaceImages(record, {image}, placement);
    const auto start = std::chrono::system_clock::now();
    launch_.Launch(record, [page = page_, image, start](const EmulatorEnd &end) {
        page->GamePlayed(image, start, std::chrono::duration_cast<std::chrono::milliseconds>(end.ran));
    });
}

// A set-up of the window's settings with the game's image alone in its row and
// the machine it needs, as a play has them, named after the game, linked to it,
// and the one the window then edits.
void WindowGames::MakeSetup(const std::string &image, const QString &title)
{
    chooser_.NewFromWindow(
        QStringLiteral("Settings for This Game"), title.toUtf8().toStdString(),
        [image](TVexlor &record) { (void)PlaceImages(record, {image}, ImagePlacement::Play); },
        [page = page_, image](const std::string &name) { page->SetGameSetup(image, name); });
}
