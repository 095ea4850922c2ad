// Game folders scanned on ScanThreads, gathered on the window's thread now and then.
#include "games/GameScanner.h"

#include "games/GameThreads.h"

#include <chrono>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// How long a scan waits for an earlier walk of its folder that was stopped: one
// that stopped ends at its next file, one stuck on a hung mount does not end,
// and a walk more would only be stuck beside it.
constexpr auto EarlierWalkWait = 2s;

// Each folder's lock: one walk of a folder at a time.
std::shared_ptr<std::timed_mutex> FolderLock(const QByteArray &folder)
{
    static std::mutex guard;
    static std::map<QByteArray, std::shared_ptr<std::timed_mutex>> locks;
    const std::lock_guard<std::mutex> lock(guard);
    std::shared_ptr<std::timed_mutex> &folderLock = locks[folder];
    if (!folderLock)
        folderLock = std::make_shared<std::timed_mutex>();
    return folderLock;
}

} // namespace

struct GameScanner::Job {
    ScanProgress progress;
    std::mutex mutex;
    bool done = false;
    std::optional<FolderContents> contents;
};

GameScanner::GameScanner(ScanWork work, QObject *parent) : QObject(parent), work_(std::move(work))
{
    gather_.setInterval(100);
    connect(&gather_, &QTimer::timeout, this, &GameScanner::Gather);
}

GameScanner::~GameScanner()
{
    for (auto &[folder, job] : jobs_)
        job->progress.stop = true;
}

void GameScanner::Scan(const std::vector<QByteArray> &folders, const std::map<QByteArray, FolderContents> &known)
{
    static const FolderContents none;
    if (jobs_.empty())
        foundBefore_ = 0;
    for (const QByteArray &folder : folders)
        if (!jobs_.count(folder)) {
            const auto before = known.find(folder);
            Start(folder, before == known.end() ? none : before->second);
        }
    // A scan of nothing has ended as it begins.
    if (jobs_.empty()) {
        emit finished(false);
    } else if (!gather_.isActive()) {
        gather_.start();
        emit progressed();
    }
}

void GameScanner::Start(const QByteArray &folder, const FolderContents &known)
{
    auto job = std::make_shared<Job>();
    jobs_[folder] = job;
    QThreadPool &threads = ScanThreads();
    // A pool's threads do not grow of themselves for work that waits.
    threads.setMaxThreadCount(std::max(threads.maxThreadCount(), threads.activeThreadCount() + 4));
    threads.start([job, folder, known, work = work_] {
        const std::shared_ptr<std::timed_mutex> lock = FolderLock(folder);
        std::optional<FolderContents> contents;
        if (lock->try_lock_for(EarlierWalkWait)) {
            contents = ScanFolder(work, folder, known, job->progress);
            lock->unlock();
        } else {
            contents = FolderContents{FolderContents::State::NoAnswer,
                                      QStringLiteral("it has not answered an earlier scan"), {}, {}};
        }
        const std::lock_guard<std::mutex> guard(job->mutex);
        job->contents = std::move(contents);
        job->done = true;
    });
}

void GameScanner::Stop()
{
    if (jobs_.empty())
        return;
    for (auto &[folder, job] : jobs_)
        job->progress.stop = true;
    jobs_.clear();
    gather_.stop();
    emit finished(true);
}

void GameScanner::Drop(const QByteArray &folder)
{
    const auto job = jobs_.find(folder);
    if (job == jobs_.end())
        return;
    job->second->progress.stop = true;
    jobs_.erase(job);
    if (jobs_.empty()) {
        gather_.stop();
        emit finished(false);
    }
}

int GameScanner::Found() const
{
    int found = foundBefore_;
    for (const auto &[folder, job] : jobs_)
        found += job->progress.found.load(std::memory_order_relaxed);
    return found;
}

std::vector<QByteArray> GameScanner::Scanning() const
{
    std::vector<QByteArray> folders;
    for (const auto &[folder, job] : jobs_)
        folders.push_back(folder);
    return folders;
}

void GameScanner::Gather()
{
    std::vector<GameFile> found;
    std::vector<std::pair<QByteArray, FolderContents>> done;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        Job &job = *it->second;
        for (std::vector<GameFile> &batch : job.progress.TakeFound())
            found.insert(found.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
        const std::lock_guard<std::mutex> guard(job.mutex);
        if (!job.done) {
            ++it;
            continue;
        }
        foundBefore_ += job.progress.found.load(std::memory_order_relaxed);
        // A stopped scan gives nothing; the folder keeps what it held.
        if (job.contents)
            done.emplace_back(it->first, std::move(*job.contents));
        it = jobs_.erase(it);
    }
    // Each signal may start or stop scans: the jobs are settled first.
    const bool ended = jobs_.empty();
    if (ended)
        gather_.stop();
    if (!found.empty())
        emit filesFound(found);
    for (const auto &[folder, contents] : done)
        emit folderScanned(folder, contents);
    emit progressed();
    if (ended && jobs_.empty())
        emit finished(false);
}
