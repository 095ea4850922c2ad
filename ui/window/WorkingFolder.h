// The program's working folder as the window changes it: entered beside the
// window's thread, one change after another, since the folder stored at the last
// close may lie on a mount that hangs.
#pragma once

#include <QObject>

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <string>

struct PathWork;

class WorkingFolder : public QObject {
    Q_OBJECT

public:
    // Enters folders with work's enterFolder, which must outlive this.
    WorkingFolder(const PathWork &work, QObject *parent);
    // A change not yet begun is dropped: nothing counts from it any more.
    ~WorkingFolder() override;

    // The folder stored at the last close, entered at start-up. Until it has been
    // entered it is the one to keep.
    void EnterStored(const std::string &folder);
    // The folder of a file the user picked.
    void EnterPicked(const std::string &folder);

    // Where relative paths count from: the folder last asked for while a change
    // is under way (a relative one from the folder before it), else the folder
    // the program is in.
    std::string Folder() const;
    // Where a file dialog may open: the folder the program is in, or the folder of
    // a pick being entered; never a stored folder not yet entered.
    std::string Entered() const;
    // A path as it will be found from Folder(); "" stays "".
    std::string Resolve(const std::string &path) const;
    bool Changing() const { return !changes_.empty(); }
    // What the window's section keeps as its working folder at the close: the
    // folder the program is in, or the one a pick is entering; the stored one
    // again while it has not been entered (it is gone, or still on its way).
    // Nothing, to leave what the file holds, where a line cannot hold the folder.
    std::optional<std::string> ToStore() const;

signals:
    // Folder() may give another folder: a change was asked for or has ended.
    void changed();

private:
    struct Change {
        std::string folder; // as Folder() gives it while this change is under way
        bool picked;
    };
    void Enter(const std::string &folder, bool picked);

    const PathWork &work_;
    std::deque<Change> changes_;
    // As stored at the last close; "" when none was.
    std::string stored_;
    // Whether the folder the program is in is one to store: the stored one
    // entered, or a pick's, or the folder it started in when none was stored.
    bool inStorableFolder_ = true;
    std::shared_ptr<std::atomic<bool>> gone_ = std::make_shared<std::atomic<bool>>(false);
};
