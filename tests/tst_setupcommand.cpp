// The set-ups on the built program's command line: --list-setups, --setup, and
// the set-up last chosen, which a launch without a file name starts; and the game
// images named there, which a launch plays alone.
#include "settings/VexlorFile.h"
#include "launch/OptionList.h"
#include "support/FileBytes.h"
#include "StandinReport.h"
#include "settings/TVexlor.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_SetupCommand : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function, so every test and every data row starts from a
    // new tree: root/program holding the program and an empty setups folder, root/tmp, and no
    // report file.
    void init();
    void listSetupsPrintsEveryName();
    void listSetupsSaysWhatItCannotRead();
    void setupChoosesTheSettingsFile_data();
    void setupChoosesTheSettingsFile();
    void setupThatCannotBeReadFails_data();
    void setupThatCannotBeReadFails();
    void imagesAloneArePlayed_data();
    void imagesAloneArePlayed();

private:
    // Filled by Run; exitCode stays -1 and both outputs stay empty when the program times out or
    // does not exit normally.
    struct Result {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // The program, run from its own folder; it keeps its settings beside its file.
    Result Run(const QStringList &arguments) const;
    // Maps a name to root/program/name; with an empty name it gives the program folder itself,
    // which imagesAloneArePlayed stores as cwd.
    QString InProgramFolder(const QString &file) const { return root->filePath("program/" + file); }
    // A settings file that starts the stand-in, with the volume as its mark.
    void WriteSettings(const QString &path, int volume, const QByteArray &more = "") const;

    // Rebuilt by each init; replacing it destroys the previous QTemporaryDir, which removes that
    // test's files.
    std::unique_ptr<QTemporaryDir> root;
    QString reportPath;
};

void tst_SetupCommand::init()
{
    // Assigning here frees the previous tree before the new one is checked.
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    QDir folder(root->path());
    // The setups folder exists by default; tests that need it gone or blocked remove it
    // themselves.
    QVERIFY(folder.mkpath("program/setups") && folder.mkpath("tmp"));
    // A copy, not a link: the program finds its folder through its own file.
    QVERIFY(QFile::copy(VEXLORKIT_PROGRAM, InProgramFolder("VexlorKit")));
    reportPath = root->filePath("report");
    // qputenv changes this process's environment, which QProcess hands to the child, so the
    // child's temporary files stay in root/tmp and vanish with the tree.
    qputenv("TMPDIR", root->filePath("tmp").toLocal8Bit());
    qputenv(standinReportVariable, reportPath.toLocal8Bit());
}

tst_SetupCommand::Result tst_SetupCommand::Run(const QStringList &arguments) const
{
    QProcess program;
    // Relative arguments such as "own.ini" or "games/b.dsk" resolve against root, not against the
    // program folder.
    program.setWorkingDirectory(root->path());
    program.start(InProgramFolder("VexlorKit"), arguments);
    Result result;
    // Allows 30 seconds; on a timeout the process is killed and reaped, and the untouched Result
    // with exit code -1 is returned.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return result;
    }
    // A crash also reports -1, so it can never pass as an expected exit code of 0, 1 or 2.
    result.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    result.out = program.readAllStandardOutput();
    result.err = program.readAllStandardError();
    return result;
}

void tst_SetupCommand::WriteSettings(const QString &path, int volume, const QByteArray &more) const
{
    WriteAll(path, ("[Vexlor]\nVexlorPath=" + standinPath().toLocal8Bit() + "\nVolume=" + QByteArray::number(volume)
                    + "\n[VexlorKit]\ncwd=" + root->path().toLocal8Bit() + "\n" + more)
                       .toStdString());
}

