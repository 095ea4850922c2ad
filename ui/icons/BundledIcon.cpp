// The program's own icons, the same on every desktop.
#include "ui/icons/BundledIcon.h"

#include "ui/icons/PngResource.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <array>

// Outside any namespace, as Q_INIT_RESOURCE names a function of the global one.
static void RegisterIcons()
{
    // The resource lives in a static library; naming its registration here is
    // what keeps the linker from dropping it from the program.
    Q_INIT_RESOURCE(icons);
}

namespace {

struct Drawing {
    int side;
    const char *suffix;
};

// Smallest first.
constexpr std::array<Drawing, 3> Drawings = {{{16, ".png"}, {20, "@1.25x.png"}, {32, "@2x.png"}}};

// Reads a drawing the first time a size needs it: a screen of one pixel ratio
// needs one of the three, and none is needed before a window is painted. The
// sizes read are kept in an icon of Qt's own, which also draws the disabled and
// selected looks the style asks for.
class BundledIconEngine : public QIconEngine {
public:
    explicit BundledIconEngine(QString path) : path_(std::move(path)) {}

    QIconEngine *clone() const override { return new BundledIconEngine(*this); }
    bool isNull() override { return false; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const Drawing &drawing : Drawings)
            sizes << QSize(drawing.side, drawing.side);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Read(size).actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Asked in device pixels: the pixel ratio is the caller's.
        return Read(size).pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

private:
    // The icon with the drawing for `size` in it: the smallest as large, else the
    // largest there is.
    const QIcon &Read(const QSize &size)
    {
        const int side = std::min(size.width(), size.height());
        std::size_t index = 0;
        while (index + 1 < Drawings.size() && Drawings[index].side < side)
            ++index;
        const Drawing &drawing = Drawings[index];
        if (!drawn_.availableSizes().contains(QSize(drawing.side, drawing.side)))
            drawn_.addPixmap(ReadPng(path_ + QLatin1String(drawing.suffix)));
        return drawn_;
    }

    QString path_;
    QIcon drawn_; // the drawings read so far
};

} // namespace

QIcon BundledIcon(const char *name)
{
    static const bool registered = (RegisterIcons(), true);
    Q_UNUSED(registered);

    // One engine for each name: the window shows the same icon on many buttons,
    // and each drawing is read once.
    static QHash<QByteArray, QIcon> icons;
    QIcon &icon = icons[QByteArray(name)];
    if (icon.isNull())
        icon = QIcon(new BundledIconEngine(QStringLiteral(":/icons/") + QLatin1String(name)));
    return icon;
}
