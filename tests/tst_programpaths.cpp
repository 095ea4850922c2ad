// Where a run finds its files: which settings file it uses (beside the program, the
// one named on the command line, or the user's configuration folder), the making of
// that folder, and where the program's read-me is found.
#include "settings/ProgramPaths.h"
#include "settings/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_ProgramPaths : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void settingsFileIsChosen_data();
    void settingsFileIsChosen();
    void settingsFolderIsMadeWhenAsked();
    void readMeBesideTheProgramComesFirst_data();
    void readMeBesideTheProgramComesFirst();
    void programFolderIsThisProgramsFolder();
    void applicationsFolderFollowsXdgDataHome_data();
    void applicationsFolderFollowsXdgDataHome();
    void rootLeavesAnInstalledCopysFolderAlone();
    void userKeepsAnInstalledCopysSettingsInItsFolder();

private:
    // Swaps each "@root" for the test's temporary folder, so "@root/config" becomes
    // "<temp>/config"; a value without "@root", such as "", "config" or Unset, passes through as
    // it stands, which is how the tables give empty, relative and absent variables.
    QString Path(const QString &withRoot) const { return QString(withRoot).replace("@root", root->path()); }

    // Made anew in init and dropped in cleanup, so each test function starts with an empty tree.
    std::unique_ptr<QTemporaryDir> root;
    QString savedDirectory;
    // Holds Unset for each variable that was absent, so cleanup can unset it again rather than
    // leave it set to an empty value.
    QHash<QByteArray, QByteArray> savedEnvironment;
};

namespace {

// Marks a variable that must be absent; an empty QByteArray sets the variable to an empty value
// instead, and the tables test both.
const QByteArray Unset = "<unset>";
const QList<QByteArray> Variables{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

void SetVariable(const QByteArray &name, const QByteArray &value)
{
    // Compared by value, so a real setting that reads "<unset>" would also be removed.
    if (value == Unset)
        qunsetenv(name);
    else
        qputenv(name, value);
}

// The choice as a user who may not write in the program's folder makes it: a
// forked child without root's rights, which passes its answer back through a pipe.
std::pair<QString, bool> ChooseWithoutRootsRights(const std::string &programFolder, const std::string &given,
                                                  const std::string &installedReadMe = "")
{
    // ends[0] is the read end, which the parent keeps; ends[1] is the write end, which the child
    // keeps.
    int ends[2];
    if (pipe(ends) != 0)
        return {"<no pipe>", false};
    // The child gets a pid of 0 and only computes and writes the answer; the parent reads and
    // reaps it.
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        // Root passes permission checks, so a read-only folder would look writable to it. Groups
        // and group id are dropped before the user id, because after setuid the process may no
        // longer change them; any failure ends the child with status 1.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        const SettingsFile file = ChooseSettingsFile(programFolder, given, installedReadMe);
        // The first byte carries makeFolder and the rest is the path, e.g.
        // "1<temp>/config/VexlorKit/VexlorKit.ini".
        const std::string answer = (file.makeFolder ? "1" : "0") + file.path;
        // _exit leaves out the exit handlers and static destructors that belong to the parent's
        // copy of the process; a short write gives status 1.
        _exit(write(ends[1], answer.data(), answer.size()) == ssize_t(answer.size()) ? 0 : 1);
    }
    // With its own write end closed, the parent's read sees end of file once the child exits.
    close(ends[1]);
    QByteArray answer;
    char buffer[4096];
    // Reads until end of file or an error, appending each piece in case the answer comes in more
    // than one.
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, got);
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Any failure returns a path that no table row expects, so the comparison in the test reports
    // it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.isEmpty())
        return {"<child failed>", false};
    // mid(1) drops the flag byte and keeps the path.
    return {QString::fromLocal8Bit(answer.mid(1)), answer[0] == '1'};
}

} // namespace

void tst_ProgramPaths::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    // A user without root's rights must reach the folders below it.
    QCOMPARE(chmod(QFile::encodeName(root->path()).constData(), 0755), 0);
    // "program" stands for the program's folder and "games" for a folder of named settings files.
    QVERIFY(QDir(root->path()).mkpath("program") && QDir(root->path()).mkpath("games"));
    savedDirectory = QDir::currentPath();
    // Relative named files, such as "games/two.ini", are resolved against this folder.
    QVERIFY(QDir::setCurrent(root->path()));
    for (const QByteArray &name : Variables)
        savedEnvironment[name] = qEnvironmentVariableIsSet(name) ? qgetenv(name) : Unset;
}

