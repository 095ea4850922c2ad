// Set-ups on disk: made, listed, renamed and deleted, their desktop entries
// carried along, and the set-up the window opens with.
#include "settings/VexlorFile.h"
#include "support/FileBytes.h"
#include "settings/SetupMenuEntry.h"
#include "settings/Setups.h"
#include "settings/TIniFile.h"
#include "settings/TVexlor.h"

#include <cerrno>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Each test function, and each row of a data-driven one, runs against a fresh temporary root made
// by init(), so no set-up, menu entry or stored choice carries over from one case to the next.
class tst_Setups : public QObject {
    Q_OBJECT

private slots:
    void init();
    void createTakesNameOrSaysWhy_data();
    void createTakesNameOrSaysWhy();
    void createThatFailsLeavesNothing_data();
    void createThatFailsLeavesNothing();
    void foldersAreMadeAsTheSettingsFolderIs_data();
    void foldersAreMadeAsTheSettingsFolderIs();
    void filesPutThereByHandAreSetups();
    void renameCarriesFileEntryAndChoice_data();
    void renameCarriesFileEntryAndChoice();
    void renameThatCannotBeDoneChangesNothing_data();
    void renameThatCannotBeDoneChangesNothing();
    void renameSaysWhenTheEntryCannotFollow();
    void deleteTakesEntryAndChoice();
    void entriesOfAnotherCopyAreNotOurs();
    void menuEntryIsWrittenAndRemoved();
    void menuEntryThatCannotBeWrittenSaysWhy();
    void userEntriesStartThisProgram();
    void chosenSetupReopens();
    void choiceChangesOneKeyOnly();
    void choiceIsReadAsTheFileHasIt_data();
    void choiceIsReadAsTheFileHasIt();
    void choiceThatCannotBeStoredThrows();

private:
    // Replaces every "@root" with the temporary folder's path, so data rows can hold expected
    // paths and messages before the folder exists; "@root/program/setups" becomes the same folder
    // under the current root.
    QString Path(const QString &withRoot) const { return QString(withRoot).replace("@root", root->path()); }
    std::string StdPath(const QString &withRoot) const { return Path(withRoot).toStdString(); }
    // The usual settings file beside the program (its folder exists) or in the
    // configuration folder (made at the first save).
    Setups BesideProgram() const { return Setups({StdPath("@root/program/VexlorKit.ini")}, applications, program); }
    // Beside the path, the true is what makes foldersAreMadeAsTheSettingsFolderIs expect every
    // folder made for these set-ups to be 0700.
    Setups InConfiguration() const
    {
        return Setups({StdPath("@root/config/VexlorKit/VexlorKit.ini"), true}, applications, program);
    }
    // Hidden and system entries are listed too, so a leftover dot-file from a failed write would
    // show up in a comparison. A folder that does not exist gives an empty list, which the failure
    // tests compare against.
    QStringList FilesIn(const QString &folder) const
    {
        return QDir(Path(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // Fails the calling test unless Setups::Create returns an empty message; the lambda is the
    // writer Create calls with the file path it has chosen.
    void Create(const Setups &setups, const std::string &name, int32_t volume = 7);

    // Replaced in init(), so the previous case's folder is deleted when the new one is made.
    std::unique_ptr<QTemporaryDir> root;
    // Set in init() under the root but not made there: menuEntryThatCannotBeWrittenSaysWhy puts a
    // file at @root/data to keep it from being made.
    std::string applications;
    // The blank in this path means every entry compared against MenuEntryText is one written for a
    // program path with a space in it.
    std::string program = "/opt/vexlor kit/vexlorkit";
};

namespace {

// The path at which a set-up's desktop entry is expected: the applications folder joined to
// MenuEntryFileName of the set-up's name.
std::string Entry(const std::string &applications, const std::string &name)
{
    return applications + "/" + MenuEntryFileName(name);
}

QByteArray Bytes(const std::string &path) { return QByteArray::fromStdString(ReadAll(QString::fromStdString(path))); }

} // namespace

void tst_Setups::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    // Only the program folder exists at the start, so BesideProgram's settings folder is there
    // while InConfiguration's must still be made.
    QVERIFY(QDir(root->path()).mkpath("program"));
    applications = StdPath("@root/data/applications");
}

void tst_Setups::Create(const Setups &setups, const std::string &name, int32_t volume)
{
    TVexlor record;
    record.SetVolume(volume);
    QCOMPARE(setups.Create(name, [&](const std::string &file) { VexlorFile(file).Save(record); }), std::string());
}

void tst_Setups::createTakesNameOrSaysWhy_data()
{
    // Names listed here are made first; one prefixed "@folder:" is made as a bare folder under
    // setups, not as a set-up.
    QTest::addColumn<QStringList>("before"); // set-ups made first
    QTest::addColumn<QByteArray>("name");
    // An empty fault means the create must succeed and make the given file under
    // @root/program/setups; a non-empty one is the exact message expected.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("file");
    const QString clash = "There is already a set-up named \"%1\".";
    QTest::newRow("plain") << QStringList() << QByteArray("Pac") << "" << "Pac.ini";
    QTest::newRow("spaces") << QStringList() << QByteArray("Donkey Kong") << "" << "Donkey Kong.ini";
    QTest::newRow("not ASCII") << QStringList() << QByteArray("Adam \u2014 SmartBASIC") << ""
                               << "Adam \u2014 SmartBASIC.ini";
    // A slash cannot be in a file name, so it is written as %2F: "AC/DC" is stored as
    // "AC%2FDC.ini".
    QTest::newRow("slash") << QStringList() << QByteArray("AC/DC") << "" << "AC%2FDC.ini";
    // The leading dot is escaped as %2E so the file is not a hidden one, which List would skip.
    QTest::newRow("leading dot") << QStringList() << QByteArray(".hack") << "" << "%2Ehack.ini";
    QTest::newRow("control character") << QStringList() << QByteArray("Tab\there") << "" << "Tab%09here.ini";
    QTest::newRow("beside others") << QStringList{"Pac", "AC/DC"} << QByteArray("Pac 2") << "" << "Pac 2.ini";
    // The message quotes the existing set-up as it was made, not as it was typed, as the next row
    // shows with "DONKEY kong".
    QTest::newRow("clash") << QStringList{"Donkey Kong"} << QByteArray("Donkey Kong") << clash.arg("Donkey Kong")
                           << "";
    QTest::newRow("clash without regard to case")
        << QStringList{"Donkey Kong"} << QByteArray("DONKEY kong") << clash.arg("Donkey Kong") << "";
    // A name that looks like another set-up's escaped file name still clashes, and the message
    // gives that set-up's name, "AC/DC".
    QTest::newRow("clash of file names") << QStringList{"AC/DC"} << QByteArray("ac%2fdc") << clash.arg("AC/DC") << "";
    QTest::newRow("empty") << QStringList() << QByteArray() << "A set-up needs a name." << "";
    QTest::newRow("blanks") << QStringList() << QByteArray("  ") << "A set-up needs a name." << "";
    QTest::newRow("Default") << QStringList() << QByteArray("default")
                             << "\"Default\" is the name of the usual settings; choose another one." << "";
    QTest::newRow("too long") << QStringList() << QByteArray(300, 'x') << "The name is too long for a file name."
                              << "";
    // A folder already at the file's path blocks the name; the message gives the full path, which
    // Path expands.
    QTest::newRow("taken by a folder") << QStringList{"@folder:Pac.ini"} << QByteArray("Pac")
                                       << "The name is taken by @root/program/setups/Pac.ini." << "";
}

void tst_Setups::createTakesNameOrSaysWhy()
{
    QFETCH(QStringList, before);
    QFETCH(QByteArray, name);
    QFETCH(QString, fault);
    QFETCH(QString, file);
    const Setups setups = BesideProgram();
    for (const QString &other : before) {
        // mid(8) drops the eight characters of "@folder:", leaving the name to make as a folder.
        if (other.startsWith("@folder:"))
            QVERIFY(QDir(root->path()).mkpath("program/setups/" + other.mid(8)));
        else
            Create(setups, other.toStdString());
    }
    // Taken before the create so a failing row can show that the folder is left exactly as it was.
    const QStringList filesBefore = FilesIn("@root/program/setups");

    TVexlor record;
    record.SetVolume(13);
    record.SetCartridge("/games/one.rom");
    const std::string failure = setups.Create(name.toStdString(), [&](const std::string &path) {
        VexlorFile(path).Save(record);
    });
    QCOMPARE(QString::fromStdString(failure), Path(fault));
    if (!fault.isEmpty()) {
        QCOMPARE(FilesIn("@root/program/setups"), filesBefore);
        return;
    }
    const std::string path = StdPath("@root/program/setups/" + file);
    // File, Find and NameOfFile must agree on the one path, so a name maps to its file and back
    // again.
    QCOMPARE(setups.File(name.toStdString()), path);
    QCOMPARE(setups.Find(name.toStdString()), std::optional<std::string>(path));
    QCOMPARE(setups.NameOfFile(path), std::optional<std::string>(name.toStdString()));
    TVexlor loaded;
    // Volume 13 and the cartridge prove the writer passed to Create is what filled the new file.
    VexlorFile(path).Load(loaded);
    QCOMPARE(loaded.Volume, 13);
    QCOMPARE(loaded.Cartridge, std::string("/games/one.rom"));
    std::vector<std::string> names;
    QCOMPARE(setups.List(names), std::string());
    QVERIFY(std::find(names.begin(), names.end(), name.toStdString()) != names.end());
    // The count is one more than the set-ups made first; for "beside others" that is 3, so
    // "Default" is not among the listed names.
    QCOMPARE(names.size(), std::size_t(before.size() + 1));
    // The usual settings file is not touched.
    QVERIFY(!QFile::exists(Path("@root/program/VexlorKit.ini")));
}

void tst_Setups::createThatFailsLeavesNothing_data()
{
    QTest::addColumn<QString>("defaultFile");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<QString>("failure");
    QTest::newRow("usual folder missing") << "@root/missing/VexlorKit.ini" << false
                                          << "Unable to write to @root/missing/setups: No such file or directory.";
    QTest::newRow("usual folder under a file") << "@root/file/VexlorKit.ini" << false
                                               << "Cannot read the set-ups in @root/file/setups: Not a directory.";
    QTest::newRow("set-ups folder is a file") << "@root/taken/VexlorKit.ini" << false
                                              << "Cannot read the set-ups in @root/taken/setups: Not a directory.";
    QTest::newRow("the settings cannot be written") << "@root/program/VexlorKit.ini" << true
                                                    << "Unable to write to @root/program/setups/Pac.ini: No space left on device.";
}

void tst_Setups::createThatFailsLeavesNothing()
{
    QFETCH(QString, defaultFile);
    QFETCH(bool, writeFails);
    QFETCH(QString, failure);
    // A plain file at @root/file, and another at @root/taken/setups, are what the "under a file"
    // and "is a file" rows run into.
    WriteAll(Path("@root/file"), "a file");
    QVERIFY(QDir(root->path()).mkpath("taken"));
    WriteAll(Path("@root/taken/setups"), "a file");
    const Setups setups({StdPath(defaultFile)}, applications, program);
    const std::string result = setups.Create("Pac", [&](const std::string &file) {
        // Throwing IniWriteError with ENOSPC plays a full disk; Create turns the error into its
        // message instead of letting it out.
        if (writeFails)
            throw IniWriteError(file, ENOSPC, "No space left on device");
        TVexlor record;
        VexlorFile(file).Save(record);
    });
    QCOMPARE(QString::fromStdString(result), Path(failure));
    QVERIFY(!setups.Find("Pac"));
    // For the last row this shows the partly made set-up is not left behind; the other rows never
    // reach this folder.
    QCOMPARE(FilesIn("@root/program/setups"), QStringList());
}

void tst_Setups::foldersAreMadeAsTheSettingsFolderIs_data()
{
    QTest::addColumn<bool>("inConfiguration");
    QTest::newRow("beside the program") << false;
    QTest::newRow("in the configuration folder") << true;
}

// In the configuration folder every folder made is the user's alone, as the
// settings folder is; beside the program the folder is made as any other.
void tst_Setups::foldersAreMadeAsTheSettingsFolderIs()
{
    QFETCH(bool, inConfiguration);
    const Setups setups = inConfiguration ? InConfiguration() : BesideProgram();
    // A known mask of 022 makes the 0755 expected beside the program certain; the old mask is put
    // back at once so later tests are unaffected.
    const mode_t mask = umask(022);
    Create(setups, "Pac");
    umask(mask);
    const QStringList made = inConfiguration ? QStringList{"@root/config", "@root/config/VexlorKit",
                                                           "@root/config/VexlorKit/setups"}
                                             : QStringList{"@root/program/setups"};
    for (const QString &folder : made) {
        struct stat status;
        QCOMPARE(stat(QFile::encodeName(Path(folder)).constData(), &status), 0);
        // Only the permission bits are compared: 0700 in the configuration folder even under a 022
        // mask, 0755 beside the program.
        QCOMPARE(status.st_mode & 0777, inConfiguration ? 0700u : 0755u);
    }
    QCOMPARE(QString::fromStdString(setups.Folder()),
             Path(inConfiguration ? "@root/config/VexlorKit/setups" : "@root/program/setups"));
    // The usual settings file is not made for it.
    QVERIFY(!QFile::exists(QString::fromStdString(setups.DefaultFile().path)));
}

void tst_Setups::filesPutThereByHandAreSetups()
{
    const Setups setups = BesideProgram();
    std::vector<std::string> names;
    // Before the set-ups folder exists, listing succeeds with no names rather than failing.
    QCOMPARE(setups.List(names), std::string());
    QCOMPARE(names, std::vector<std::string>());

    QDir folder(Path("@root/program/setups"));
    QVERIFY(folder.mkpath("."));
    // Only some of these count: the hidden file, "default.ini", "notes.txt", "Game.INI", the
    // temporary-looking name and "%41dam.ini" are all left out of the list checked below.
    for (const char *file : {"Donkey Kong.ini", "pac.ini", "AC%2FDC.ini", ".hidden.ini", "default.ini", "notes.txt",
                             "Game.INI", ".VexlorKit.ini.123.new", "%41dam.ini"})
        WriteAll(folder.filePath(file), "[Vexlor]\n");
    // A folder, a link to a set-up file and a link to nothing, all ending in .ini: only the link
    // to a file is listed.
    QVERIFY(folder.mkpath("Folder.ini"));
    QVERIFY(QFile::link(folder.filePath("pac.ini"), folder.filePath("Linked.ini")));
    QVERIFY(QFile::link(folder.filePath("gone"), folder.filePath("Dangling.ini")));

    QCOMPARE(setups.List(names), std::string());
    // "AC%2FDC.ini" is listed as "AC/DC" and the link as "Linked"; the folder and the dangling
    // link are missing.
    QCOMPARE(names, (std::vector<std::string>{"AC/DC", "Donkey Kong", "Linked", "pac"}));
    QCOMPARE(setups.Find("AC/DC"), std::optional<std::string>(folder.filePath("AC%2FDC.ini").toStdString()));
    // "Default" is found as the usual settings file even though List never names it.
    QCOMPARE(setups.Find("Default"), std::optional<std::string>(setups.DefaultFile().path));
    for (const char *none : {"Folder", "Dangling", "hidden", ".hidden", "default", "Game", "notes"})
        QVERIFY2(!setups.Find(none), none);

    // A file named on the command line may be one of them.
    QCOMPARE(setups.NameOfFile(StdPath("@root/program/setups/../setups/AC%2FDC.ini")),
             std::optional<std::string>("AC/DC"));
    // The "." here, like the ".." above, is resolved before the path is matched against the
    // set-ups folder and the usual file.
    QCOMPARE(setups.NameOfFile(StdPath("@root/program/./VexlorKit.ini")), std::optional<std::string>("Default"));
    QCOMPARE(setups.NameOfFile(StdPath("@root/program/setups/.hidden.ini")), std::nullopt);
    // Only files directly in the set-ups folder are set-ups; one in a subfolder or in another
    // folder is not.
    QCOMPARE(setups.NameOfFile(StdPath("@root/program/setups/deeper/Pac.ini")), std::nullopt);
    QCOMPARE(setups.NameOfFile(StdPath("@root/elsewhere/Pac.ini")), std::nullopt);
}

void tst_Setups::renameCarriesFileEntryAndChoice_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("newName");
    // inMenu says whether the set-up has a desktop entry before the rename, chosen whether it is
    // the stored choice; "Other" holds whichever it is not.
    QTest::addColumn<bool>("inMenu");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("plain") << QByteArray("Donkey Kong") << QByteArray("Donkey Kong Jr.") << true << true;
    QTest::newRow("to a slash") << QByteArray("ACDC") << QByteArray("AC/DC") << true << false;
    QTest::newRow("from a slash") << QByteArray("AC/DC") << QByteArray("Adam \u2014 SmartBASIC") << false << true;
    // A change of case alone must go through even though names clash without regard to case;
    // "itself" must succeed and change nothing.
    QTest::newRow("case only") << QByteArray("pac") << QByteArray("Pac") << true << true;
    QTest::newRow("itself") << QByteArray("Pac") << QByteArray("Pac") << true << true;
}

void tst_Setups::renameCarriesFileEntryAndChoice()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, newName);
    QFETCH(bool, inMenu);
    QFETCH(bool, chosen);
    const Setups setups = InConfiguration();
    Create(setups, name.toStdString(), 11);
    Create(setups, "Other");
    if (inMenu)
        QCOMPARE(setups.ShowInMenu(name.toStdString(), true), std::string());
    QCOMPARE(setups.ShowInMenu("Other", true), std::string());
    setups.StoreChoice(chosen ? name.toStdString() : "Other");
    // Taken before the rename so the file can be shown to have moved with its bytes unchanged.
    const QByteArray settings = Bytes(setups.File(name.toStdString()));

    QCOMPARE(setups.Rename(name.toStdString(), newName.toStdString()), std::string());

    const std::string file = setups.File(newName.toStdString());
    QCOMPARE(Bytes(file), settings);
    std::vector<std::string> names;
    QCOMPARE(setups.List(names), std::string());
    QCOMPARE(names.size(), std::size_t(2));
    QVERIFY(std::find(names.begin(), names.end(), newName.toStdString()) != names.end());
    // The entry follows the rename only when there was one; none is made for a set-up that was not
    // in the menu.
    QCOMPARE(setups.HasMenuEntry(newName.toStdString()), inMenu);
    QCOMPARE(setups.Chosen(), chosen ? newName.toStdString() : std::string("Other"));
    QVERIFY(setups.HasMenuEntry("Other"));
    // Renamed to itself, the old name is the new one, so the checks that it is gone do not apply.
    if (name == newName)
        return;
    // For "case only" the old spelling "pac" must no longer be found, nor its entry be left on
    // disk.
    QVERIFY(!setups.Find(name.toStdString()));
    QVERIFY(!setups.HasMenuEntry(name.toStdString()));
    QVERIFY(!QFile::exists(QString::fromStdString(Entry(applications, name.toStdString()))));
    if (inMenu)
        QVERIFY(Bytes(Entry(applications, newName.toStdString())).contains(QByteArray::fromStdString(file)));
}

