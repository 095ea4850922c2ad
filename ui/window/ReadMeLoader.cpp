// The read-mes of the Read Me page, read beside the window's thread.
#include "ui/window/ReadMeLoader.h"

#include "ui/window/BackgroundWork.h"
#include "ui/widgets/PathThreads.h"
#include "ui/text/ByteText.h"

#include <QTimer>

#include <optional>

namespace {

// A read that answers within this never shows that it is reading, so nothing
// flickers.
constexpr int ReadingShownAfterMs = 300;

} // namespace

ReadMeLoader::ReadMeLoader(const PathWork &work, QObject *parent) : QObject(parent), work_(work) {}

void ReadMeLoader::Load(Form::ReadMe which, const std::string &path, const QString &missing)
{
    Reads &reads = reads_[std::size_t(which)];
    reads.newest = path;
    if (reads.running.insert(path).second)
        RunBeside(
            PathThreads(), this, [read = work_.readReadMe, path] { return read(path); },
            [this, which, path, missing](const std::optional<QString> &text) {
                Reads &reads = reads_[std::size_t(which)];
                reads.running.erase(path);
                if (path == reads.newest)
                    emit shown(which, text ? *text : missing);
            });
    QTimer::singleShot(ReadingShownAfterMs, this, [this, which, path] {
        const Reads &reads = reads_[std::size_t(which)];
        if (path == reads.newest && reads.running.count(path))
            emit shown(which, QStringLiteral("Reading %1\u2026").arg(FromBytes(path)));
    });
}
