// Where a window goes at a stored place: whole on a screen that is there now.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Room the window system's frame takes around a window, at most.
inline constexpr QSize FrameAllowance(16, 48);

// The top-left corner, frame included, for a window of frameSize whose stored
// corner is stored, among the available areas of the screens, the primary first.
// The window goes on the screen that holds most of it, or on the primary where
// none holds any of it (the screen it was on has gone), and moves the least that
// keeps it whole there; one larger than that area keeps its top-left corner in it.
QPoint KeptOnScreen(QPoint stored, QSize frameSize, const QList<QRect> &screens);

// The available areas of the screens as they are now, the primary first.
QList<QRect> AvailableAreas();

// Whether the window system tells a program where its windows are: under Wayland
// a program can neither place its window nor learn where it is.
bool WindowSystemTellsPlace(const QString &platformName);
