// The game library: its state on the window's thread, its files on StoreThread,
// its scans on ScanThreads.
#include "games/GameLibrary.h"

#include "games/GameFilterModel.h"
#include "games/GameListModel.h"
#include "games/GameScanner.h"
#include "games/GameThreads.h"
#include "settings/GameFolders.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>

namespace {

// What Open reads, and the rows made of it.
struct Opening {
    // Filled on StoreThread and handed whole to the window's thread's answer, which moves out of
    // it. An empty problem means there is nothing to show for that part.
    QString foldersProblem;
    std::vector<QByteArray> folders;
    FolderMap contents;
    QString playProblem;
    PlayRecords plays;
    std::vector<GameRow> rows;
};

// The answer of a played-time write: the error, empty when it worked, and the record as it stands
// after the change, which PlayStored puts in the list.
struct PlayChange {
    QString error;
    PlayRecord record;
};

// The folders as std::string, in the same order, as WriteGameFolders takes them.
std::vector<std::string> Strings(const std::vector<QByteArray> &folders)
{
    std::vector<std::string> strings;
    for (const QByteArray &folder : folders)
        strings.push_back(folder.toStdString());
    return strings;
}

// Compares the bytes exactly, so the same folder spelt another way (with a trailing slash, say)
// counts as another folder.
bool Contains(const std::vector<QByteArray> &folders, const QByteArray &folder)
{
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

// Shown when databaseFile is empty, where GamePlayed and SetGameSetup have nowhere to write.
QString NoPlace()
{
    return QStringLiteral("Unable to keep the played time: there is no home folder to keep it in");
}

} // namespace

GameLibrary::GameLibrary(GamePlaces places, ScanWork work, QObject *parent)
    : QObject(parent), places_(std::move(places)), model_(new GameListModel(this)),
      filter_(new GameFilterModel(model_, this)), scanner_(new GameScanner(std::move(work), this))
{
    connect(scanner_, &GameScanner::filesFound, this, &GameLibrary::FilesFound);
    connect(scanner_, &GameScanner::folderScanned, this, &GameLibrary::FolderScanned);
    connect(scanner_, &GameScanner::progressed, this, &GameLibrary::scanChanged);
    // The cache is written once, at the end of a whole scan, rather than after each folder.
    // SaveCache does nothing if no folder changed.
    connect(scanner_, &GameScanner::finished, this, [this] {
        SaveCache();
        emit scanChanged();
    });
}

void GameLibrary::SetPlaces(GamePlaces places)
{
    // Once Open has begun, the worker reads from the copy of places_ it took, while later writes
    // use places_. A change would send reads and writes to different files, so it is ignored.
    if (!open_ && !opening_)
        places_ = std::move(places);
}

void GameLibrary::Open()
{
    // Ignored while an opening is under way or after one, so the files are read once.
    if (open_ || opening_)
        return;
    opening_ = true;
    // The rows are made and put in order away from the window's thread too, while
    // the page builds itself; the window's thread only shows them.
    RunAway(
        StoreThread(), this,
        [places = places_, order = model_->Order()] {
            auto opening = std::make_shared<Opening>();
            std::vector<std::string> folders;
            // The problem is kept and emitted on the window's thread after opened, not from this
            // thread.
            opening->foldersProblem = QString::fromStdString(ReadGameFolders(places.settingsFile.path, folders));
            for (const std::string &folder : folders)
                opening->folders.push_back(QByteArray::fromStdString(folder));
            // A cache that cannot be read is made again by the scan.
            FolderMap cached;
            // Without a cache file the list starts empty, and the scan fills it.
            if (!places.cacheFile.isEmpty())
                ReadGameCache(places.cacheFile, cached);
            // Only folders the settings still name are taken from the cache, so a folder named
            // there but removed since is not listed.
            for (const QByteArray &folder : opening->folders)
                if (const auto it = cached.find(folder); it != cached.end())
                    opening->contents.insert(std::move(*it));
            std::vector<PlayRecord> plays;
            if (!places.databaseFile.isEmpty())
                opening->playProblem = PlayedTime(places.databaseFile).ReadAll(plays);
            for (PlayRecord &play : plays)
                opening->plays.insert(play.path, std::move(play));
            opening->rows = BuildRows(opening->folders, opening->contents, opening->plays);
            // The sort is done here, away from the window's thread, in the order the list had when
            // Open was called.
            SortRows(opening->rows, order);
            return opening;
        },
        [this](const std::shared_ptr<Opening> &opening) {
            opening_ = false;
            open_ = true;
            // What was read is both shown and stored, so a later write that fails goes back to
            // these folders.
            folders_ = storedFolders_ = opening->folders;
            contents_ = std::move(opening->contents);
            plays_ = std::move(opening->plays);
            model_->SetRows(std::move(opening->rows));
            emit opened();
            emit foldersChanged();
            // Emitted after opened and foldersChanged, so the list is already there when the error
            // box shows.
            for (const QString &problem : {opening->foldersProblem, opening->playProblem})
                if (!problem.isEmpty())
                    emit failed(problem);
            // Once the list has shown.
            QTimer::singleShot(0, this, &GameLibrary::Rescan);
        });
}

void GameLibrary::AddFolder(const QByteArray &folder)
{
    if (!open_ || Contains(folders_, folder))
        return;
    if (const std::string fault = GameFolderFault(folder.toStdString()); !fault.empty()) {
        emit failed(QString::fromStdString(fault));
        return;
    }
    // The folder is shown and scanned before the write ends. If the write fails, StoreFolders
    // takes it out again.
    folders_.push_back(folder);
    emit foldersChanged();
    StoreFolders();
    scanner_->Scan({folder}, contents_);
    emit scanChanged();
}

void GameLibrary::RemoveFolder(const QByteArray &folder)
{
    const auto it = std::find(folders_.begin(), folders_.end(), folder);
    if (!open_ || it == folders_.end())
        return;
    folders_.erase(it);
    // A result that still comes for it is dropped by FolderScanned and FilesFound, since it is no
    // longer in folders_.
    scanner_->Drop(folder);
    contents_.erase(folder);
    problems_.erase(folder);
    // Marked stale so that SaveCache, called below rather than at a scan's end, writes the cache
    // without this folder.
    cacheStale_ = true;
    Relist();
    emit foldersChanged();
    emit scanChanged();
    StoreFolders();
    SaveCache();
}

// Writes the folders as shown; where that fails, the list goes back to what the
// file holds, and folders that come back are scanned again.
void GameLibrary::StoreFolders()
{
    RunAway(
        StoreThread(), this,
        [file = places_.settingsFile, folders = folders_] {
            // The folders written are returned with the error, so the answer can tell whether the
            // user changed them again in the meantime.
            return std::make_pair(QString::fromStdString(WriteGameFolders(file, Strings(folders))), folders);
        },
        [this](const std::pair<QString, std::vector<QByteArray>> &written) {
            // foldersStored is emitted only if nothing changed since this write; otherwise a later
            // write is still on its way.
            if (written.first.isEmpty()) {
                storedFolders_ = written.second;
                if (written.second == folders_)
                    emit foldersStored();
                return;
            }
            // On failure, and only if nothing changed since (otherwise a later write's answer
            // decides), the list goes back to the stored one. For example: stored {A}, B added,
            // write fails. B is dropped, folders_ becomes {A}, and every folder is scanned again,
            // including one that was removed and now comes back.
            if (written.second == folders_) {
                for (const QByteArray &folder : folders_)
                    if (!Contains(storedFolders_, folder)) {
                        scanner_->Drop(folder);
                        contents_.erase(folder);
                        problems_.erase(folder);
                    }
                folders_ = storedFolders_;
                Relist();
                emit foldersChanged();
                scanner_->Scan(folders_, contents_);
                emit scanChanged();
            }
            // The error is reported whether or not the list went back.
            emit failed(written.first);
        });
}

void GameLibrary::Rescan()
{
    if (!open_)
        return;
    scanner_->Scan(folders_, contents_);
    emit scanChanged();
}

void GameLibrary::StopScan()
{
    scanner_->Stop();
}

void GameLibrary::FilesFound(const std::vector<GameFile> &files)
{
    // Empty: catalogue names come only with a folder's full contents in FolderScanned, whose
    // Relist then replaces these rows.
    const GameCatalogue none;
    std::vector<GameRow> rows;
    rows.reserve(files.size());
    // A file under no folder still named, such as one found after its folder was removed, is left
    // out.
    for (const GameFile &file : files)
        if (std::any_of(folders_.begin(), folders_.end(),
                        [&file](const QByteArray &folder) { return IsBelow(file.path, folder); }))
            rows.push_back(RowOf(file, none, plays_, false));
    model_->AddRows(std::move(rows));
}

void GameLibrary::FolderScanned(const QByteArray &folder, const FolderContents &contents)
{
    // A result for a folder no longer named is dropped.
    if (!Contains(folders_, folder))
        return;
    switch (contents.state) {
    // Only the problem is noted. The list and the cache keep what they had, so no Relist follows
    // and the cache is not marked stale.
    case FolderContents::State::NoAnswer:
        problems_[folder] = contents.problem;
        return;
    case FolderContents::State::Unreadable: {
        problems_[folder] = contents.problem;
        // What it held before stays listed, missing, until it can be read again.
        FolderContents &kept = contents_[folder];
        kept.state = contents.state;
        kept.problem = contents.problem;
        break;
    }
    case FolderContents::State::Read:
        problems_.erase(folder);
        // Replaces what was known whole, so files gone from the folder leave the list at Relist.
        contents_[folder] = contents;
        break;
    }
    cacheStale_ = true;
    Relist();
}

void GameLibrary::Relist()
{
    // The whole list is built again. SetRows then tells views only of the rows that went, changed
    // or came.
    model_->SetRows(BuildRows(folders_, contents_, plays_));
}

void GameLibrary::SaveCache()
{
    if (!cacheStale_ || places_.cacheFile.isEmpty())
        return;
    // Cleared before the write, so a change during the write marks the cache stale again. A write
    // that fails is only logged.
    cacheStale_ = false;
    // Only folders still named, copied so the worker holds its own map.
    FolderMap named;
    for (const QByteArray &folder : folders_)
        if (const auto it = contents_.find(folder); it != contents_.end())
            named.insert(*it);
    RunAway(
        StoreThread(), this,
        [file = places_.cacheFile, named = std::move(named)] { return WriteGameCache(file, named); },
        [file = places_.cacheFile](const QString &error) {
            // The cache only saves time: without it the next scan lists the games.
            if (!error.isEmpty())
                qWarning("Unable to write the games' cache %s: %s", qPrintable(file), qPrintable(error));
        });
}

void GameLibrary::GamePlayed(const QByteArray &path, std::chrono::system_clock::time_point start,
                             std::chrono::milliseconds duration)
{
    if (places_.databaseFile.isEmpty()) {
        emit failed(NoPlace());
        return;
    }
    // The start as milliseconds since the epoch, the form AddSession takes.
    const qint64 startMs = std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch()).count();
    // The write runs on StoreThread. Its record or error comes back through PlayStored.
    RunAway(
        StoreThread(), this,
        [file = places_.databaseFile, path, startMs, ms = qint64(duration.count())] {
            PlayChange change;
            change.error = PlayedTime(file).AddSession(path, startMs, ms, change.record);
            return change;
        },
        [this](const PlayChange &change) { PlayStored(change.error, change.record); });
}

void GameLibrary::SetGameSetup(const QByteArray &path, const QByteArray &setup)
{
    if (places_.databaseFile.isEmpty()) {
        emit failed(NoPlace());
        return;
    }
    RunAway(
        StoreThread(), this,
        [file = places_.databaseFile, path, setup] {
            PlayChange change;
            change.error = PlayedTime(file).SetSetup(path, setup, change.record);
            return change;
        },
        [this](const PlayChange &change) { PlayStored(change.error, change.record); });
}

void GameLibrary::PlayStored(const QString &error, const PlayRecord &record)
{
    if (!error.isEmpty()) {
        emit failed(error);
        return;
    }
    // Before Open, the record is read with the rest.
    if (!open_)
        return;
    // Stored in plays_ first, so that the Relist below shows the new record.
    plays_.insert(record.path, record);
    // A listed game's row changes in place. Otherwise the whole list is built again with the new
    // record.
    if (model_->RowOf(record.path) >= 0)
        model_->SetPlay(record);
    else
        Relist();
}
