// The warning inside a path's edit.
#include "PathMark.h"

#include "BundledIcon.h"
#include "ByteText.h"

#include <QAction>
#include <QLineEdit>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Never destroyed, on purpose: a pool waits for its threads when it goes, and a
// check stuck on a hung mount must not keep the program from ending.
QThreadPool &CheckThreads()
{
    static QThreadPool *pool = new QThreadPool;
    return *pool;
}

} // namespace

PathMark::PathMark(QLineEdit *edit)
    : QObject(edit), action_(edit->addAction(BundledIcon("warning"), QLineEdit::TrailingPosition))
{
    action_->setVisible(false);
}

void PathMark::Check(const std::string &key, std::function<std::optional<std::string>()> check)
{
    newest_ = key;
    if (!running_.insert(key).second)
        return;
    QtConcurrent::run(&CheckThreads(), std::move(check)).then(this, [this, key](std::optional<std::string> problem) {
        running_.erase(key);
        if (key != newest_)
            return;
        action_->setToolTip(problem ? FromBytes(*problem) : QString());
        action_->setVisible(problem.has_value());
    });
}
