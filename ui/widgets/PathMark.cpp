// The warning inside a path's edit.
#include "PathMark.h"

#include "BundledIcon.h"
#include "ByteText.h"

#include <QAction>
#include <QFutureWatcher>
#include <QLineEdit>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Checks stuck on a hung folder each hold a thread; the rows that do not count
// from it must still find one, whatever the number of cores.
constexpr int CheckThreadCount = 64;

// Never destroyed, on purpose: a pool waits for its threads when it goes, and a
// check stuck on a hung mount must not keep the program from ending.
QThreadPool &CheckThreads()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(CheckThreadCount);
        return made;
    }();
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
    // The answer comes through a watcher that goes with the mark: one that comes
    // after the mark has gone reaches nothing. (A continuation with the mark as its
    // context would still post to it while it is being destroyed.)
    auto *answer = new QFutureWatcher<std::optional<std::string>>(this);
    connect(answer, &QFutureWatcherBase::finished, this, [this, answer, key] {
        answer->deleteLater();
        running_.erase(key);
        if (key != newest_)
            return;
        const std::optional<std::string> problem = answer->result();
        action_->setToolTip(problem ? FromBytes(*problem) : QString());
        action_->setVisible(problem.has_value());
    });
    answer->setFuture(QtConcurrent::run(&CheckThreads(), std::move(check)));
}
