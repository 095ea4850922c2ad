// A file dropped onto a path row.
#include "ui/widgets/PathDrop.h"

#include "ui/widgets/PathThreads.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

std::optional<QString> DraggedLocalPath(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    // Several URLs, or one that is not a local file, read as nothing, so a mixed drag is refused
    // whole.
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    return urls.first().toLocalFile();
}

std::optional<QString> TakenPath(const QString &path, DropKind kind)
{
    const QFileInfo info(path);
    // An existing folder "/tmp/a" is taken as "/tmp/a/"; a File row refuses a folder.
    if (!info.exists() || (kind == DropKind::File && info.isDir()))
        return std::nullopt;
    // A folder keeps its separator at the end, as a folder picked through a file
    // in it does.
    return info.isDir() && !path.endsWith(QLatin1Char('/')) ? path + QLatin1Char('/') : path;
}

PathDrop::PathDrop(DropKind kind, std::function<void(const QString &)> pick, QObject *parent, Check check)
    : QObject(parent), kind_(kind), pick_(std::move(pick)), check_(std::move(check))
{
}

bool PathDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    // A drag without URLs, such as text, goes on to the edit itself.
    if (!drop->mimeData()->hasUrls())
        return QObject::eventFilter(watched, event);
    const std::optional<QString> path = DraggedLocalPath(drop->mimeData());
    // The file system is asked when a drag enters or its path changes, not on each move over the
    // row.
    if (path && (type == QEvent::DragEnter || *path != dragged_))
        Ask(*path);
    // Refused only once the answer says no; while it is pending, the drag shows as taken.
    if (!path || (taken_ && !*taken_)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // A drop before the answer is remembered, and the answer's callback in Ask passes it to pick.
    if (type == QEvent::Drop) {
        if (taken_)
            pick_(**taken_);
        else
            droppedEarly_ = true;
    }
    return true;
}

void PathDrop::Ask(const QString &path)
{
    // Each ask gets a new number; an answer whose number is no longer drag_ belongs to an earlier
    // drag and is ignored.
    const unsigned drag = ++drag_;
    dragged_ = path;
    taken_.reset();
    droppedEarly_ = false;
    RunBeside(
        PathThreads(), this, [check = check_, path, kind = kind_] { return check(path, kind); },
        [this, drag](const std::optional<QString> &taken) {
            if (drag != drag_)
                return;
            taken_ = taken;
            if (droppedEarly_ && taken)
                pick_(*taken);
            droppedEarly_ = false;
        });
}