void tst_Setups::renameThatCannotBeDoneChangesNothing_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("newName");
    QTest::addColumn<QString>("failure");
    // The clash message names the existing set-up as it was made, "Donkey Kong", not the lowercase
    // name typed.
    QTest::newRow("clash") << QByteArray("Pac") << QByteArray("donkey kong")
                           << "There is already a set-up named \"Donkey Kong\".";
    QTest::newRow("Default") << QByteArray("Default") << QByteArray("Mine")
                             << "The set-up \"Default\" cannot be renamed.";
    QTest::newRow("to Default") << QByteArray("Pac") << QByteArray("Default")
                                << "\"Default\" is the name of the usual settings; choose another one.";
    QTest::newRow("unknown") << QByteArray("Galaxian") << QByteArray("Galaga")
                             << "There is no set-up named \"Galaxian\".";
    QTest::newRow("blank") << QByteArray("Pac") << QByteArray(" ") << "A set-up needs a name.";
}

void tst_Setups::renameThatCannotBeDoneChangesNothing()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, newName);
    QFETCH(QString, failure);
    const Setups setups = BesideProgram();
    Create(setups, "Pac");
    Create(setups, "Donkey Kong");
    QCOMPARE(setups.ShowInMenu("Pac", true), std::string());
    // The set-up files and entries are taken before the failed rename and must be the same after
    // it.
    const QStringList files = FilesIn("@root/program/setups");
    const QStringList entries = FilesIn("@root/data/applications");
    QCOMPARE(QString::fromStdString(setups.Rename(name.toStdString(), newName.toStdString())), failure);
    QCOMPARE(FilesIn("@root/program/setups"), files);
    QCOMPARE(FilesIn("@root/data/applications"), entries);
    // A rename that fails must not make the usual settings file either.
    QVERIFY(!QFile::exists(Path("@root/program/VexlorKit.ini")));
}

