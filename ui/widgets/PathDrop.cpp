// A file dropped onto a path row.
#include "PathDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

std::optional<QString> DroppedPath(const QMimeData *data, DropKind kind)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    const QString path = urls.first().toLocalFile();
    const QFileInfo info(path);
    if (!info.exists() || (kind == DropKind::File && info.isDir()))
        return std::nullopt;
    // A folder keeps its separator at the end, as a folder picked through a file
    // in it does.
    return info.isDir() && !path.endsWith(QLatin1Char('/')) ? path + QLatin1Char('/') : path;
}

PathDrop::PathDrop(DropKind kind, std::function<void(const QString &)> pick, QObject *parent)
    : QObject(parent), kind_(kind), pick_(std::move(pick))
{
}

bool PathDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    if (!drop->mimeData()->hasUrls())
        return QObject::eventFilter(watched, event);
    const std::optional<QString> path = DroppedPath(drop->mimeData(), kind_);
    if (!path) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        pick_(*path);
    return true;
}
