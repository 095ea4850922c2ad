// The window's Games page and what it asks of the window: playing a game with the
// window's settings or a set-up's, making a set-up for a game, and adding the
// time each game was played.
#pragma once

#include "games/GamePlaces.h"
#include "settings/GameImages.h"

#include <QObject>

#include <functional>
#include <string>

class GamesPage;
class LaunchControl;
class QWidget;
class SetupChooser;
class TVexlor;
class WindowSettings;
struct PathWork;

class WindowGames : public QObject {
    Q_OBJECT

public:
    // Reads set-ups with work's loadSettings, which must outlive this; commit
    // takes in what is being typed, handle runs a handler as the window's do.
    WindowGames(GamePlaces places, const PathWork &work, WindowSettings &settings, LaunchControl &launch,
                SetupChooser &chooser, std::function<void()> commit,
                std::function<void(const std::function<void()> &)> handle);

    // The Games tab's sheet, which owns this. The page is made in it the first
    // time it shows: nothing of the games, not even their code, costs start-up.
    QWidget *Sheet() const { return sheet_; }
    void ShowPage();
    // The page once made, else null.
    GamesPage *Page() const { return page_; }

    // The folders' settings file and the list's view, kept for the page until it
    // is made.
    void SetPlaces(GamePlaces places);
    void RestoreState(const std::string &state);
    std::string State() const;

private:
    void Play(const std::string &image, const std::string &setup);
    void Launch(TVexlor record, const std::string &image, ImagePlacement placement);
    void MakeSetup(const std::string &image, const QString &title);

    QWidget *sheet_;
    GamesPage *page_ = nullptr;
    GamePlaces places_;
    std::string state_;
    const PathWork &work_;
    WindowSettings &settings_;
    LaunchControl &launch_;
    SetupChooser &chooser_;
    std::function<void()> commit_;
    std::function<void(const std::function<void()> &)> handle_;
};