// The set-up is renamed even so, and the message says what did not follow it.
void tst_Setups::renameSaysWhenTheEntryCannotFollow()
{
    const Setups setups = BesideProgram();
    Create(setups, "Pac");
    QCOMPARE(setups.ShowInMenu("Pac", true), std::string());
    const std::string blocked = Entry(applications, "Ms. Pac");
    // A folder at the path where the new entry would go makes writing the entry fail.
    QVERIFY(QDir().mkpath(QString::fromStdString(blocked)));
    // Rename still returns a message, naming the entry it could not write, though the file was
    // moved.
    QCOMPARE(setups.Rename("Pac", "Ms. Pac"), "Unable to write to " + blocked + ": Is a directory.");
    QVERIFY(setups.Find("Ms. Pac"));
    QVERIFY(!setups.Find("Pac"));
    // The entry of the old name would start a file that is gone.
    QVERIFY(!QFile::exists(QString::fromStdString(Entry(applications, "Pac"))));
}

void tst_Setups::deleteTakesEntryAndChoice()
{
    const Setups setups = InConfiguration();
    // The usual file is written by hand first, with a comment, so the check after the delete can
    // show it comes back byte for byte.
    const QByteArray usual = "; mine\n[VexlorKit]\ncwd=/games\n";
    QVERIFY(QDir().mkpath(Path("@root/config/VexlorKit")));
    WriteAll(QString::fromStdString(setups.DefaultFile().path), usual.toStdString());
    Create(setups, "AC/DC");
    Create(setups, "Pac");
    QCOMPARE(setups.ShowInMenu("AC/DC", true), std::string());
    QCOMPARE(setups.ShowInMenu("Pac", true), std::string());
    setups.StoreChoice("AC/DC");

    QCOMPARE(setups.Delete("AC/DC"), std::string());
    QVERIFY(!setups.Find("AC/DC"));
    QVERIFY(!QFile::exists(QString::fromStdString(Entry(applications, "AC/DC"))));
    QCOMPARE(setups.Chosen(), std::string("Default"));
    // Storing "AC/DC" as the choice added a key to the usual file; deleting the chosen set-up
    // takes the key out and leaves the file as it was written.
    QCOMPARE(Bytes(setups.DefaultFile().path), usual);
    QVERIFY(setups.HasMenuEntry("Pac"));
    std::vector<std::string> names;
    QCOMPARE(setups.List(names), std::string());
    QCOMPARE(names, std::vector<std::string>{"Pac"});

    // A second delete of the same name finds nothing; "Default" can never be deleted and its file
    // stays.
    QCOMPARE(QString::fromStdString(setups.Delete("AC/DC")), "There is no set-up named \"AC/DC\".");
    QCOMPARE(QString::fromStdString(setups.Delete("Default")), "The set-up \"Default\" cannot be deleted.");
    QVERIFY(QFile::exists(QString::fromStdString(setups.DefaultFile().path)));
}