void tst_SetupCommand::listSetupsPrintsEveryName()
{
    // With no setups folder at all, listing is not an error: only Default is printed and the exit
    // code is 0.
    QVERIFY(QDir(InProgramFolder("setups")).removeRecursively());
    Result listed = Run({"--list-setups"});
    QCOMPARE(listed.err, QByteArray());
    QCOMPARE(listed.out, QByteArray("Default\n"));
    QCOMPARE(listed.exitCode, 0);

    QVERIFY(QDir().mkpath(InProgramFolder("setups")));
    // The names cover a space, an escaped slash, a lower-case name, a non-ASCII dash, a hidden
    // file, a lower-case default and a non-.ini file; the expected list leaves out the hidden
    // file, default.ini and notes.txt, and prints AC%2FDC as AC/DC.
    for (const char *file : {"Donkey Kong.ini", "AC%2FDC.ini", "pac.ini", "Adam \u2014 SmartBASIC.ini", ".hidden.ini",
                             "default.ini", "notes.txt"})
        WriteSettings(InProgramFolder(QString("setups/") + file), 1);
    listed = Run({"--list-setups"});
    QCOMPARE(listed.err, QByteArray());
    QCOMPARE(listed.out, QByteArray("Default\nAC/DC\nAdam \u2014 SmartBASIC\nDonkey Kong\npac\n"));
    QCOMPARE(listed.exitCode, 0);
    // Nothing is written for it.
    QVERIFY(!QFile::exists(InProgramFolder("VexlorKit.ini")));
}

void tst_SetupCommand::listSetupsSaysWhatItCannotRead()
{
    QVERIFY(QDir(InProgramFolder("setups")).removeRecursively());
    // A regular file stands where the folder should be; Default is still printed on standard
    // output, but the failure is reported with its reason and exit code 1.
    WriteAll(InProgramFolder("setups"), "a file");
    const Result listed = Run({"--list-setups"});
    QCOMPARE(listed.out, QByteArray("Default\n"));
    QCOMPARE(listed.err, "VexlorKit: Cannot read the set-ups in " + InProgramFolder("setups").toLocal8Bit()
                             + ": Not a directory.\n");
    QCOMPARE(listed.exitCode, 1);
}

// Each row gives the arguments, extra [VexlorKit] text for the usual file, the expected exit code
// and error text, and the settings file that should be started; an empty file means nothing may
// start, and @root stands for the tree's root.
void tst_SetupCommand::setupChoosesTheSettingsFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("choice"); // the [VexlorKit] key of the usual file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QString>("started"); // the settings file the stand-in got
    QTest::newRow("a set-up") << QStringList{"--launch", "--setup", "Donkey Kong"} << QByteArray() << 0 << QByteArray()
                              << "setups/Donkey Kong.ini";
    // The slash in the name is escaped as %2F in the file name, so --setup=AC/DC reads
    // setups/AC%2FDC.ini.
    QTest::newRow("escaped") << QStringList{"--launch", "--setup=AC/DC"} << QByteArray() << 0 << QByteArray()
                             << "setups/AC%2FDC.ini";
    // Naming Default explicitly overrides the set-up last chosen and starts the usual file.
    QTest::newRow("Default") << QStringList{"--launch", "--setup", "Default"} << QByteArray("Setup=AC%2FDC\n") << 0
                             << QByteArray() << "VexlorKit.ini";
    QTest::newRow("none") << QStringList{"--launch"} << QByteArray() << 0 << QByteArray() << "VexlorKit.ini";
    QTest::newRow("the last chosen") << QStringList{"--launch"} << QByteArray("Setup=AC%2FDC\n") << 0 << QByteArray()
                                     << "setups/AC%2FDC.ini";
    // A last-chosen set-up whose file is missing only warns and falls back to the usual file with
    // exit code 0.
    QTest::newRow("the last chosen is gone")
        << QStringList{"--launch"} << QByteArray("Setup=Galaxian\n") << 0
        << QByteArray("VexlorKit: The set-up 'Galaxian' last chosen has gone; the Default settings are used.\n")
        << "VexlorKit.ini";
    QTest::newRow("a file named") << QStringList{"--launch", "--settings", "@root/own.ini"}
                                  << QByteArray("Setup=AC%2FDC\n") << 0 << QByteArray() << "@root/own.ini";
    // Unknown names exit with 2 and list only the set-ups that exist in this test, Default first.
    QTest::newRow("unknown") << QStringList{"--launch", "--setup", "Galaxian"} << QByteArray() << 2
                             << QByteArray("VexlorKit: Unknown set-up 'Galaxian'. Known set-ups: 'Default', "
                                           "'AC/DC', 'Donkey Kong'.\n")
                             << "";
    // Without --launch the name is still checked, and the match is case-sensitive: "donkey kong"
    // does not find "Donkey Kong".
    QTest::newRow("unknown, in a window") << QStringList{"--setup", "donkey kong"} << QByteArray() << 2
                                          << QByteArray("VexlorKit: Unknown set-up 'donkey kong'. Known set-ups: "
                                                        "'Default', 'AC/DC', 'Donkey Kong'.\n")
                                          << "";
    QTest::newRow("with --settings") << QStringList{"--launch", "--setup", "AC/DC", "--settings", "own.ini"}
                                     << QByteArray() << 2
                                     << QByteArray("VexlorKit: The options --setup and --settings cannot be used "
                                                   "together.\n")
                                     << "";
    QTest::newRow("no name") << QStringList{"--launch", "--setup="} << QByteArray() << 2
                             << QByteArray("VexlorKit: The option --setup names no set-up.\n") << "";
}

