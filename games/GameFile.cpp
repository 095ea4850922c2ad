// Game images by their file names.
#include "games/GameFile.h"

#include <QFile>

namespace {

// Case-folded: ASCII by hand, which is most names and many times quicker than
// the Unicode tables; anything else by them. A text with nothing to fold is
// shared, not copied.
QString Folded(const QString &text)
{
    const char16_t *at = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    qsizetype first = 0;
    while (first < size && at[first] < 0x80 && !(at[first] >= u'A' && at[first] <= u'Z'))
        ++first;
    if (first == size)
        return text;
    for (qsizetype i = first; i < size; ++i)
        if (at[i] >= 0x80)
            return text.toCaseFolded();
    QString folded = text;
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype i = first; i < size; ++i)
        if (out[i] >= u'A' && out[i] <= u'Z')
            out[i] = char16_t(out[i] + (u'a' - u'A'));
    return folded;
}

} // namespace

QString ShownFileName(const QByteArray &path)
{
    // As QFile::decodeName would, without a copy of the name's bytes first.
    return QString::fromLocal8Bit(QByteArrayView(path).sliced(path.lastIndexOf('/') + 1));
}

GameFile GameFileAt(const QByteArray &path, qint64 size, qint64 modified)
{
    GameFile file;
    file.path = path;
    file.size = size;
    file.modified = modified;
    file.kind = KindOfImage(std::string_view(path.constData(), std::size_t(path.size())));
    const QString fileName = ShownFileName(path);
    const int dot = fileName.lastIndexOf(u'.');
    file.name = ParseGameName(dot > 0 ? QStringView(fileName).left(dot) : QStringView(fileName));
    file.titleKey = TitleKey(file.name);
    return file;
}

QString TitleKey(const GameName &name)
{
    return Folded(name.flags.isEmpty() ? name.title : name.title + u' ' + name.flags);
}