// Two copies of the program (one installed, one in a folder of its own) may both
// have a set-up "Pac": each sees, and removes, only the entry that starts its own.
void tst_Setups::entriesOfAnotherCopyAreNotOurs()
{
    const Setups mine = BesideProgram();
    const Setups theirs = InConfiguration();
    Create(mine, "Pac");
    Create(theirs, "Pac");
    // Both share one applications folder, so their "Pac" entries would be at the same path; here
    // only theirs is written.
    QCOMPARE(theirs.ShowInMenu("Pac", true), std::string());
    // The entry at Pac's path starts the other copy's file, so it does not count as mine.
    QVERIFY(!mine.HasMenuEntry("Pac"));
    // Hiding an entry that is not ours succeeds and leaves it, and so does deleting the set-up.
    QCOMPARE(mine.ShowInMenu("Pac", false), std::string());
    QCOMPARE(mine.Delete("Pac"), std::string());
    QVERIFY(theirs.HasMenuEntry("Pac"));
    QVERIFY(Bytes(Entry(applications, "Pac")).contains(QByteArray::fromStdString(theirs.File("Pac"))));
}

void tst_Setups::menuEntryIsWrittenAndRemoved()
{
    const Setups setups = InConfiguration();
    Create(setups, "Adam \u2014 SmartBASIC");
    const std::string name = "Adam \u2014 SmartBASIC";
    QVERIFY(!setups.HasMenuEntry(name));
    QCOMPARE(setups.ShowInMenu(name, true), std::string());
    QVERIFY(setups.HasMenuEntry(name));
    // The entry holds exactly the text MenuEntryText gives for this program, name, file and
    // application id.
    QCOMPARE(Bytes(Entry(applications, name)),
             QByteArray::fromStdString(MenuEntryText(program, name, setups.File(name), "org.vexlorkit.VexlorKit")));
    // Made for the user alone, as XDG folders are.
    QCOMPARE(QFileInfo(QString::fromStdString(applications)).permissions() & QFile::ReadGroup, 0);
    QCOMPARE(setups.ShowInMenu(name, false), std::string());
    QVERIFY(!setups.HasMenuEntry(name));
    // The entry is gone and nothing else was left in the folder; taking it out again also
    // succeeds.
    QCOMPARE(FilesIn("@root/data/applications"), QStringList());
    QCOMPARE(setups.ShowInMenu(name, false), std::string());

    // The program's own entry opens the usual settings.
    QCOMPARE(QString::fromStdString(setups.ShowInMenu("Default", true)),
             "The set-up \"Default\" is in the applications menu as VexlorKit itself.");
    QVERIFY(!setups.HasMenuEntry("Default"));
    QCOMPARE(QString::fromStdString(setups.ShowInMenu("Galaxian", true)), "There is no set-up named \"Galaxian\".");
}

