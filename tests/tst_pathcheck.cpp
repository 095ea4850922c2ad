// Whether a path can serve: each role with a path that exists, is missing, is empty
// or is relative, and the folder a relative path counts from.
#include "PathCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_PathCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void problem_data();
    void problem();

private:
    QString Path(const QString &withRoot) const { return QString(withRoot).replace("@root", root.path()); }

    QTemporaryDir root;
};

namespace {

void MakeFile(const QString &path, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

} // namespace

// VexlorKit runs in cur/; the emulator in emu/games/ when the start-up directory
// names it. Each has files the other lacks.
void tst_PathCheck::initTestCase()
{
    QVERIFY(root.isValid());
    QDir dir(root.path());
    QVERIFY(dir.mkpath("cur/games") && dir.mkpath("emu/games/logs"));
    const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    MakeFile(root.filePath("emu/games/vx"), executable);
    MakeFile(root.filePath("emu/games/disk.dsk"), QFile::ReadOwner | QFile::WriteOwner);
    MakeFile(root.filePath("emu/plain"), QFile::ReadOwner | QFile::WriteOwner);
    MakeFile(root.filePath("cur/vx2"), executable);
    MakeFile(root.filePath("cur/here.dsk"), QFile::ReadOwner | QFile::WriteOwner);
}

void tst_PathCheck::problem_data()
{
    QTest::addColumn<PathRole>("role");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<QString>("problem"); // empty when the path can serve

    const QString games = "@root/emu/games/";
    const auto row = [](const char *name, PathRole role, const char *path, const QString &startup,
                        const char *problem) { QTest::newRow(name) << role << path << startup << problem; };

    row("emulator: empty", PathRole::Emulator, "", games, "");
    row("emulator: there", PathRole::Emulator, "@root/emu/games/vx", "", "");
    row("emulator: missing", PathRole::Emulator, "@root/emu/vx", games, "No such file: @root/emu/vx");
    row("emulator: not executable", PathRole::Emulator, "@root/emu/plain", games, "Not a program: @root/emu/plain");
    row("emulator: a folder", PathRole::Emulator, "@root/emu/games", games, "Not a program: @root/emu/games");
    row("emulator: relative, in the folder it runs in", PathRole::Emulator, "vx", games, "");
    row("emulator: relative, beside VexlorKit only", PathRole::Emulator, "vx2", games,
        "No such file: @root/emu/games/vx2");
    row("emulator: relative, no start-up folder", PathRole::Emulator, "vx2", "", "");
    row("emulator: relative, start-up folder missing", PathRole::Emulator, "vx2", "@root/nowhere/", "");
    row("emulator: relative, start-up folder relative", PathRole::Emulator, "./vx", "../emu/games/", "");
    row("emulator: relative, start-up folder without separator", PathRole::Emulator, "games/vx", "@root/emu/games",
        "");

    row("input: empty", PathRole::Input, "", games, "");
    row("input: there", PathRole::Input, "@root/emu/games/disk.dsk", games, "");
    row("input: not executable serves", PathRole::Input, "@root/emu/plain", games, "");
    row("input: missing", PathRole::Input, "@root/emu/games/none.dsk", games,
        "No such file: @root/emu/games/none.dsk");
    row("input: a folder", PathRole::Input, "@root/emu/games", games, "No such file: @root/emu/games");
    row("input: relative, in the folder the emulator runs in", PathRole::Input, "disk.dsk", games, "");
    row("input: relative, beside VexlorKit only", PathRole::Input, "here.dsk", games,
        "No such file: @root/emu/games/here.dsk");
    row("input: relative, no start-up folder", PathRole::Input, "here.dsk", "", "");
    row("input: relative, missing", PathRole::Input, "none.dsk", "", "No such file: @root/cur/none.dsk");

    // The start-up directory's own row: the startup column plays no part.
    row("start-up: empty", PathRole::StartupDirectory, "", "", "");
    row("start-up: there", PathRole::StartupDirectory, "@root/emu/games/", "", "");
    row("start-up: folder part there", PathRole::StartupDirectory, "@root/emu/none", "", "");
    row("start-up: missing", PathRole::StartupDirectory, "@root/emu/none/", "", "No such folder: @root/emu/none/");
    row("start-up: folder part missing", PathRole::StartupDirectory, "@root/none/games", "",
        "No such folder: @root/none/");
    row("start-up: a file", PathRole::StartupDirectory, "@root/emu/plain/", "", "No such folder: @root/emu/plain/");
    row("start-up: relative, from VexlorKit's folder", PathRole::StartupDirectory, "games/", games, "");
    row("start-up: relative, missing", PathRole::StartupDirectory, "none/", games, "No such folder: @root/cur/none/");

    row("log: empty", PathRole::OutputLog, "", games, "");
    row("log: new file in a folder that is there", PathRole::OutputLog, "@root/emu/new.log", games, "");
    row("log: folder missing", PathRole::OutputLog, "@root/none/sound.log", games, "No such folder: @root/none/");
    row("log: relative, in the folder the emulator runs in", PathRole::OutputLog, "logs/sound.log", games, "");
    row("log: relative, no start-up folder", PathRole::OutputLog, "logs/sound.log", "",
        "No such folder: @root/cur/logs/");
    row("log: bare name", PathRole::OutputLog, "sound.log", "@root/nowhere/", "");
}

void tst_PathCheck::problem()
{
    QFETCH(PathRole, role);
    QFETCH(QString, path);
    QFETCH(QString, startup);
    QFETCH(QString, problem);
    const PathContext context{QFile::encodeName(root.filePath("cur")).toStdString(),
                              QFile::encodeName(Path(startup)).toStdString()};
    const std::optional<std::string> found = PathProblem(role, QFile::encodeName(Path(path)).toStdString(), context);
    QCOMPARE(found ? QString::fromStdString(*found) : QString(), Path(problem));
}

QTEST_APPLESS_MAIN(tst_PathCheck)
#include "tst_pathcheck.moc"
