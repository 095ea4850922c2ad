// The cache as one QDataStream, written beside the old one and renamed over it.
#include "games/GameCache.h"

#include "settings/UserFolders.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace {

constexpr quint32 Magic = 0x56584743; // "VXGC"
// Raised whenever what is written changes; an older cache is then read as none.
constexpr quint32 Version = 1;

QDataStream &operator<<(QDataStream &out, const GameName &name)
{
    return out << qint8(name.convention) << name.title << name.year << name.maker << name.region << name.flags;
}

QDataStream &operator>>(QDataStream &in, GameName &name)
{
    qint8 convention = 0;
    in >> convention >> name.title >> name.year >> name.maker >> name.region >> name.flags;
    if (convention < 0 || convention > qint8(GameName::Convention::Tosec))
        in.setStatus(QDataStream::ReadCorruptData);
    name.convention = GameName::Convention(convention);
    return in;
}

QDataStream &operator<<(QDataStream &out, const GameFile &file)
{
    return out << file.path << file.size << file.modified << file.hasCrc << file.crc << qint8(file.kind)
               << file.name;
}

QDataStream &operator>>(QDataStream &in, GameFile &file)
{
    qint8 kind = 0;
    in >> file.path >> file.size >> file.modified >> file.hasCrc >> file.crc >> kind >> file.name;
    if (kind <= qint8(ImageKind::None) || kind > qint8(ImageKind::Cassette))
        in.setStatus(QDataStream::ReadCorruptData);
    file.kind = ImageKind(kind);
    return in;
}

QDataStream &operator<<(QDataStream &out, const CatalogueEntry &entry)
{
    return out << entry.crc << entry.size << entry.name;
}

QDataStream &operator>>(QDataStream &in, CatalogueEntry &entry)
{
    return in >> entry.crc >> entry.size >> entry.name;
}

template <typename T>
void WriteList(QDataStream &out, const std::vector<T> &list)
{
    out << quint32(list.size());
    for (const T &item : list)
        out << item;
}

template <typename T>
bool ReadList(QDataStream &in, std::vector<T> &list)
{
    quint32 count = 0;
    in >> count;
    // A damaged count must not reserve the memory it names.
    list.reserve(std::min<quint32>(count, 1 << 16));
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        T item;
        in >> item;
        list.push_back(std::move(item));
    }
    return in.status() == QDataStream::Ok;
}

} // namespace

QString ReadGameCache(const QString &file, FolderMap &folders)
{
    folders.clear();
    QFile cache(file);
    if (!cache.open(QIODevice::ReadOnly))
        return cache.errorString();
    QDataStream in(&cache);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version;
    if (magic != Magic || version != Version)
        return QStringLiteral("not a cache of this version");
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray folder;
        qint8 state = 0;
        FolderContents contents;
        in >> folder >> state >> contents.problem;
        if (state < 0 || state > qint8(FolderContents::State::NoAnswer))
            in.setStatus(QDataStream::ReadCorruptData);
        contents.state = FolderContents::State(state);
        if (!ReadList(in, contents.files) || !ReadList(in, contents.catalogue))
            break;
        folders[folder] = std::move(contents);
    }
    if (in.status() != QDataStream::Ok) {
        folders.clear();
        return QStringLiteral("damaged");
    }
    return {};
}

QString WriteGameCache(const QString &file, const FolderMap &folders)
{
    if (const int error = MakeFolders(QFile::encodeName(QFileInfo(file).path()).toStdString()))
        return QString::fromLocal8Bit(std::strerror(error));
    QSaveFile cache(file);
    if (!cache.open(QIODevice::WriteOnly))
        return cache.errorString();
    QDataStream out(&cache);
    out.setVersion(QDataStream::Qt_6_4);
    out << Magic << Version << quint32(folders.size());
    for (const auto &[folder, contents] : folders) {
        out << folder << qint8(contents.state) << contents.problem;
        WriteList(out, contents.files);
        WriteList(out, contents.catalogue);
    }
    if (!cache.commit())
        return cache.errorString();
    return {};
}