void tst_Setups::menuEntryThatCannotBeWrittenSaysWhy()
{
    // A file at @root/data keeps the applications folder from being made, so the entry cannot be
    // written.
    WriteAll(Path("@root/data"), "a file");
    const Setups setups = BesideProgram();
    Create(setups, "Pac");
    QCOMPARE(QString::fromStdString(setups.ShowInMenu("Pac", true)),
             Path("Unable to write to @root/data/applications: Not a directory."));
    QVERIFY(!setups.HasMenuEntry("Pac"));
    // With an empty program path there is nothing for an entry to start, and ShowInMenu says so.
    const Setups withoutProgram({StdPath("@root/program/VexlorKit.ini")}, applications, "");
    QCOMPARE(QString::fromStdString(withoutProgram.ShowInMenu("Pac", true)),
             "\"Pac\" cannot be shown in the applications menu: the program's own file cannot be found.");
    // A lone \xe9 byte is not valid UTF-8: the set-up file can be made, but its name cannot go in
    // a desktop entry.
    Create(setups, "Caf\xe9");
    QCOMPARE(setups.ShowInMenu("Caf\xe9", true), "\"Caf\xe9\" cannot be shown in the applications menu: desktop "
                                                 "entries hold only UTF-8 text, and its name or file is not.");
}

