// The read-mes of the Read Me page, read beside the window's thread: the
// emulator's lies beside it, perhaps on a mount that hangs.
#pragma once

#include "ui/form/FormTypes.h"

#include <QObject>
#include <QString>

#include <array>
#include <set>
#include <string>

struct PathWork;

class ReadMeLoader : public QObject {
    Q_OBJECT

public:
    // Reads with work's readReadMe, which must outlive this.
    ReadMeLoader(const PathWork &work, QObject *parent);

    // Reads the read-me at path (absolute, or "" for none); shown then gives its
    // text, or missing when there is none to read. Only the newest read of each
    // read-me shows, and a read of the same path still under way is not started
    // again, so reads stuck on one hung path do not take every thread there is.
    // A read that takes long says meanwhile what it reads.
    void Load(Form::ReadMe which, const std::string &path, const QString &missing);

signals:
    void shown(Form::ReadMe which, const QString &text);

private:
    struct Reads {
        std::string newest;
        std::set<std::string> running;
    };

    const PathWork &work_;
    std::array<Reads, 2> reads_;
};
