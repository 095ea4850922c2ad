// A PNG picture from the program's resources.
#include "ui/icons/PngResource.h"

#include <QImage>
#include <QImageReader>

QPixmap ReadPng(const QString &path)
{
    // A reader told the format takes it at its word; one left to detect it first
    // loads every image plugin there is to ask them.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    // The reader would mark an "@2x" file as drawn for a ratio of 2, and an icon
    // holding it would then pass it over for a size of 32.
    QImage image = reader.read();
    image.setDevicePixelRatio(1.0);
    return QPixmap::fromImage(image);
}