// The window's set-ups put their entries where the user's desktop looks, and the
// entries start the program that wrote them.
void tst_Setups::userEntriesStartThisProgram()
{
    // XDG_DATA_HOME is saved and put back straight after OfUser, so the entries landing in
    // @root/data/applications show the folder is read when the set-ups are made.
    const std::optional<QByteArray> saved =
        qEnvironmentVariableIsSet("XDG_DATA_HOME") ? std::optional(qgetenv("XDG_DATA_HOME")) : std::nullopt;
    qputenv("XDG_DATA_HOME", Path("@root/data").toLocal8Bit());
    const Setups setups = Setups::OfUser({StdPath("@root/program/VexlorKit.ini")});
    if (saved)
        qputenv("XDG_DATA_HOME", *saved);
    else
        qunsetenv("XDG_DATA_HOME");
    Create(setups, "Pac");
    QCOMPARE(setups.ShowInMenu("Pac", true), std::string());
    // OfUser takes the running program's own path, here the test binary, as the program its
    // entries start.
    QCOMPARE(Bytes(Entry(applications, "Pac")),
             QByteArray::fromStdString(
                 MenuEntryText(QCoreApplication::applicationFilePath().toStdString(), "Pac", setups.File("Pac"),
                               "org.vexlorkit.VexlorKit")));
}