void tst_ProgramPaths::cleanup()
{
    for (const QByteArray &name : Variables)
        SetVariable(name, savedEnvironment[name]);
    QDir::setCurrent(savedDirectory);
    // settingsFileIsChosen may leave the folder at 0555, and a user without root's rights cannot
    // then delete the files in it, so the rights go back before the tree is removed.
    chmod(QFile::encodeName(root->filePath("program")).constData(), 0755);
    root.reset();
}

// Each row gives the program's folder, whether it takes new files, whether a settings file already
// lies in it, the environment, any name given on the command line, and the expected path and flag.
void tst_ProgramPaths::settingsFileIsChosen_data()
{
    QTest::addColumn<QString>("programFolder"); // "" when it cannot be found
    QTest::addColumn<bool>("folderTakesFiles");
    QTest::addColumn<bool>("iniBeside");
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("makeFolder");

    const QString program = "@root/program/";
    const QString beside = "@root/program/VexlorKit.ini";
    const QByteArray config = "@root/config";
    const QByteArray home = "@root/home";
    const QString inConfig = "@root/config/VexlorKit/VexlorKit.ini";
    const QString inHome = "@root/home/.config/VexlorKit/VexlorKit.ini";
    QTest::newRow("folder takes files") << program << true << false << config << home << "" << beside << false;
    QTest::newRow("folder takes files, with the file")
        << program << true << true << config << home << "" << beside << false;
    QTest::newRow("read-only folder with the file")
        << program << false << true << config << home << "" << beside << false;
    // A read-only folder with no file in it sends the choice to XDG_CONFIG_HOME/VexlorKit, and
    // makeFolder asks for that folder to be made.
    QTest::newRow("read-only folder") << program << false << false << config << home << "" << inConfig << true;
    QTest::newRow("read-only folder, no XDG_CONFIG_HOME")
        << program << false << false << Unset << home << "" << inHome << true;
    QTest::newRow("read-only folder, empty XDG_CONFIG_HOME")
        << program << false << false << QByteArray() << home << "" << inHome << true;
    // "config" has no "@root", so it stays relative and is passed over for HOME/.config.
    QTest::newRow("read-only folder, relative XDG_CONFIG_HOME")
        << program << false << false << QByteArray("config") << home << "" << inHome << true;
    // "@root/config/" must still give "@root/config/VexlorKit/VexlorKit.ini", with no doubled
    // slash.
    QTest::newRow("read-only folder, XDG_CONFIG_HOME ending in /")
        << program << false << false << config + "/" << home << "" << inConfig << true;
    QTest::newRow("program folder unknown") << "" << true << false << config << home << "" << inConfig << true;
    // A named file is used whatever the program's folder allows, and its folder is never made.
    QTest::newRow("named file") << program << true << true << config << home << "@root/games/one.ini"
                                << "@root/games/one.ini" << false;
    QTest::newRow("named file, read-only folder")
        << program << false << false << config << home << "@root/games/one.ini" << "@root/games/one.ini" << false;
    // Resolved against the current folder that init set, so the expected path is absolute.
    QTest::newRow("named file, relative") << program << true << false << config << home << "games/two.ini"
                                          << "@root/games/two.ini" << false;
}

