// Placing a window by its outer rectangle, the frame included.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

// Puts a top-level window's outer rectangle, frame included, where its owner wants
// it at every showing. The window system tells a window's frame only once the
// window is on screen, so it is placed by the best guess as it shows (the frame it
// or the last window of its class wore, else its owner's) and placed once more as
// soon as the real frame is known, should that differ. Later moves and resizes
// are the user's.
class OuterPlacement : public QObject {
public:
    // outer: the outer rectangle wanted, for a frame of the given widths.
    OuterPlacement(QWidget *window, std::function<QRect(const QMargins &frame)> outer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Place(const QMargins &frame);

    QWidget *window;
    std::function<QRect(const QMargins &frame)> outer;
    QMargins placedFor;
    bool awaitingFrame = false;
};
