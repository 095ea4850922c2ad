// Placing a window by its outer rectangle, the frame included.
#include "ui/dialogs/OuterPlacement.h"

#include <QEvent>
#include <QHash>
#include <QWidget>
#include <QWindow>

namespace {

// The frame that each class of window wore when one was last shown: the next
// window of its class will most likely wear the same.
QHash<QByteArray, QMargins> &FramesSeen()
{
    static QHash<QByteArray, QMargins> frames;
    return frames;
}

QByteArray ClassOf(const QWidget *window)
{
    return window->metaObject()->className();
}

QMargins GuessedFrame(const QWidget *window)
{
    const QMargins own = window->windowHandle()->frameMargins();
    if (!own.isNull())
        return own;
    if (FramesSeen().contains(ClassOf(window)))
        return FramesSeen().value(ClassOf(window));
    // A window of the same program wears the same decoration, give or take the
    // handles of a resizable one.
    const QWidget *owner = window->parentWidget();
    const QWindow *handle = owner ? owner->window()->windowHandle() : nullptr;
    return handle && handle->isVisible() ? handle->frameMargins() : QMargins();
}

} // namespace

OuterPlacement::OuterPlacement(QWidget *window, std::function<QRect(const QMargins &frame)> outer)
    : QObject(window), window(window), outer(std::move(outer))
{
    // Placed here alone: a dialog would otherwise centre itself over its owner.
    window->setAttribute(Qt::WA_Moved);
    window->installEventFilter(this);
}

bool OuterPlacement::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *handle = window->windowHandle();
    // A spontaneous Show is the window coming back from the task bar, where the
    // user left it.
    if (watched == window && event->type() == QEvent::Show && !event->spontaneous()) {
        Place(GuessedFrame(window));
        awaitingFrame = true;
        handle->installEventFilter(this);
    } else if (awaitingFrame && watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
        // A window manager shows a window once its frame stands.
        const QMargins frame = handle->frameMargins();
        if (!frame.isNull()) {
            awaitingFrame = false;
            FramesSeen().insert(ClassOf(window), frame);
            if (frame != placedFor)
                Place(frame);
        }
    }
    return false;
}

void OuterPlacement::Place(const QMargins &frame)
{
    placedFor = frame;
    window->setGeometry(outer(frame).marginsRemoved(frame));
}
