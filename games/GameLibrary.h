// The game library: the games of the user's folders with their played time, as a
// model for a view, kept up to date by scans beside the window's thread. It reads
// and writes nothing until Open; every file it touches is touched away from the
// window's thread, and it answers there.
#pragma once

#include "games/GameCache.h"
#include "games/GamePlaces.h"
#include "games/GameRows.h"
#include "games/ScanWork.h"

#include <QObject>

#include <chrono>
#include <map>
#include <string>
#include <vector>

class GameFilterModel;
class GameListModel;
class GameScanner;

class GameLibrary : public QObject {
    Q_OBJECT

public:
    GameLibrary(GamePlaces places, ScanWork work, QObject *parent = nullptr);

    // Where it keeps what it knows, until Open: the Default file is known only
    // once the window knows its set-ups.
    void SetPlaces(GamePlaces places);

    GameListModel *Model() const { return model_; }
    GameFilterModel *Filter() const { return filter_; }
    const GameScanner &Scanner() const { return *scanner_; }

    // Reads the folders, the cache and the played time, lists the games the cache
    // knows (opened follows), then scans the folders.
    void Open();
    bool IsOpen() const { return open_; }

    const std::vector<QByteArray> &Folders() const { return folders_; }
    // Names one more folder, and scans it; a folder named already is left as it is.
    void AddFolder(const QByteArray &folder);
    // No longer names folder: its games leave the list, their played time stays.
    void RemoveFolder(const QByteArray &folder);

    // Scans every folder again; StopScan stops it.
    void Rescan();
    void StopScan();
    // Why a folder could not be scanned, by folder; those that could have none.
    const std::map<QByteArray, QString> &Problems() const { return problems_; }

    // An emulator started for the game at path, at start, has ended after
    // duration: its played time grows by that session.
    void GamePlayed(const QByteArray &path, std::chrono::system_clock::time_point start,
                    std::chrono::milliseconds duration);
    // The game's own set-up is now setup ("" for none).
    void SetGameSetup(const QByteArray &path, const QByteArray &setup);

signals:
    // The games the cache knew are listed.
    void opened();
    void foldersChanged();
    // The folders as the user last changed them are in the settings file.
    void foldersStored();
    // A scan has begun, found more, finished a folder or ended.
    void scanChanged();
    // What went wrong, in a sentence for the error box.
    void failed(const QString &message);

private:
    void StoreFolders();
    void FilesFound(const std::vector<GameFile> &files);
    void FolderScanned(const QByteArray &folder, const FolderContents &contents);
    void Relist();
    void SaveCache();
    void PlayStored(const QString &error, const PlayRecord &record);

    GamePlaces places_;
    GameListModel *model_;
    GameFilterModel *filter_;
    GameScanner *scanner_;
    bool open_ = false;
    bool opening_ = false;
    // The folders as shown, and as the settings file holds them: a write that
    // fails brings the list back to what is stored.
    std::vector<QByteArray> folders_;
    std::vector<QByteArray> storedFolders_;
    FolderMap contents_;
    PlayRecords plays_;
    std::map<QByteArray, QString> problems_;
    bool cacheStale_ = false;
};
