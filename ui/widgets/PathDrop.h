// A file dropped onto a path row from a file manager: the row takes it as if it
// had been picked with Browse.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;

// What a row can take: a file row one file; the start-up directory row a folder,
// or a file, standing for its folder.
enum class DropKind { File, Folder };

// The local path that dragged data gives a row: one local file or folder that the
// row can take. Nothing for several, a remote address, or the wrong kind.
std::optional<QString> DroppedPath(const QMimeData *data, DropKind kind);

// Watches the parts of one row: a drag that carries files shows whether the row
// takes it, and a drop that it takes goes to pick. Text dragged within the window
// is left to the edit, as in any edit.
class PathDrop : public QObject {
public:
    PathDrop(DropKind kind, std::function<void(const QString &path)> pick, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DropKind kind_;
    std::function<void(const QString &)> pick_;
};
