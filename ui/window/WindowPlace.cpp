// Where a window goes at a stored place.
#include "ui/window/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

qint64 Area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// Where something of that length starting at `at` goes to lie whole between
// first and first + room, moved the least; where room is too short, at first.
int KeptWithin(int at, int length, int first, int room)
{
    return std::max(first, std::min(at, first + room - length));
}

} // namespace

QPoint KeptOnScreen(QPoint stored, QSize frameSize, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return stored;
    const QRect window(stored, frameSize);
    QRect screen = screens.first();
    qint64 most = 0;
    for (const QRect &candidate : screens)
        if (const qint64 area = Area(candidate.intersected(window)); area > most) {
            most = area;
            screen = candidate;
        }
    return {KeptWithin(stored.x(), frameSize.width(), screen.x(), screen.width()),
            KeptWithin(stored.y(), frameSize.height(), screen.y(), screen.height())};
}

QList<QRect> AvailableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

bool WindowSystemTellsPlace(const QString &platformName)
{
    return !platformName.startsWith(QLatin1String("wayland"));
}
