// The Games page: every game image in the user's folders in one list, with its
// played time and its own set-up; Enter plays the game. The page reads, builds
// and starts nothing until it first shows. It launches nothing, switches no
// set-up and saves no settings itself: it asks the window through its signals.
#pragma once

#include "games/GamePlaces.h"
#include "games/ScanWork.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class GameLibrary;
class GameTableView;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;

class GamesPage : public QWidget {
    Q_OBJECT

public:
    // places: where the folders, the cache and the played time are kept
    // (GamePlaces::OfUser of the Default settings file); work: what a scan does
    // to the folders, which tests replace.
    explicit GamesPage(GamePlaces places, QWidget *parent = nullptr, ScanWork work = SystemScanWork());

    // What "Add Folder…" asks the user: a folder's path, nothing when cancelled.
    // Tests put in their own answer.
    using FolderPicker = std::function<std::optional<QByteArray>(QWidget *parent)>;
    void SetFolderPicker(FolderPicker pick) { pickFolder_ = std::move(pick); }

    // The set-ups that "Play With Set-up" lists after "Default", as the window's
    // set-up chooser reads them; given again whenever they change.
    void SetSetupNames(std::vector<std::string> names) { setupNames_ = std::move(names); }

    // An emulator that playAsked started for image, at start, has ended after
    // duration: the game's played time grows by it (away from the window's thread).
    void GamePlayed(const std::string &image, std::chrono::system_clock::time_point start,
                    std::chrono::milliseconds duration);
    // Links image to its own set-up, which Enter plays it with from now on; ""
    // unlinks it. The window calls it once it has made the set-up setupAsked for.
    void SetGameSetup(const std::string &image, const std::string &setup);

    // The list's sort, column widths and filter, as one line of printable bytes
    // for the window's section; RestoreState takes them back, before the page is
    // built or after. Bytes it cannot read change nothing.
    std::string State() const;
    void RestoreState(const std::string &state);

    GameLibrary &Library() const { return *library_; }

signals:
    // Play image with the settings of the set-up setup, or of the set-up shown in
    // the window when setup is "": its image alone in its row.
    void playAsked(const std::string &image, const std::string &setup);
    // "Settings for This Game…": a set-up named after title, of the window's
    // settings with image alone in its row, linked to the game (SetGameSetup).
    void setupAsked(const std::string &image, const QString &title);
    // The user added or removed a folder, and it is stored.
    void foldersChanged(const std::vector<std::string> &folders);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Build();
    void ShowFolders();
    void ShowStatus();
    void AddFolder();
    void RemoveFolder();
    void Play(const QModelIndex &index);
    void PlayCurrent();
    void ShowMenu(const QModelIndex &index, const QPoint &global);
    QByteArray PathOf(const QModelIndex &index) const;

    GameLibrary *library_;
    FolderPicker pickFolder_;
    std::vector<std::string> setupNames_;
    std::string pendingState_;
    bool built_ = false;
    QTimer statusDue_;

    QLineEdit *filter_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *stop_ = nullptr;
    GameTableView *table_ = nullptr;
    QListView *folders_ = nullptr;
    QStandardItemModel *folderItems_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *remove_ = nullptr;
};
