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

// The one local file or folder that dragged data names, read from the data alone:
// nothing for several, or a remote address.
std::optional<QString> DraggedLocalPath(const QMimeData *data);

// The path as a row of kind takes it, once the file system has been asked: nothing
// when it is not there or is of the wrong kind. A file or folder may be on a hung
// mount: call it beside the window.
std::optional<QString> TakenPath(const QString &path, DropKind kind);

// Watches the parts of one row: a drag that carries files shows whether the row
// takes it, and a drop that it takes goes to pick. Text dragged within the window
// is left to the edit, as in any edit. The file system is asked beside the window
// (check, TakenPath unless a test puts in another): until its answer has come, the
// row shows that it takes the drag, and a drop goes to pick once it has.
class PathDrop : public QObject {
public:
    using Check = std::function<std::optional<QString>(const QString &path, DropKind kind)>;

    PathDrop(DropKind kind, std::function<void(const QString &path)> pick, QObject *parent,
             Check check = TakenPath);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Ask(const QString &path);

    DropKind kind_;
    std::function<void(const QString &)> pick_;
    Check check_;
    // The drag under way: a number of its own, so that a late answer for an earlier
    // one is known; its path; the answer once it has come; and whether it was
    // dropped before the answer came.
    unsigned drag_ = 0;
    QString dragged_;
    std::optional<std::optional<QString>> taken_;
    bool droppedEarly_ = false;
};
