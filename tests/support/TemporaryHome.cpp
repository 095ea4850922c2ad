// Every test runs in a home of its own: whatever the code under test writes to
// the user's folders (a log, a menu entry, a rescue copy, a response file) lands
// in a temporary folder, never in the real user's, even where a fault sends it
// somewhere a test did not expect. Linked into each test so that it is in place
// before the test's main runs.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

class TemporaryHome {
public:
    TemporaryHome()
    {
        if (!home_.isValid()) {
            std::fprintf(stderr, "Cannot make a temporary home: %s\n", qPrintable(home_.errorString()));
            std::exit(EXIT_FAILURE);
        }
        const std::pair<const char *, const char *> folders[] = {
            {"HOME", "home"},
            {"XDG_CONFIG_HOME", "home/.config"},
            {"XDG_DATA_HOME", "home/.local/share"},
            {"XDG_CACHE_HOME", "home/.cache"},
            {"XDG_STATE_HOME", "home/.local/state"},
            {"TMPDIR", "tmp"},
            {"XDG_RUNTIME_DIR", "runtime"},
        };
        for (const auto &[variable, folder] : folders) {
            const QString path = home_.filePath(QString::fromLatin1(folder));
            if (!QDir().mkpath(path)) {
                std::fprintf(stderr, "Cannot make %s\n", qPrintable(path));
                std::exit(EXIT_FAILURE);
            }
            qputenv(variable, QFile::encodeName(path));
        }
        // Other users pass through to the temporary folder, as they do to /tmp:
        // some tests run a child as another user on folders of their own there.
        QFile::setPermissions(home_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::ExeGroup | QFile::ExeOther);
        // The runtime folder is the user's alone, or Qt will not take it.
        QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QTemporaryDir home_;
};

const TemporaryHome home;

} // namespace