// The window reopens with the set-up last chosen; whether its file is still there
// is for whoever opens it to find out.
void tst_Setups::chosenSetupReopens()
{
    const Setups setups = InConfiguration();
    // With nothing stored, the choice is the usual settings.
    QCOMPARE(setups.Chosen(), std::string("Default"));
    Create(setups, "AC/DC");
    setups.StoreChoice("AC/DC");
    QCOMPARE(setups.Chosen(), std::string("AC/DC"));
    // A second Setups over the same usual file, with no applications folder or program, reads the
    // same choice: it is kept in that file.
    QCOMPARE(Setups({setups.DefaultFile().path, true}, "", "").Chosen(), std::string("AC/DC"));
    QVERIFY(QFile::remove(QString::fromStdString(setups.File("AC/DC"))));
    // Removing the set-up's file does not change what Chosen reports.
    QCOMPARE(setups.Chosen(), std::string("AC/DC"));
}

void tst_Setups::choiceChangesOneKeyOnly()
{
    const Setups setups = BesideProgram();
    // Comments, unknown keys and sections, and a UTF-8 byte order mark stay as they are.
    const std::string usual = "\xef\xbb\xbf; mine\r\n[Vexlor]\r\nVolume=3\r\n[VexlorKit]\r\ncwd=/games\r\n"
                              "Page=2\r\n\r\n[Other]\r\nx = 1\r\n";
    const QString file = QString::fromStdString(setups.DefaultFile().path);
    // Nothing is written while nothing changes: no file is made.
    setups.StoreChoice("Default");
    QVERIFY(!QFile::exists(file));
    WriteAll(file, usual);
    Create(setups, "Donkey Kong");
    Create(setups, "AC/DC");

    setups.StoreChoice("Donkey Kong");
    // The key goes at the end of the [VexlorKit] section, after Page=2 and before the blank line,
    // with the file's own CRLF line ends.
    QCOMPARE(ReadAll(file), "\xef\xbb\xbf; mine\r\n[Vexlor]\r\nVolume=3\r\n[VexlorKit]\r\ncwd=/games\r\nPage=2\r\n"
                            "Setup=Donkey Kong\r\n\r\n[Other]\r\nx = 1\r\n");
    setups.StoreChoice("AC/DC");
    // The slash is stored escaped, as in the file name: "AC/DC" is written as AC%2FDC.
    QCOMPARE(ReadAll(file), "\xef\xbb\xbf; mine\r\n[Vexlor]\r\nVolume=3\r\n[VexlorKit]\r\ncwd=/games\r\nPage=2\r\n"
                            "Setup=AC%2FDC\r\n\r\n[Other]\r\nx = 1\r\n");
    setups.StoreChoice("Default");
    // Going back to "Default" removes the key, leaving the file byte for byte as it was written by
    // hand.
    QCOMPARE(ReadAll(file), usual);
}

