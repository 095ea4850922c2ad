// Game images by their file names.
#include "games/GameFile.h"

#include <QFile>

QString ShownFileName(const QByteArray &path)
{
    return QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
}

GameFile GameFileAt(const QByteArray &path, qint64 size, qint64 modified)
{
    GameFile file;
    file.path = path;
    file.size = size;
    file.modified = modified;
    file.kind = KindOfImage(std::string_view(path.constData(), std::size_t(path.size())));
    const QString name = ShownFileName(path);
    const int dot = name.lastIndexOf(u'.');
    file.name = ParseGameName(dot > 0 ? name.left(dot) : name);
    return file;
}
