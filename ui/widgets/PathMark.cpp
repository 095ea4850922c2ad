// The warning inside a path's edit.
#include "ui/widgets/PathMark.h"

#include "ui/icons/BundledIcon.h"
#include "ui/text/ByteText.h"
#include "ui/widgets/PathThreads.h"

#include <QAction>
#include <QLineEdit>

PathMark::PathMark(QLineEdit *edit)
    : QObject(edit), action_(edit->addAction(BundledIcon("warning"), QLineEdit::TrailingPosition))
{
    action_->setVisible(false);
}

void PathMark::Check(const std::string &key, std::function<std::optional<std::string>()> check)
{
    // Set before the duplicate test, so a repeated key still becomes the newest and its pending
    // answer is shown.
    newest_ = key;
    if (!running_.insert(key).second)
        return;
    // An answer that comes after the mark has gone reaches nothing.
    RunBeside(PathThreads(), this, std::move(check), [this, key](const std::optional<std::string> &problem) {
        running_.erase(key);
        // An answer for a key that is no longer the newest only frees its place in running_, so
        // that key can be checked again.
        if (key != newest_)
            return;
        // With no problem, the tool-tip is emptied as well as the icon hidden.
        action_->setToolTip(problem ? FromBytes(*problem) : QString());
        action_->setVisible(problem.has_value());
    });
}

void PathMark::Clear()
{
    newest_.clear();
    action_->setToolTip(QString());
    action_->setVisible(false);
}
