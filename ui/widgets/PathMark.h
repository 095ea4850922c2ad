// The warning inside a path's edit that says the path cannot serve.
#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <set>
#include <string>

class QAction;
class QLineEdit;

class PathMark : public QObject {
public:
    // A hidden warning icon at the trailing end of the edit.
    explicit PathMark(QLineEdit *edit);

    // Runs check away from the window's thread, since a path on a hung network
    // mount may block it; the answer of the newest check alone is shown: the
    // problem as the icon's tool-tip, or no icon. The key says what is checked:
    // a check of the same key still under way is not started again, so that
    // checks stuck on one hung path do not take every thread there is.
    void Check(const std::string &key, std::function<std::optional<std::string>()> check);
    // No icon, with nothing to ask: for a path that is never marked.
    void Clear();

private:
    QAction *action_;
    std::string newest_;
    std::set<std::string> running_;
};
