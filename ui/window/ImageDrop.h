// Game images dragged from a file manager and dropped on the window, outside its
// path rows (which take a drop of their own): each goes into its row by its kind,
// as if picked there with Browse.
#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

// The local files that dragged data names, byte for byte, when each is a game
// image and the image rows can take them together (PlaceImages); read from the
// data alone.
std::optional<std::vector<std::string>> DraggedImages(const QMimeData *data);

// Watches a window that takes drops: a drag of images that the rows can take
// shows that the window takes it, and a drop goes to pick once the files have been
// found to be there, beside the window's thread (a file on a hung mount is taken
// by the pointer meanwhile, and dropped once the mount has answered).
class ImageDrop : public QObject {
public:
    ImageDrop(QObject *window, std::function<void(const std::vector<std::string> &images)> pick);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const std::vector<std::string> &)> pick_;
};