void tst_ProgramPaths::settingsFileIsChosen()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, folderTakesFiles);
    QFETCH(bool, iniBeside);
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, given);
    QFETCH(QString, chosen);
    QFETCH(bool, makeFolder);
    // Path(Unset) stays "<unset>", so SetVariable removes the variable; an empty value sets it
    // empty.
    SetVariable("XDG_CONFIG_HOME", Path(xdgConfigHome).toLocal8Bit());
    SetVariable("HOME", Path(home).toLocal8Bit());
    if (iniBeside) {
        // An empty file is enough; only its being there counts.
        QFile ini(root->filePath("program/VexlorKit.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
    }
    const std::string folder = QFile::encodeName(Path(programFolder)).toStdString();
    const std::string named = QFile::encodeName(Path(given)).toStdString();

    std::pair<QString, bool> result;
    // A writable folder is tested in this process; a read-only one through the child, because
    // root, if running the tests, would still be able to write there.
    if (folderTakesFiles) {
        const SettingsFile file = ChooseSettingsFile(folder, named);
        result = {QString::fromStdString(file.path), file.makeFolder};
    } else {
        QCOMPARE(chmod(QFile::encodeName(root->filePath("program")).constData(), 0555), 0);
        result = ChooseWithoutRootsRights(folder, named);
    }
    QCOMPARE(result.first, Path(chosen));
    QCOMPARE(result.second, makeFolder);
}

void tst_ProgramPaths::settingsFolderIsMadeWhenAsked()
{
    // Nothing under "home" exists yet, so every level of this path is missing.
    const std::string deep = QFile::encodeName(root->filePath("home/.config/VexlorKit/VexlorKit.ini")).toStdString();
    // With makeFolder false the call succeeds and creates nothing.
    QCOMPARE(MakeSettingsFolder({deep, false}), 0);
    QVERIFY(!QDir(root->filePath("home")).exists());

    QCOMPARE(MakeSettingsFolder({deep, true}), 0);
    for (const char *made : {"home", "home/.config", "home/.config/VexlorKit"}) {
        struct stat status;
        QCOMPARE(stat(QFile::encodeName(root->filePath(made)).constData(), &status), 0);
        QVERIFY(S_ISDIR(status.st_mode));
        // The 07777 mask keeps the set-id and sticky bits too, so the folders must be exactly
        // 0700.
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
    }
    QVERIFY(!QFile::exists(root->filePath("home/.config/VexlorKit/VexlorKit.ini")));
    // Folders that stand already are fine; a file in the way is not.
    QCOMPARE(MakeSettingsFolder({deep, true}), 0);
    QFile inTheWay(root->filePath("games/blocked"));
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    const QString blocked = root->filePath("games/blocked/VexlorKit/VexlorKit.ini");
    // The failure comes back as the errno value, here ENOTDIR because a plain file stands where a
    // folder must be.
    QCOMPARE(MakeSettingsFolder({QFile::encodeName(blocked).toStdString(), true}), ENOTDIR);
}

void tst_ProgramPaths::readMeBesideTheProgramComesFirst_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("readMeBeside");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("beside the program") << "@root/program/" << true << "@root/program/VexlorKit.txt";
    // "@root/program/" with "../share/vexlorkit/VexlorKit.txt" gives
    // "@root/share/vexlorkit/VexlorKit.txt" with the ".." resolved; no such file is made, so this
    // fallback is chosen without a check that it exists.
    QTest::newRow("installed") << "@root/program/" << false << "@root/share/vexlorkit/VexlorKit.txt";
    // With no program folder, the result is an empty path.
    QTest::newRow("program folder unknown") << "" << false << "";
}

void tst_ProgramPaths::readMeBesideTheProgramComesFirst()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, readMeBeside);
    QFETCH(QString, chosen);
    if (readMeBeside) {
        QFile readMe(root->filePath("program/VexlorKit.txt"));
        QVERIFY(readMe.open(QIODevice::WriteOnly));
    }
    const std::string found = ChooseOwnReadMe(QFile::encodeName(Path(programFolder)).toStdString(),
                                              "../share/vexlorkit/VexlorKit.txt");
    QCOMPARE(QString::fromStdString(found), Path(chosen));
}

void tst_ProgramPaths::programFolderIsThisProgramsFolder()
{
    // ProgramFolder ends with "/", while applicationDirPath does not.
    QCOMPARE(QString::fromStdString(ProgramFolder()), QCoreApplication::applicationDirPath() + "/");
    QCOMPARE(QString::fromStdString(ProgramFile()), QCoreApplication::applicationFilePath());
}

void tst_ProgramPaths::applicationsFolderFollowsXdgDataHome_data()
{
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QString>("folder");
    // Only an absolute XDG_DATA_HOME is followed; unset, empty and relative values all fall back
    // to HOME/.local/share.
    QTest::newRow("set") << QByteArray("/data") << "/data/applications";
    QTest::newRow("unset") << Unset << "@root/home/.local/share/applications";
    QTest::newRow("empty") << QByteArray() << "@root/home/.local/share/applications";
    QTest::newRow("relative") << QByteArray("data") << "@root/home/.local/share/applications";
}

