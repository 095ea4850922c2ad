// The About box's picture: the program's name in blue block capitals on black.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSize>

inline constexpr QSize TitlePictureSize(435, 39);

// Drawn from a small built-in bitmap font, so no image file has to travel with us,
// for a screen of the given pixel ratio: at 2, the same picture in 870 by 78 pixels.
QPixmap DrawTitlePicture(qreal pixelRatio);

// The picture in a label of its size, drawn for the pixel ratio of the screen the
// label shows on (and drawn again on a screen of another ratio), so that it is
// sharp there rather than scaled up.
class TitlePicture : public QLabel {
public:
    explicit TitlePicture(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
