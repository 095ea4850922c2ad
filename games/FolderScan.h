// Scanning one named game folder, away from the window's thread.
#pragma once

#include "games/GameFile.h"
#include "games/ScanWork.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

// What a scan under way has found, shared between the scan and whoever watches
// it from another thread.
class ScanProgress {
public:
    std::atomic<bool> stop{false};
    // Images found so far.
    std::atomic<int> found{0};

    // More images found.
    void Add(std::vector<GameFile> files);
    // The images found since the last call, in the batches they came in.
    std::vector<std::vector<GameFile>> TakeFound();

private:
    std::mutex mutex_;
    std::vector<std::vector<GameFile>> found_;
};

// The images below folder with what their names tell, the catalogues among them,
// and each image's CRC-32, taken over from known where its size and time are as
// they were. The images go to progress in batches as they are found, before
// their checksums are taken. Nothing when progress.stop was set meanwhile.
std::optional<FolderContents> ScanFolder(const ScanWork &work, const QByteArray &folder,
                                         const FolderContents &known, ScanProgress &progress);