void tst_ProgramPaths::applicationsFolderFollowsXdgDataHome()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, folder);
    // Set directly; cleanup restores HOME with the other variables.
    qputenv("HOME", Path("@root/home").toLocal8Bit());
    SetVariable("XDG_DATA_HOME", dataHome);
    QCOMPARE(QString::fromStdString(ApplicationsFolder()), Path(folder));
}


// Root may write in /usr/bin; a settings file it left there would be read, and not
// writable, by every other user of the copy.
void tst_ProgramPaths::rootLeavesAnInstalledCopysFolderAlone()
{
    if (geteuid() != 0)
        QSKIP("only root may write in every folder");
    // Lays out /usr/bin and /usr/share/vexlorkit under the temporary folder, so that the read-me
    // is found at bin + "../share/vexlorkit/VexlorKit.txt".
    QVERIFY(QDir(root->path()).mkpath("usr/bin") && QDir(root->path()).mkpath("usr/share/vexlorkit"));
    QFile installedReadMe(root->filePath("usr/share/vexlorkit/VexlorKit.txt"));
    QVERIFY(installedReadMe.open(QIODevice::WriteOnly));
    installedReadMe.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root->filePath("config")));
    const std::string bin = QFile::encodeName(root->filePath("usr/bin/")).toStdString();
    const std::string readMe = "../share/vexlorkit/VexlorKit.txt";

    // Root, with the read-me found where an installed copy keeps it, is sent to the configuration
    // folder even though it could write in bin.
    SettingsFile file = ChooseSettingsFile(bin, "", readMe);
    QCOMPARE(QString::fromStdString(file.path), root->filePath("config/VexlorKit/VexlorKit.ini"));
    QVERIFY(file.makeFolder);

    // A copy with its read-me beside it is no installed one; nor is a file that is
    // there already ignored.
    QFile besideReadMe(root->filePath("usr/bin/VexlorKit.txt"));
    QVERIFY(besideReadMe.open(QIODevice::WriteOnly));
    besideReadMe.close();
    // A read-me beside the program wins over the installed one, so the copy counts as not
    // installed and its own folder is used.
    QCOMPARE(QString::fromStdString(ChooseSettingsFile(bin, "", readMe).path), root->filePath("usr/bin/VexlorKit.ini"));
    QVERIFY(besideReadMe.remove());
    QFile beside(root->filePath("usr/bin/VexlorKit.ini"));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    // With the read-me beside it gone again, the file already standing in bin is still chosen.
    QCOMPARE(QString::fromStdString(ChooseSettingsFile(bin, "", readMe).path), root->filePath("usr/bin/VexlorKit.ini"));
}

// Only root is kept out of an installed copy's folder. A user who installed a copy
// in a folder of their own ("--prefix ~/.local") keeps its settings beside it, as
// any copy in a folder that takes new files does.
void tst_ProgramPaths::userKeepsAnInstalledCopysSettingsInItsFolder()
{
    QVERIFY(QDir(root->path()).mkpath("home/.local/bin") && QDir(root->path()).mkpath("home/.local/share/vexlorkit"));
    QFile installedReadMe(root->filePath("home/.local/share/vexlorkit/VexlorKit.txt"));
    QVERIFY(installedReadMe.open(QIODevice::WriteOnly));
    installedReadMe.close();
    const QByteArray bin = QFile::encodeName(root->filePath("home/.local/bin"));
    // The child drops to 65534, so a root run hands it the folder to write in; for any other user
    // the folder is theirs already.
    if (geteuid() == 0)
        QCOMPARE(chown(bin.constData(), 65534, 65534), 0);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root->filePath("config")));

    const auto [path, makeFolder] =
        ChooseWithoutRootsRights(bin.toStdString() + "/", "", "../share/vexlorkit/VexlorKit.txt");
    QCOMPARE(path, root->filePath("home/.local/bin/VexlorKit.ini"));
    QVERIFY(!makeFolder);
}

// QTEST_MAIN makes the QCoreApplication that applicationDirPath and applicationFilePath need.
QTEST_MAIN(tst_ProgramPaths)
#include "tst_programpaths.moc"
