// Scanning a game folder: the walk, the catalogues, then the checksums.
#include "games/FolderScan.h"

#include "games/DatCatalogue.h"

#include <QHash>

void ScanProgress::Add(GameFile &&file)
{
    found.fetch_add(1, std::memory_order_relaxed);
    const std::lock_guard<std::mutex> lock(mutex_);
    found_.push_back(std::move(file));
}

std::vector<GameFile> ScanProgress::TakeFound()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(found_, {});
}

std::optional<FolderContents> ScanFolder(const ScanWork &work, const QByteArray &folder,
                                         const FolderContents &known, ScanProgress &progress)
{
    FolderContents contents;
    std::vector<QByteArray> catalogues;
    const QString problem = work.walk(folder, progress.stop, [&](FoundFile &&found) {
        const std::string_view name(found.path.constData(), std::size_t(found.path.size()));
        if (KindOfImage(name) == ImageKind::None) {
            catalogues.push_back(std::move(found.path));
            return;
        }
        GameFile file = GameFileAt(found.path, found.size, found.modified);
        contents.files.push_back(file);
        progress.Add(std::move(file));
    });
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

    QHash<QByteArray, const GameFile *> before;
    for (const GameFile &file : known.files)
        if (file.hasCrc)
            before.insert(file.path, &file);
    for (GameFile &file : contents.files) {
        if (progress.stop)
            return std::nullopt;
        const GameFile *old = before.value(file.path);
        if (old && old->size == file.size && old->modified == file.modified) {
            file.hasCrc = true;
            file.crc = old->crc;
        } else if (const std::optional<quint32> crc = work.checksum(file.path, progress.stop)) {
            file.hasCrc = true;
            file.crc = *crc;
        }
    }
    if (progress.stop)
        return std::nullopt;
    return contents;
}
