// Whether a path can serve: each role with a path that exists, is missing, is empty
// or is relative, the folder a relative path counts from, and what an absolute path
// leaves alone.
#include "launch/DetachedProcess.h"
#include "launch/LaunchFailure.h"
#include "launch/PathCheck.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_PathCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void problem_data();
    void problem();
    void absolutePathLooksAtNoOtherFolder_data();
    void absolutePathLooksAtNoOtherFolder();
    void markSaysWhatTheLaunchSays_data();
    void markSaysWhatTheLaunchSays();

private:
    // Replaces each "@root" with the temporary folder's path. It is applied to the path, start-up
    // and problem columns alike, so the expected messages can name the real folders.
    QString Path(const QString &withRoot) const { return QString(withRoot).replace("@root", root.path()); }

    // Created with the test object and removed with it. initTestCase checks that it was made
    // before building the tree.
    QTemporaryDir root;
};

namespace {

// Writes the content, closes the file, then sets the permissions. A missing ExeOwner makes the
// file non-executable whatever its content. A QVERIFY failure here is recorded for the test but
// returns only from this helper.
void MakeFile(const QString &path, QFile::Permissions permissions, const QByteArray &content = {})
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// While on, every path that the process opens, looks up or tests is noted here, so
// that a test sees which folders a check looks at.
bool noting = false;
// Holds the recorded paths exactly as passed, so a path given relative to a descriptor in openat
// is stored unresolved.
QStringList looked;

// Records only while noting is on, so lookups by the test framework and by Qt outside the measured
// call are left out.
void Note(const char *path)
{
    if (noting)
        looked << QFile::decodeName(path);
}

// RTLD_NEXT finds the next definition of the name after this executable, normally the C library's,
// so each wrapper below can forward to the real call.
template <typename Function>
Function Real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// Defining open here makes the process's dynamically resolved calls to it land in this wrapper.
// The wrapper notes the path and passes the call on.
extern "C" int open(const char *path, int flags, ...)
{
    // The real function is looked up once, on the first call, and kept in a static.
    static const auto real = Real<int (*)(const char *, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    // A mode argument is passed only with O_CREAT or O_TMPFILE. Reading it otherwise would take a
    // value the caller never supplied.
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    Note(path);
    return real(path, flags, mode);
}

extern "C" int openat(int folder, const char *path, int flags, ...)
{
    static const auto real = Real<int (*)(int, const char *, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    Note(path);
    return real(folder, path, flags, mode);
}

// Unlike open and openat, stat and faccessat are declared noexcept in the C library's C++ headers,
// and these definitions must match that.
extern "C" int stat(const char *path, struct stat *status) noexcept
{
    static const auto real = Real<int (*)(const char *, struct stat *)>("stat");
    Note(path);
    return real(path, status);
}

extern "C" int faccessat(int folder, const char *path, int mode, int flags) noexcept
{
    static const auto real = Real<int (*)(int, const char *, int, int)>("faccessat");
    Note(path);
    return real(folder, path, mode, flags);
}

// VexlorKit runs in cur/; the emulator in emu/games/ when the start-up directory
// names it. Each has files the other lacks.
void tst_PathCheck::initTestCase()
{
    // Every path below lies under the temporary folder, so a failed creation here would make each
    // later row meaningless.
    QVERIFY(root.isValid());
    QDir dir(root.path());
    // mkpath also creates cur/games, which the relative start-up rows count from, and
    // emu/games/logs, which the relative log rows need.
    QVERIFY(dir.mkpath("cur/games") && dir.mkpath("emu/games/logs"));
    const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // vx exists only under emu/games, and vx2 and here.dsk only under cur, so a relative row's
    // result shows which folder it was counted from.
    MakeFile(root.filePath("emu/games/vx"), executable, "#!/bin/sh\n");
    MakeFile(root.filePath("emu/games/disk.dsk"), QFile::ReadOwner | QFile::WriteOwner);
    // This file starts with a valid "#!" line but lacks the execute bit, so only the permission
    // can stop it from running.
    MakeFile(root.filePath("emu/plain"), QFile::ReadOwner | QFile::WriteOwner, "#!/bin/sh\n");
    MakeFile(root.filePath("emu/script"), executable, "vexlor -adam\n");
    MakeFile(root.filePath("emu/empty"), executable);
    MakeFile(root.filePath("emu/tiny"), executable, "#");
    // Scripts, by what their first line names.
    MakeFile(root.filePath("emu/spaced"), executable, "#! /bin/sh -e\n");
    MakeFile(root.filePath("emu/unended"), executable, "#!/bin/sh");
    MakeFile(root.filePath("emu/nointerpreter"), executable, "#!/nowhere/sh\n");
    MakeFile(root.filePath("emu/blank"), executable, "#!  \n");
    // The interpreter named here is 301 characters long: a slash and 300 'a'.
    MakeFile(root.filePath("emu/longname"), executable, "#!/" + QByteArray(300, 'a') + "\n");
    // Names a script whose interpreter is emu/plain, which is not executable.
    MakeFile(root.filePath("emu/plaininterpreter"), executable,
             "#!" + QFile::encodeName(root.filePath("emu/plain")) + "\n");
    // Its interpreter, emu/spaced, is itself a script, so starting it takes two levels of "#!".
    MakeFile(root.filePath("emu/bywrapper"), executable, "#!" + QFile::encodeName(root.filePath("emu/spaced")) + "\n");
    // A symbolic link to the system shell stands in for a real binary.
    QVERIFY(QFile::link("/bin/sh", root.filePath("emu/binary")));
    MakeFile(root.filePath("cur/vx2"), executable, "#!/bin/sh\n");
    MakeFile(root.filePath("cur/here.dsk"), QFile::ReadOwner | QFile::WriteOwner);
}

void tst_PathCheck::problem_data()
{
    QTest::addColumn<PathRole>("role");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<QString>("problem"); // empty when the path can serve

    const QString games = "@root/emu/games/";
    // Adds one row. The path, start-up and problem texts may hold "@root", which problem()
    // expands.
    const auto row = [](const char *name, PathRole role, const char *path, const QString &startup,
                        const char *problem) { QTest::newRow(name) << role << path << startup << problem; };

    // An empty emulator path raises no problem.
    row("emulator: empty", PathRole::Emulator, "", games, "");
    row("emulator: there", PathRole::Emulator, "@root/emu/games/vx", "", "");
    // The mark says what the launch would: the system's reason for not starting it.
    row("emulator: missing", PathRole::Emulator, "@root/emu/vx", games,
        "Cannot start \"@root/emu/vx\": No such file or directory");
    row("emulator: under a file", PathRole::Emulator, "@root/emu/plain/vx", games,
        "Cannot start \"@root/emu/plain/vx\": Not a directory");
    row("emulator: not executable", PathRole::Emulator, "@root/emu/plain", games,
        "Cannot start \"@root/emu/plain\": Permission denied");
    row("emulator: a folder", PathRole::Emulator, "@root/emu/games", games,
        "Cannot start \"@root/emu/games\": Permission denied");
    row("emulator: a binary", PathRole::Emulator, "@root/emu/binary", games, "");
    row("emulator: a script without #!", PathRole::Emulator, "@root/emu/script", games,
        "Cannot start \"@root/emu/script\": Exec format error");
    row("emulator: an empty file", PathRole::Emulator, "@root/emu/empty", games,
        "Cannot start \"@root/emu/empty\": Exec format error");
    row("emulator: one byte", PathRole::Emulator, "@root/emu/tiny", games,
        "Cannot start \"@root/emu/tiny\": Exec format error");
    row("emulator: a script with blanks and an option", PathRole::Emulator, "@root/emu/spaced", games, "");
    row("emulator: a script of one line without its end", PathRole::Emulator, "@root/emu/unended", games, "");
    row("emulator: a script run by a script", PathRole::Emulator, "@root/emu/bywrapper", games, "");
    row("emulator: a script whose interpreter is missing", PathRole::Emulator, "@root/emu/nointerpreter", games,
        "Cannot start \"@root/emu/nointerpreter\": No such file or directory");
    row("emulator: a script that names no interpreter", PathRole::Emulator, "@root/emu/blank", games,
        "Cannot start \"@root/emu/blank\": Exec format error");
    row("emulator: a script whose interpreter's name is too long", PathRole::Emulator, "@root/emu/longname", games,
        "Cannot start \"@root/emu/longname\": Exec format error");
    row("emulator: a script whose interpreter cannot run", PathRole::Emulator, "@root/emu/plaininterpreter", games,
        "Cannot start \"@root/emu/plaininterpreter\": Permission denied");
    row("emulator: relative, in the folder it runs in", PathRole::Emulator, "vx", games, "");
    // Counted from the start-up folder emu/games, vx2 is missing even though it sits in cur. The
    // message names the resolved absolute path.
    row("emulator: relative, beside VexlorKit only", PathRole::Emulator, "vx2", games,
        "Cannot start \"@root/emu/games/vx2\": No such file or directory");
    // With no start-up folder the path counts from cur, where vx2 exists.
    row("emulator: relative, no start-up folder", PathRole::Emulator, "vx2", "", "");
    // The empty expected problem means a missing start-up folder makes the check count from cur,
    // the only place vx2 is.
    row("emulator: relative, start-up folder missing", PathRole::Emulator, "vx2", "@root/nowhere/", "");
    // The relative start-up folder is taken from cur: cur/../emu/games/ holds vx.
    row("emulator: relative, start-up folder relative", PathRole::Emulator, "./vx", "../emu/games/", "");
    // Without a trailing separator, only the part of the start-up path up to its last slash counts
    // as the folder. "games/vx" thus resolves under @root/emu/ to @root/emu/games/vx.
    row("emulator: relative, start-up folder without separator", PathRole::Emulator, "games/vx", "@root/emu/games",
        "");

    row("input: empty", PathRole::Input, "", games, "");
    row("input: there", PathRole::Input, "@root/emu/games/disk.dsk", games, "");
    // Input files need no execute bit, so emu/plain serves here.
    row("input: not executable serves", PathRole::Input, "@root/emu/plain", games, "");
    row("input: missing", PathRole::Input, "@root/emu/games/none.dsk", games,
        "No such file: @root/emu/games/none.dsk");
    // A folder is reported as a missing file.
    row("input: a folder", PathRole::Input, "@root/emu/games", games, "No such file: @root/emu/games");
    row("input: relative, in the folder the emulator runs in", PathRole::Input, "disk.dsk", games, "");
    row("input: relative, beside VexlorKit only", PathRole::Input, "here.dsk", games,
        "No such file: @root/emu/games/here.dsk");
    row("input: relative, no start-up folder", PathRole::Input, "here.dsk", "", "");
    // The message shows the path after resolution against cur.
    row("input: relative, missing", PathRole::Input, "none.dsk", "", "No such file: @root/cur/none.dsk");

    // The start-up directory's own row: the startup column plays no part.
    row("start-up: empty", PathRole::StartupDirectory, "", "", "");
    // The path names a folder only up to its last slash. "@root/emu/none" passes because
    // @root/emu/ exists, while "@root/none/games" is reported as "@root/none/".
    row("start-up: there", PathRole::StartupDirectory, "@root/emu/games/", "", "");
    row("start-up: folder part there", PathRole::StartupDirectory, "@root/emu/none", "", "");
    row("start-up: missing", PathRole::StartupDirectory, "@root/emu/none/", "", "No such folder: @root/emu/none/");
    row("start-up: folder part missing", PathRole::StartupDirectory, "@root/none/games", "",
        "No such folder: @root/none/");
    row("start-up: a file", PathRole::StartupDirectory, "@root/emu/plain/", "", "No such folder: @root/emu/plain/");
    // A relative start-up folder counts from cur, not from the startup column. cur/games exists.
    row("start-up: relative, from VexlorKit's folder", PathRole::StartupDirectory, "games/", games, "");
    row("start-up: relative, missing", PathRole::StartupDirectory, "none/", games, "No such folder: @root/cur/none/");

    row("log: empty", PathRole::OutputLog, "", games, "");
    // Only the log's folder must exist, not the log itself.
    row("log: new file in a folder that is there", PathRole::OutputLog, "@root/emu/new.log", games, "");
    row("log: folder missing", PathRole::OutputLog, "@root/none/sound.log", games, "No such folder: @root/none/");
    // Counted from emu/games, the folder emu/games/logs exists. With no start-up folder, the next
    // row counts from cur, where cur/logs does not.
    row("log: relative, in the folder the emulator runs in", PathRole::OutputLog, "logs/sound.log", games, "");
    row("log: relative, no start-up folder", PathRole::OutputLog, "logs/sound.log", "",
        "No such folder: @root/cur/logs/");
    // A bare name has no folder part to check, so even the missing start-up folder raises no
    // problem.
    row("log: bare name", PathRole::OutputLog, "sound.log", "@root/nowhere/", "");
}

void tst_PathCheck::problem()
{
    QFETCH(PathRole, role);
    QFETCH(QString, path);
    QFETCH(QString, startup);
    QFETCH(QString, problem);
    // The context pairs VexlorKit's current folder, cur, with the start-up folder. Both are
    // converted to the file system's encoding.
    const PathContext context{QFile::encodeName(root.filePath("cur")).toStdString(),
                              QFile::encodeName(Path(startup)).toStdString()};
    const std::optional<std::string> found = PathProblem(role, QFile::encodeName(Path(path)).toStdString(), context);
    // No problem is compared as an empty string, which matches the rows whose problem column is
    // empty.
    QCOMPARE(found ? QString::fromStdString(*found) : QString(), Path(problem));
}

void tst_PathCheck::absolutePathLooksAtNoOtherFolder_data()
{
    QTest::addColumn<PathRole>("role");
    QTest::addColumn<QString>("path");
    // Besides the path itself: nothing, VexlorKit's current folder, or both that and
    // the start-up folder.
    QTest::addColumn<QString>("looksIn");
    // Each absolute path lies outside emu/games and cur, so looking at the path itself does not
    // count as looking in either folder.
    QTest::newRow("emulator") << PathRole::Emulator << "@root/emu/plain" << "";
    QTest::newRow("input") << PathRole::Input << "@root/emu/plain" << "";
    QTest::newRow("log") << PathRole::OutputLog << "@root/emu/new.log" << "";
    QTest::newRow("start-up folder, absolute") << PathRole::StartupDirectory << "@root/emu/" << "";
    QTest::newRow("start-up folder, relative") << PathRole::StartupDirectory << "games/" << "current";
    // A relative path depends on the start-up folder, so it must look there.
    QTest::newRow("emulator, relative") << PathRole::Emulator << "vx" << "both";
    QTest::newRow("input, relative") << PathRole::Input << "disk.dsk" << "both";
}

// A start-up folder on a hung mount holds up every check that looks in it. A path
// that does not depend on it, an absolute one or the start-up folder's own row,
// must not look in it, nor in VexlorKit's folder unless it counts from there.
void tst_PathCheck::absolutePathLooksAtNoOtherFolder()
{
    QFETCH(PathRole, role);
    QFETCH(QString, path);
    QFETCH(QString, looksIn);
    // The start-up folder is emu/games, written with its trailing slash.
    const QString startup = root.filePath("emu/games/");
    const QString current = root.filePath("cur");
    const PathContext context{QFile::encodeName(current).toStdString(), QFile::encodeName(startup).toStdString()};
    // Clear, switch on, call, switch off: in that order, only lookups made by this one PathProblem
    // call are noted.
    looked.clear();
    noting = true;
    PathProblem(role, QFile::encodeName(Path(path)).toStdString(), context);
    noting = false;
    // An empty list would mean the wrappers caught nothing, and both checks below could then pass
    // without proving anything.
    QVERIFY(!looked.isEmpty());
    const auto lookedIn = [](const QString &folder) {
        // A recorded path counts only if it is the folder itself or lies below it. Thus
        // "@root/cur" does not match "@root/cursor".
        return !looked.filter(QRegularExpression("^" + QRegularExpression::escape(folder) + "(/|$)")).isEmpty();
    };
    // emu/games must be looked in only for the rows marked "both", and cur for any row with a
    // non-empty looksIn.
    QCOMPARE(lookedIn(root.filePath("emu/games")), looksIn == "both");
    QCOMPARE(lookedIn(current), !looksIn.isEmpty());
}

void tst_PathCheck::markSaysWhatTheLaunchSays_data()
{
    QTest::addColumn<QString>("program");
    // Absolute emulator paths from the problem rows, from the missing emu/vx to the scripts with
    // unusable interpreters.
    for (const char *program : {"emu/vx", "emu/plain", "emu/games", "emu/binary", "emu/script", "emu/empty",
                                "emu/tiny", "emu/spaced", "emu/unended", "emu/bywrapper", "emu/nointerpreter",
                                "emu/blank", "emu/longname", "emu/plaininterpreter"})
        QTest::newRow(program) << QString::fromLatin1(program);
}

// The mark is worked out without starting anything; the system, starting the
// program for real, has the last word.
void tst_PathCheck::markSaysWhatTheLaunchSays()
{
    QFETCH(QString, program);
    const std::string path = QFile::encodeName(root.filePath(program)).toStdString();
    pid_t pid = 0;
    Fd process;
    // The program gets its own path and "-c", "exit 0" as arguments. A shell-based program that
    // starts therefore ends at once.
    const int error = StartDetached(path, {path, "-c", "exit 0"}, -1, -1, pid, process);
    // A started program is waited for, so it is reaped before the next row.
    if (error == 0)
        QCOMPARE(::waitpid(pid, nullptr, 0), pid);
    // The start-up folder is left empty; the path is absolute, so it counts from nowhere else.
    const PathContext context{QFile::encodeName(root.filePath("cur")).toStdString(), ""};
    const std::optional<std::string> mark = PathProblem(PathRole::Emulator, path, context);
    // The mark, with none counting as empty text, must equal the text built from the error of the
    // real start.
    QCOMPARE(QString::fromStdString(mark.value_or("")), QString::fromStdString(LaunchFailureText(error, path)));
}

QTEST_APPLESS_MAIN(tst_PathCheck)
#include "tst_pathcheck.moc"