void tst_SetupCommand::setupChoosesTheSettingsFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, choice);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, error);
    QFETCH(QString, started);
    // The volume marks 1 to 4 make each settings file's option list differ, so the report shows
    // which file was started.
    WriteSettings(InProgramFolder("VexlorKit.ini"), 1, choice);
    WriteSettings(InProgramFolder("setups/Donkey Kong.ini"), 2);
    WriteSettings(InProgramFolder("setups/AC%2FDC.ini"), 3);
    WriteSettings(root->filePath("own.ini"), 4);
    for (QString &argument : arguments)
        argument.replace("@root", root->path());
    // Snapshot of the usual file, compared after the run to prove nothing was written.
    const std::string usual = ReadAll(InProgramFolder("VexlorKit.ini"));

    const Result result = Run(arguments);
    QCOMPARE(result.err, error);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.exitCode, exitCode);
    // A launch writes nothing, and neither does a command line that is wrong.
    QCOMPARE(ReadAll(InProgramFolder("VexlorKit.ini")), usual);
    if (started.isEmpty()) {
        QVERIFY(!QFile::exists(reportPath));
        return;
    }
    const std::optional<StandinReport> report = waitForStandinReport(reportPath);
    QVERIFY(report);
    TVexlor expected;
    VexlorFile(started.startsWith("@root") ? QString(started).replace("@root", root->path()).toStdString()
                                                      : InProgramFolder(started).toStdString()).Load(expected);
    QCOMPARE(report->response, std::optional<QByteArray>(QByteArray::fromStdString(BuildOptionList(expected))));
}

void tst_SetupCommand::setupThatCannotBeReadFails_data()
{
    QTest::addColumn<QString>("blocked"); // a file where the set-ups' folder was, or a folder where its file was
    QTest::addColumn<bool>("named");      // named with --setup, or the set-up last chosen
    QTest::addColumn<QByteArray>("reason");
    // Four rows: each way of choosing the set-up, once with the setups folder replaced by a file
    // and once with the set-up's file replaced by a folder.
    for (const bool named : {false, true}) {
        const char *how = named ? "named" : "last chosen";
        QTest::addRow("%s, its folder a regular file", how) << "setups" << named << QByteArray("Not a directory");
        QTest::addRow("%s, its file a folder", how) << "setups/Donkey Kong.ini" << named << QByteArray("Is a directory");
    }
}

