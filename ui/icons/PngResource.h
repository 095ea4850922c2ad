// A PNG picture from the program's resources.
#pragma once

#include <QPixmap>
#include <QString>

// The PNG file at path, in device pixels: a name ending in "@2x" marks no pixel
// ratio. Read by the PNG reader that Qt has built in, no image plugin loaded.
QPixmap ReadPng(const QString &path);