void tst_Setups::choiceIsReadAsTheFileHasIt_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("none") << QByteArray("[VexlorKit]\ncwd=/games\n") << "Default";
    QTest::newRow("written by hand") << QByteArray("[VexlorKit]\nSetup=Donkey Kong\n") << "Donkey Kong";
    // Section and key are matched without regard to case.
    QTest::newRow("any case of the key") << QByteArray("[vexlorkit]\nsetup=Donkey Kong\n") << "Donkey Kong";
    QTest::newRow("escaped") << QByteArray("[VexlorKit]\nSetup=AC%2FDC\n") << "AC/DC";
    QTest::newRow("Default") << QByteArray("[VexlorKit]\nSetup=Default\n") << "Default";
    QTest::newRow("empty") << QByteArray("[VexlorKit]\nSetup=\n") << "Default";
    // Its file is not looked at: whoever opens it finds out.
    QTest::newRow("gone") << QByteArray("[VexlorKit]\nSetup=Galaxian\n") << "Galaxian";
    // The value must be the escaped file name: "AC/DC" written as it is does not name a set-up and
    // reads as "Default".
    QTest::newRow("a name, not its file") << QByteArray("[VexlorKit]\nSetup=AC/DC\n") << "Default";
    // ".hidden.ini" is made in the test, so this row is refused for naming a hidden file, not for
    // a missing one.
    QTest::newRow("a hidden file") << QByteArray("[VexlorKit]\nSetup=.hidden\n") << "Default";
    // The key counts only in [VexlorKit]; in another section it is ignored.
    QTest::newRow("another section") << QByteArray("[Vexlor]\nSetup=Donkey Kong\n") << "Default";
}

void tst_Setups::choiceIsReadAsTheFileHasIt()
{
    QFETCH(QByteArray, section);
    QFETCH(QString, chosen);
    const Setups setups = BesideProgram();
    Create(setups, "Donkey Kong");
    Create(setups, "AC/DC");
    // Makes the file the "a hidden file" row points at.
    WriteAll(Path("@root/program/setups/.hidden.ini"), "");
    WriteAll(QString::fromStdString(setups.DefaultFile().path), section.toStdString());
    QCOMPARE(QString::fromStdString(setups.Chosen()), chosen);
}

void tst_Setups::choiceThatCannotBeStoredThrows()
{
    WriteAll(Path("@root/file"), "a file");
    // The usual file would be under a plain file, so it cannot be written.
    const Setups setups({StdPath("@root/file/VexlorKit.ini")}, applications, program);
    // Unlike Create, Rename and Delete, which return a message, StoreChoice throws IniWriteError
    // when it cannot write.
    QVERIFY_THROWS_EXCEPTION(IniWriteError, setups.StoreChoice("Pac"));
}

QTEST_MAIN(tst_Setups)
#include "tst_setups.moc"