// The set-up is there but cannot be read: --launch says why and starts nothing,
// whether --setup names it or it was chosen last, rather than quietly starting
// the Default settings or calling it unknown; only a set-up that has gone falls
// back to Default, or is unknown.
void tst_SetupCommand::setupThatCannotBeReadFails()
{
    QFETCH(QString, blocked);
    QFETCH(bool, named);
    QFETCH(QByteArray, reason);
    // Named rows leave the usual file without a Setup key; last-chosen rows point it at Donkey
    // Kong.
    WriteSettings(InProgramFolder("VexlorKit.ini"), 1, named ? "" : "Setup=Donkey Kong\n");
    QVERIFY(QDir(InProgramFolder("setups")).removeRecursively());
    if (blocked == "setups")
        WriteAll(InProgramFolder(blocked), "a file");
    else
        QVERIFY(QDir().mkpath(InProgramFolder(blocked)));
    const std::string usual = ReadAll(InProgramFolder("VexlorKit.ini"));

    const Result result = Run(named ? QStringList{"--launch", "--setup", "Donkey Kong"} : QStringList{"--launch"});
    // The error always names the set-up's file, even when the folder above it is what blocks
    // reading; the exit code is 1.
    QCOMPARE(result.err, "VexlorKit: cannot read settings file "
                             + InProgramFolder("setups/Donkey Kong.ini").toLocal8Bit() + ": " + reason + ".\n");
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.exitCode, 1);
    QVERIFY(!QFile::exists(reportPath));
    QCOMPARE(ReadAll(InProgramFolder("VexlorKit.ini")), usual);
}

void tst_SetupCommand::imagesAloneArePlayed_data()
{
    // Each row gives the arguments, expected exit code and error, lines that must appear in the
    // option list and the Volume mark that must appear; @g stands for the games folder.
    QTest::addColumn<QStringList>("arguments"); // @g is the games' folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QByteArrayList>("lines"); // among the option list's, @g as above
    QTest::addColumn<int>("volume");           // the settings file's mark

    const QByteArray g = "@g/";
    // The usual file forces EmuMode 2, yet a cartridge alone gives -cv and a disk or cassette
    // gives -adam, so the mode is picked from the images.
    QTest::newRow("a cartridge") << QStringList{"--launch", "--wait", "@g/Donkey Kong (USA).col"} << 0 << QByteArray()
                                 << QByteArrayList{g + "Donkey Kong (USA).col", "-cv"} << 1;
    QTest::newRow("a disk") << QStringList{"--launch", "@g/adam.DSK"} << 0 << QByteArray()
                            << QByteArrayList{"-diska " + g + "adam.DSK", "-adam"} << 1;
    QTest::newRow("a cassette") << QStringList{"--launch", "@g/tape.ddp"} << 0 << QByteArray()
                                << QByteArrayList{"-tapea " + g + "tape.ddp", "-adam"} << 1;
    // Disks take -diska then -diskb in command-line order, separately from the cassette.
    QTest::newRow("two disks and a cassette, in their order")
        << QStringList{"--launch", "@g/b.dsk", "@g/tape.cas", "@g/adam.DSK"} << 0 << QByteArray()
        << QByteArrayList{"-tapea " + g + "tape.cas", "-diska " + g + "b.dsk", "-diskb " + g + "adam.DSK"} << 1;
    QTest::newRow("relative, from the folder the program started in")
        << QStringList{"--launch", "games/b.dsk"} << 0 << QByteArray() << QByteArrayList{"-diska " + g + "b.dsk"}
        << 1;
    // The Donkey Kong set-up forces EmuMode 1, so even a disk keeps -cv, and its Volume 2 is used.
    QTest::newRow("with a set-up") << QStringList{"--launch", "--setup", "Donkey Kong", "@g/b.dsk"} << 0
                                   << QByteArray() << QByteArrayList{"-diska " + g + "b.dsk", "-volume 2", "-cv"} << 2;
    QTest::newRow("with a settings file") << QStringList{"--launch", "--settings", "own.ini", "@g/rom.bin"} << 0
                                          << QByteArray() << QByteArrayList{g + "rom.bin", "-volume 4", "-adam"} << 4;
    // Rows that fail never reach the report, so their empty lines and volume 0 are not checked.
    QTest::newRow("five disks") << QStringList{"--launch", "@g/b.dsk", "@g/b.dsk", "@g/b.dsk", "@g/adam.DSK",
                                               "@g/b.dsk"}
                                << 2
                                << QByteArray("VexlorKit: There are 5 disk images, and the emulator has four disk "
                                              "drives.\n")
                                << QByteArrayList{} << 0;
    QTest::newRow("missing") << QStringList{"--launch", "@g/gone.rom"} << 2
                             << QByteArray("VexlorKit: Cannot find the image \"@g/gone.rom\": No such file or "
                                           "directory.\n")
                             << QByteArrayList{} << 0;
    QTest::newRow("of no kind") << QStringList{"--launch", "@g/notes.txt"} << 2
                                << QByteArray("VexlorKit: \"@g/notes.txt\" is no game image: the emulator takes "
                                              "cartridges (.rom, .col, .bin), disks (.dsk) and cassettes (.cas, "
                                              ".ddp).\n")
                                << QByteArrayList{} << 0;
}

