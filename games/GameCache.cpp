// The cache as one block of bytes, read and written whole: ten thousand games
// read in a few milliseconds, where a stream read field by field takes tens.
// It is written beside the old one and renamed over it.
#include "games/GameCache.h"

#include "settings/UserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace {

constexpr quint32 Magic = 0x56584743; // "VXGC"
// Raised whenever what is written changes; an older cache is then read as none.
// Numbers and UTF-16 are in this machine's byte order: the cache is its own.
constexpr quint32 Version = 4;

class Writer {
public:
    QByteArray bytes;

    template <typename T>
    void Number(T value)
    {
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    void Bytes(const QByteArray &value)
    {
        Number(quint32(value.size()));
        bytes.append(value);
    }
    void Text(const QString &value)
    {
        Number(quint32(value.size()));
        bytes.append(reinterpret_cast<const char *>(value.utf16()), value.size() * qsizetype(sizeof(char16_t)));
    }
    void Name(const GameName &name)
    {
        Number(qint8(name.convention));
        for (const QString *text : {&name.title, &name.year, &name.maker, &name.region, &name.flags})
            Text(*text);
    }
};

// Reads what Writer wrote; anything cut short or out of range leaves it not ok.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : at_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}

    bool ok = true;

    template <typename T>
    T Number()
    {
        T value{};
        if (Take(sizeof value))
            std::memcpy(&value, at_ - sizeof value, sizeof value);
        return value;
    }
    QByteArray Bytes()
    {
        const quint32 size = Number<quint32>();
        return Take(size) ? QByteArray(at_ - size, qsizetype(size)) : QByteArray();
    }
    QString Text()
    {
        const quint32 size = Number<quint32>();
        if (size == 0 || !Take(std::size_t(size) * sizeof(char16_t)))
            return {};
        QString text(qsizetype(size), Qt::Uninitialized);
        std::memcpy(text.data(), at_ - std::size_t(size) * sizeof(char16_t), std::size_t(size) * sizeof(char16_t));
        return text;
    }
    GameName Name()
    {
        GameName name;
        const qint8 convention = Number<qint8>();
        ok = ok && convention >= 0 && convention <= qint8(GameName::Convention::Tosec);
        name.convention = GameName::Convention(convention);
        for (QString *text : {&name.title, &name.year, &name.maker, &name.region, &name.flags})
            *text = Text();
        return name;
    }
    // A count of items each at least minimum bytes long, not more than are left.
    quint32 Count(std::size_t minimum)
    {
        const quint32 count = Number<quint32>();
        ok = ok && std::size_t(end_ - at_) / minimum >= count;
        return ok ? count : 0;
    }

private:
    bool Take(std::size_t size)
    {
        ok = ok && std::size_t(end_ - at_) >= size;
        if (ok)
            at_ += size;
        return ok;
    }

    const char *at_;
    const char *end_;
};

void WriteFile(Writer &out, const GameFile &file)
{
    out.Bytes(file.path);
    out.Number(file.size);
    out.Number(file.modified);
    out.Number(qint8(file.hasCrc));
    out.Number(file.crc);
    out.Number(qint8(file.kind));
    out.Name(file.name);
    out.Text(file.titleKey);
}

GameFile ReadFile(Reader &in)
{
    GameFile file;
    file.path = in.Bytes();
    file.size = in.Number<qint64>();
    file.modified = in.Number<qint64>();
    file.hasCrc = in.Number<qint8>() != 0;
    file.crc = in.Number<quint32>();
    const qint8 kind = in.Number<qint8>();
    in.ok = in.ok && kind > qint8(ImageKind::None) && kind <= qint8(ImageKind::Cassette);
    file.kind = ImageKind(kind);
    file.name = in.Name();
    file.titleKey = in.Text();
    return file;
}

} // namespace

QString ReadGameCache(const QString &file, FolderMap &folders)
{
    folders.clear();
    QFile cache(file);
    if (!cache.open(QIODevice::ReadOnly))
        return cache.errorString();
    // Mapped rather than read: megabytes that are only looked through once take
    // no memory of the program's own, and are given back as the file closes.
    QByteArray read;
    const uchar *mapped = cache.size() > 0 ? cache.map(0, cache.size()) : nullptr;
    if (!mapped)
        read = cache.readAll();
    Reader in(mapped ? QByteArrayView(mapped, cache.size()) : QByteArrayView(read));
    if (in.Number<quint32>() != Magic || in.Number<quint32>() != Version)
        return QStringLiteral("not a cache of this version");
    const quint32 count = in.Count(8);
    for (quint32 i = 0; i < count && in.ok; ++i) {
        const QByteArray folder = in.Bytes();
        FolderContents contents;
        const qint8 state = in.Number<qint8>();
        in.ok = in.ok && state >= 0 && state <= qint8(FolderContents::State::NoAnswer);
        contents.state = static_cast<FolderContents::State>(state);
        contents.problem = in.Text();
        const quint32 files = in.Count(40);
        contents.files.reserve(files);
        for (quint32 f = 0; f < files && in.ok; ++f)
            contents.files.push_back(ReadFile(in));
        const quint32 entries = in.Count(16);
        contents.catalogue.reserve(entries);
        for (quint32 e = 0; e < entries && in.ok; ++e) {
            CatalogueEntry entry;
            entry.crc = in.Number<quint32>();
            entry.size = in.Number<qint64>();
            entry.name = in.Name();
            entry.titleKey = in.Text();
            contents.catalogue.push_back(std::move(entry));
        }
        folders[folder] = std::move(contents);
    }
    if (!in.ok) {
        folders.clear();
        return QStringLiteral("damaged");
    }
    return {};
}

QString WriteGameCache(const QString &file, const FolderMap &folders)
{
    if (const int error = MakeFolders(QFile::encodeName(QFileInfo(file).path()).toStdString()))
        return QString::fromLocal8Bit(std::strerror(error));
    Writer out;
    out.Number(Magic);
    out.Number(Version);
    out.Number(quint32(folders.size()));
    for (const auto &[folder, contents] : folders) {
        out.Bytes(folder);
        out.Number(qint8(contents.state));
        out.Text(contents.problem);
        out.Number(quint32(contents.files.size()));
        for (const GameFile &game : contents.files)
            WriteFile(out, game);
        out.Number(quint32(contents.catalogue.size()));
        for (const CatalogueEntry &entry : contents.catalogue) {
            out.Number(entry.crc);
            out.Number(entry.size);
            out.Name(entry.name);
            out.Text(entry.titleKey);
        }
    }
    QSaveFile cache(file);
    if (!cache.open(QIODevice::WriteOnly) || cache.write(out.bytes) != out.bytes.size() || !cache.commit())
        return cache.errorString();
    return {};
}
