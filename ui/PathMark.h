// The warning inside a path's edit that says the path cannot serve.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QLineEdit;

class PathMark : public QObject {
public:
    // A hidden warning icon at the trailing end of the edit.
    explicit PathMark(QLineEdit *edit);

    // Runs check away from the window's thread, since a path on a hung network
    // mount may block it; the answer of the newest check alone is shown: the
    // problem as the icon's tool-tip, or no icon.
    void Check(std::function<std::optional<std::string>()> check);

    QAction *Action() const { return action_; }

private:
    QAction *action_;
    std::uint64_t newest_ = 0;
};
