// Game images dropped on the window.
#include "ui/window/ImageDrop.h"

#include "settings/GameImages.h"
#include "settings/TVexlor.h"
#include "ui/widgets/PathDrop.h"
#include "ui/widgets/PathThreads.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <sys/stat.h>

std::optional<std::vector<std::string>> DraggedImages(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return std::nullopt;
    std::vector<std::string> images;
    for (const QUrl &url : data->urls()) {
        // A single remote URL turns the whole drag down, not just that one.
        if (!url.isLocalFile())
            return std::nullopt;
        images.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    // PlaceImages is tried on a blank record, so the check reads only the dragged names and no
    // settings; any refusal it reports turns the whole drag down.
    TVexlor scratch;
    if (!PlaceImages(scratch, images, ImagePlacement::Add).empty())
        return std::nullopt;
    return images;
}

namespace {

// Whether the point is on a path row: a drop there is the row's, taken or refused
// by its own rule, even where the row passes it on to the window.
bool OnAPathRow(QObject *window, QPoint at)
{
    auto *widget = qobject_cast<QWidget *>(window);
    // Walks from the widget under the point up through its parents, stopping before the window
    // itself, and finds a row by a PathDrop among any level's children.
    for (QWidget *part = widget ? widget->childAt(at) : nullptr; part && part != widget; part = part->parentWidget())
        for (QObject *child : part->children())
            if (dynamic_cast<PathDrop *>(child))
                return true;
    return false;
}

} // namespace

ImageDrop::ImageDrop(QObject *window, std::function<void(const std::vector<std::string> &)> pick)
    : QObject(window), pick_(std::move(pick))
{
    window->installEventFilter(this);
}

bool ImageDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    const std::optional<std::vector<std::string>> images =
        OnAPathRow(watched, drop->position().toPoint()) ? std::nullopt : DraggedImages(drop->mimeData());
    // Eating a refused drag keeps the window from handling it any further.
    if (!images) {
        drop->ignore();
        return true;
    }
    // Accepting DragEnter and DragMove too lets the pointer show a copy while dragging.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        RunBeside(
            PathThreads(), this,
            [images = *images] {
                struct stat status;
                // One missing file, or one that is not a regular file, drops the whole set.
                for (const std::string &image : images)
                    if (::stat(image.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
                        return false;
                return true;
            },
            [this, images = *images](bool there) {
                // Gets the check's answer; pick_ runs only when every file was found.
                if (there)
                    pick_(images);
            });
    return true;
}
