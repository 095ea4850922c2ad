// Scans of the game folders beside the window's thread: each named folder on its
// own, so that a folder on a hung mount holds up only itself, with a running
// count of the images found and a way to stop.
#pragma once

#include "games/FolderScan.h"
#include "games/ScanWork.h"

#include <QObject>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

class GameScanner : public QObject {
    Q_OBJECT

public:
    GameScanner(ScanWork work, QObject *parent = nullptr);
    ~GameScanner() override;

    // Scans each folder, besides those under way; known: what a folder held at its
    // last scan, whose checksums stand where a file is as it was. With no folder
    // to scan and none under way, finished follows at once.
    void Scan(const std::vector<QByteArray> &folders, const std::map<QByteArray, FolderContents> &known);
    // Stops every scan under way: folders not done keep what they held before.
    // A walk stuck on a hung mount is left to end by itself, unheard.
    void Stop();
    // Stops the scan of one folder, which is no longer named.
    void Drop(const QByteArray &folder);

    bool Running() const { return !jobs_.empty(); }
    // Images found since the scans under way began.
    int Found() const;
    // The folders whose scans are under way.
    std::vector<QByteArray> Scanning() const;

signals:
    // Images as they are found, before their folder is done.
    void filesFound(const std::vector<GameFile> &files);
    // A folder is done: everything it holds.
    void folderScanned(const QByteArray &folder, const FolderContents &contents);
    // The count has grown, or a folder is done.
    void progressed();
    // No scan is under way any more; stopped: by Stop.
    void finished(bool stopped);

private:
    struct Job;
    void Start(const QByteArray &folder, const FolderContents &known);
    void Gather();

    ScanWork work_;
    std::map<QByteArray, std::shared_ptr<Job>> jobs_;
    // Images found by this run's folders that are done.
    int foundBefore_ = 0;
    QTimer gather_;
};
