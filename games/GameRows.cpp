// Rows from the scans' contents, keyed by path.
#include "games/GameRows.h"

#include <QSet>

bool GameRow::operator==(const GameRow &other) const
{
    return path == other.path && kind == other.kind && name == other.name && fileName == other.fileName
           && missing == other.missing && play.lastPlayed == other.play.lastPlayed
           && play.playedMs == other.play.playedMs && play.setup == other.play.setup;
}

GameRow RowOf(const GameFile &file, const GameCatalogue &catalogue, const PlayRecords &plays, bool missing)
{
    GameRow row;
    row.path = file.path;
    row.kind = file.kind;
    const GameName *listed = file.hasCrc ? catalogue.Find(file.crc, file.size) : nullptr;
    row.name = listed ? *listed : file.name;
    row.fileName = ShownFileName(file.path);
    row.missing = missing;
    row.play = plays.value(file.path, PlayRecord{file.path, 0, 0, {}});
    row.titleKey = (row.name.title + u' ' + row.name.flags).toCaseFolded();
    row.filterText = row.titleKey + u'\n' + row.fileName.toCaseFolded();
    return row;
}

bool IsBelow(const QByteArray &path, const QByteArray &folder)
{
    if (folder.endsWith('/'))
        return path.startsWith(folder);
    return path.size() > folder.size() && path.startsWith(folder) && path.at(folder.size()) == '/';
}

std::vector<GameRow> BuildRows(const std::vector<QByteArray> &folders, const FolderMap &contents,
                               const PlayRecords &plays)
{
    GameCatalogue catalogue;
    for (const QByteArray &folder : folders)
        if (const auto it = contents.find(folder); it != contents.end())
            catalogue.Add(it->second.catalogue);

    std::vector<GameRow> rows;
    QSet<QByteArray> listed;
    for (const QByteArray &folder : folders) {
        const auto it = contents.find(folder);
        if (it == contents.end())
            continue;
        const bool missing = it->second.state == FolderContents::State::Unreadable;
        for (const GameFile &file : it->second.files)
            if (!listed.contains(file.path)) {
                listed.insert(file.path);
                rows.push_back(RowOf(file, catalogue, plays, missing));
            }
    }
    for (const PlayRecord &play : plays) {
        if (listed.contains(play.path) || KindOfImage(play.path.toStdString()) == ImageKind::None)
            continue;
        for (const QByteArray &folder : folders)
            if (IsBelow(play.path, folder)) {
                listed.insert(play.path);
                rows.push_back(RowOf(GameFileAt(play.path, 0, 0), catalogue, plays, true));
                break;
            }
    }
    return rows;
}
