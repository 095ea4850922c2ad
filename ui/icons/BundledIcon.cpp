// The program's own icons, the same on every desktop.
#include "BundledIcon.h"

#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QString>

// Outside any namespace, as Q_INIT_RESOURCE names a function of the global one.
static void RegisterIcons()
{
    // The resource lives in a static library; naming its registration here is
    // what keeps the linker from dropping it from the program.
    Q_INIT_RESOURCE(icons);
}

namespace {

QPixmap ReadPng(const QString &path)
{
    // PNG is built into Qt. A reader told the format takes it at its word; one
    // left to detect it first loads every image plugin there is to ask them.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon BundledIcon(const char *name)
{
    static const bool registered = (RegisterIcons(), true);
    Q_UNUSED(registered);

    // Read once: the window shows the same icon on many buttons.
    static QHash<QByteArray, QIcon> read;
    QIcon &icon = read[QByteArray(name)];
    if (!icon.isNull())
        return icon;
    // Each size added as it is: QIcon::addFile would add the @2x file by itself
    // only where a screen of a higher pixel ratio is known already.
    const QString path = QStringLiteral(":/icons/") + QLatin1String(name);
    for (const char *size : {".png", "@1.25x.png", "@2x.png"})
        icon.addPixmap(ReadPng(path + QLatin1String(size)));
    return icon;
}
