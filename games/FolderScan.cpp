// Scanning a game folder: the walk, the catalogues, then the checksums.
#include "games/FolderScan.h"

#include "games/DatCatalogue.h"

#include <QHash>

void ScanProgress::Add(std::vector<GameFile> files)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    found_.push_back(std::move(files));
}

std::vector<std::vector<GameFile>> ScanProgress::TakeFound()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(found_, {});
}

std::optional<FolderContents> ScanFolder(const ScanWork &work, const QByteArray &folder,
                                         const FolderContents &known, ScanProgress &progress)
{
    // What the last scan found: a file that is as it was keeps its name and
    // checksum, and a scan again reads no name twice.
    QHash<QByteArray, const GameFile *> before;
    before.reserve(qsizetype(known.files.size()));
    for (const GameFile &file : known.files)
        before.insert(file.path, &file);
    const auto unchanged = [&before](const FoundFile &found) -> const GameFile * {
        const GameFile *old = before.value(found.path);
        return old && old->size == found.size && old->modified == found.modified ? old : nullptr;
    };

    FolderContents contents;
    std::vector<QByteArray> catalogues;
    // Images are gathered in batches, each shown to progress as it fills, so that
    // a long walk shows as it goes without a lock for each file, and no list of
    // thousands is moved as it grows.
    constexpr std::size_t Batch = 1024;
    std::vector<std::vector<GameFile>> batches(1);
    batches.back().reserve(Batch);
    const auto show = [&] {
        progress.Add(batches.back());
        batches.emplace_back().reserve(Batch);
    };
    const QString problem = work.walk(folder, progress.stop, [&](FoundFile &&found) {
        const std::string_view name(found.path.constData(), std::size_t(found.path.size()));
        if (KindOfImage(name) == ImageKind::None) {
            catalogues.push_back(std::move(found.path));
            return;
        }
        if (const GameFile *old = unchanged(found))
            batches.back().push_back(*old);
        else
            batches.back().push_back(GameFileAt(found.path, found.size, found.modified));
        progress.found.fetch_add(1, std::memory_order_relaxed);
        if (batches.back().size() == Batch)
            show();
    });
    if (!batches.back().empty())
        show();
    std::size_t total = 0;
    for (const std::vector<GameFile> &batch : batches)
        total += batch.size();
    contents.files.reserve(total);
    for (std::vector<GameFile> &batch : batches)
        contents.files.insert(contents.files.end(), std::make_move_iterator(batch.begin()),
                              std::make_move_iterator(batch.end()));
    if (progress.stop)
        return std::nullopt;
    if (!problem.isEmpty()) {
        contents.state = FolderContents::State::Unreadable;
        contents.problem = problem;
        return contents;
    }

    for (const QByteArray &path : catalogues)
        if (const std::optional<QByteArray> bytes = work.read(path))
            ReadDatCatalogue(*bytes, contents.catalogue);

    for (GameFile &file : contents.files) {
        if (progress.stop)
            return std::nullopt;
        if (file.hasCrc)
            continue;
        if (const std::optional<quint32> crc = work.checksum(file.path, progress.stop)) {
            file.hasCrc = true;
            file.crc = *crc;
        }
    }
    if (progress.stop)
        return std::nullopt;
    return contents;
}