// The images replace every image row of the settings, and with the usual settings
// the emulation mode is the automatic one, which fits the game; a set-up or file
// named keeps the machine it was made for. Nothing is saved, and a list that the
// rows cannot take starts nothing.
void tst_SetupCommand::imagesAloneArePlayed()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, error);
    QFETCH(QByteArrayList, lines);
    QFETCH(int, volume);
    // Under root, so "games/b.dsk" given relative to the working directory reaches it.
    const QString games = root->filePath("games");
    QVERIFY(QDir().mkpath(games));
    for (const char *file : {"Donkey Kong (USA).col", "adam.DSK", "tape.ddp", "tape.cas", "b.dsk", "rom.bin",
                             "notes.txt"})
        WriteAll(games + "/" + file, "image");
    // Images of the settings' own that the game's replace; relative paths count
    // from another folder than the one stored.
    const QByteArray held = "Cartridge=/old/cart.rom\nDiskB=/old/b.dsk\nCassetteA=/old/a.cas\n";
    // Each forces a machine: the computer (2), or the console (1).
    const auto write = [&](const QString &path, int mark, int mode) {
        WriteAll(path, ("[Vexlor]\nVexlorPath=" + standinPath().toLocal8Bit() + "\nVolume=" + QByteArray::number(mark)
                        + "\nEmuMode=" + QByteArray::number(mode) + "\n" + held + "[VexlorKit]\ncwd="
                        + InProgramFolder("").toLocal8Bit() + "\n")
                           .toStdString());
    };
    // Marks 1, 2 and 4 match the volumes the rows expect; modes are 2, 1 and 2.
    write(InProgramFolder("VexlorKit.ini"), 1, 2);
    write(InProgramFolder("setups/Donkey Kong.ini"), 2, 1);
    write(root->filePath("own.ini"), 4, 2);
    const std::string usual = ReadAll(InProgramFolder("VexlorKit.ini"));
    for (QString &argument : arguments)
        argument.replace("@g", games);

    const Result result = Run(arguments);
    QCOMPARE(result.err, QByteArray(error).replace("@g", games.toLocal8Bit()));
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(ReadAll(InProgramFolder("VexlorKit.ini")), usual);
    // Any failure must leave no report, since nothing may be started.
    if (exitCode != 0) {
        QVERIFY(!QFile::exists(reportPath));
        return;
    }
    const std::optional<StandinReport> report = waitForStandinReport(reportPath);
    QVERIFY(report);
    QVERIFY(report->response);
    // The response may use CRLF line ends, so each line is matched with or without a trailing
    // carriage return.
    const QByteArrayList got = report->response->split('\n');
    const auto has = [&](const QByteArray &line) { return got.contains(line + '\r') || got.contains(line); };
    // Taken by value because replace edits the array in place; on a miss the whole response is
    // printed.
    for (QByteArray line : lines)
        QVERIFY2(has(line.replace("@g", games.toLocal8Bit())), report->response->constData());
    QVERIFY(has("-volume " + QByteArray::number(volume)));
    // None of the held images may survive, because the images given replace every image row.
    for (const QByteArray old : {"/old/cart.rom", "-diskb /old/b.dsk", "-tapea /old/a.cas"})
        QVERIFY2(!has(old), report->response->constData());
}

// Generates main for this test class; the moc include below is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(tst_SetupCommand)
#include "tst_setupcommand.moc"
