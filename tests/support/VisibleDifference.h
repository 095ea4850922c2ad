// Whether two pictures of a widget differ as the eye sees at once, for the tests
// of marks that must show in every theme.
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// At least this many pixels, each changed this much in one of its channels: a
// caret, a focus frame or a check mark is many more.
inline bool VisiblyDifferent(const QImage &a, const QImage &b, int pixels = 8, int step = 48)
{
    if (a.size() != b.size())
        return true;
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))})
                >= step)
                ++changed;
        }
    return changed >= pixels;
}
