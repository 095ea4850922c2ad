// The window's Games page and what it asks of the window: playing a game with the
// window's settings or a set-up's, making a set-up for a game, and adding the
// time each game was played.
#pragma once

#include "settings/GameImages.h"

#include <QObject>

#include <functional>
#include <string>

class GamesPage;
class LaunchControl;
class SetupChooser;
class TVexlor;
class WindowSettings;
struct PathWork;

class WindowGames : public QObject {
    Q_OBJECT

public:
    // Reads set-ups with work's loadSettings, which must outlive this; commit
    // takes in what is being typed, handle runs a handler as the window's do.
    WindowGames(GamesPage *page, const PathWork &work, WindowSettings &settings, LaunchControl &launch,
                SetupChooser &chooser, std::function<void()> commit,
                std::function<void(const std::function<void()> &)> handle);

    GamesPage *Page() const { return page_; }

private:
    void Play(const std::string &image, const std::string &setup);
    void Launch(TVexlor record, const std::string &image, ImagePlacement placement);
    void MakeSetup(const std::string &image, const QString &title);

    GamesPage *page_;
    const PathWork &work_;
    WindowSettings &settings_;
    LaunchControl &launch_;
    SetupChooser &chooser_;
    std::function<void()> commit_;
    std::function<void(const std::function<void()> &)> handle_;
};
