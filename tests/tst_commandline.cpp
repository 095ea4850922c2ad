// The command line: what each set of arguments asks for, the settings file it
// names byte for byte, and the one-line message for arguments that are wrong;
// and the one line of the built program when it finds no display.
#include "app/CommandLine.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each slot with a _data twin runs once for every row that twin adds, and QFETCH takes the columns
// by name. Most slots construct CommandLine in this process. versionSaysWhatTheLicenceAsks and
// noDisplayIsOneLine instead start the built program at VEXLORKIT_PROGRAM and read what it prints.
class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void argumentsAreRead_data();
    void argumentsAreRead();
    void qtOptionsPassOnAsQtReadsThem_data();
    void qtOptionsPassOnAsQtReadsThem();
    void helpNamesEveryOption();
    void versionSaysWhatTheLicenceAsks();
    void setupOptionsAreRead_data();
    void setupOptionsAreRead();
    void noDisplayIsOneLine_data();
    void noDisplayIsOneLine();
};

// Registers the enum with Qt's meta-type system, so that QTest::addColumn<Action> and QFETCH can
// carry it in a data row.
Q_DECLARE_METATYPE(CommandLine::Action)

void tst_CommandLine::argumentsAreRead_data()
{
    using Action = CommandLine::Action;
    // Each row has four columns: the arguments a user types after the program name, the action
    // expected, the settings file expected as raw bytes (empty when none is taken), and the
    // one-line error (empty when the arguments are accepted).
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("settingsFile");
    QTest::addColumn<QByteArray>("error");
    // With no arguments at all, the program opens the window, with no settings file and no error.
    QTest::newRow("none") << QList<QByteArray>{} << Action::Window << QByteArray() << QByteArray();
    // The value may come as the next argument.
    QTest::newRow("settings file") << QList<QByteArray>{"--settings", "games/one.ini"} << Action::Window
                                   << QByteArray("games/one.ini") << QByteArray();
    // The value may also be joined with '='. Either way the stored bytes are exactly what follows,
    // including the leading slash.
    QTest::newRow("settings file after =") << QList<QByteArray>{"--settings=/games/two.ini"} << Action::Window
                                           << QByteArray("/games/two.ini") << QByteArray();
    // A path holding a byte that is not valid UTF-8 must come back unchanged. That is why the
    // settings file is compared as a QByteArray and not as decoded text.
    QTest::newRow("settings file, not UTF-8") << QList<QByteArray>{"--settings", "/games/\xe9t\xe9.ini"}
                                              << Action::Window << QByteArray("/games/\xe9t\xe9.ini") << QByteArray();
    // A second --settings is an error even though each value is fine on its own. An error row then
    // reports no settings file at all.
    QTest::newRow("a second settings file") << QList<QByteArray>{"--settings", "a.ini", "--settings", "b.ini"}
                                            << Action::Error << QByteArray()
                                            << QByteArray("The option --settings is given more than once.");
    // Giving the very same file twice still counts as twice, even when one is joined with '=' and
    // one is apart. The error also wins over --launch.
    QTest::newRow("the same settings file twice")
        << QList<QByteArray>{"--launch", "--settings=a.ini", "--settings", "a.ini"} << Action::Error << QByteArray()
        << QByteArray("The option --settings is given more than once.");
    QTest::newRow("launch") << QList<QByteArray>{"--launch"} << Action::Launch << QByteArray() << QByteArray();
    // --launch and --settings combine; the file is still reported.
    QTest::newRow("launch with a settings file") << QList<QByteArray>{"--launch", "--settings", "one.ini"}
                                                 << Action::Launch << QByteArray("one.ini") << QByteArray();
    // --wait turns a launch into LaunchAndWait.
    QTest::newRow("launch and wait") << QList<QByteArray>{"--launch", "--wait"} << Action::LaunchAndWait
                                     << QByteArray() << QByteArray();
    // Order does not matter: --wait given before --launch, with a settings file in between, still
    // gives LaunchAndWait.
    QTest::newRow("wait, in any order") << QList<QByteArray>{"--wait", "--settings", "one.ini", "--launch"}
                                        << Action::LaunchAndWait << QByteArray("one.ini") << QByteArray();
    // --wait without --launch is rejected, both alone and after a settings file, with the same
    // message.
    QTest::newRow("wait without a launch") << QList<QByteArray>{"--wait"} << Action::Error << QByteArray()
                                           << QByteArray("The option --wait is for --launch only.");
    QTest::newRow("wait for a window") << QList<QByteArray>{"--settings", "one.ini", "--wait"} << Action::Error
                                       << QByteArray() << QByteArray("The option --wait is for --launch only.");
    QTest::newRow("help") << QList<QByteArray>{"--help"} << Action::Help << QByteArray() << QByteArray();
    // -h is the short form of --help.
    QTest::newRow("-h") << QList<QByteArray>{"-h"} << Action::Help << QByteArray() << QByteArray();
    // Help overrides a --launch given earlier on the line.
    QTest::newRow("help before a launch") << QList<QByteArray>{"--launch", "--help"} << Action::Help << QByteArray()
                                          << QByteArray();
    QTest::newRow("version") << QList<QByteArray>{"--version"} << Action::Version << QByteArray() << QByteArray();
    // -v is the short form of --version.
    QTest::newRow("-v") << QList<QByteArray>{"-v"} << Action::Version << QByteArray() << QByteArray();
    // An unknown option is named in the error without its leading dashes, so --frob is quoted as
    // 'frob'.
    QTest::newRow("unknown option") << QList<QByteArray>{"--launch", "--frob"} << Action::Error << QByteArray()
                                    << QByteArray("Unknown option 'frob'.");
    // An unknown name that is not UTF-8 is quoted back as its raw byte. That is why the error
    // column holds bytes too.
    QTest::newRow("unknown option, not UTF-8") << QList<QByteArray>{"--\xe9"} << Action::Error << QByteArray()
                                               << QByteArray("Unknown option '\xe9'.");
    // --help-all, which QCommandLineParser's help option adds, counts here as an unknown option
    // like any other.
    QTest::newRow("Qt's help of its own options") << QList<QByteArray>{"--help-all"} << Action::Error
                                                  << QByteArray() << QByteArray("Unknown option 'help-all'.");
    // When --settings is the last argument, it has no value to take. This message quotes the
    // option with its dashes, unlike the unknown-option message.
    QTest::newRow("settings file missing") << QList<QByteArray>{"--settings"} << Action::Error << QByteArray()
                                           << QByteArray("Missing value after '--settings'.");
    // An empty value after '=' gives an error of its own, different from a missing value.
    QTest::newRow("settings file empty") << QList<QByteArray>{"--settings="} << Action::Error << QByteArray()
                                         << QByteArray("The option --settings names no file.");
    // A bare argument after --launch is accepted, and settingsFile stays empty, so the argument is
    // not taken as a settings file.
    QTest::newRow("an image") << QList<QByteArray>{"--launch", "game.rom"} << Action::Launch << QByteArray()
                              << QByteArray();
    // After --version, the same kind of bare argument is rejected.
    QTest::newRow("version with an argument") << QList<QByteArray>{"--version", "extra"} << Action::Error
                                              << QByteArray() << QByteArray("Unexpected argument 'extra'.");
    // Help does not cover a stray argument that comes before it: the error wins over -h.
    QTest::newRow("an argument before help") << QList<QByteArray>{"extra", "-h"} << Action::Error << QByteArray()
                                             << QByteArray("Unexpected argument 'extra'.");
    // Help does not hide a repeated --settings either.
    QTest::newRow("help with a second settings file")
        << QList<QByteArray>{"--help", "--settings", "a.ini", "--settings", "b.ini"} << Action::Error
        << QByteArray() << QByteArray("The option --settings is given more than once.");
    // The whole '-dialogs=xp' is rejected, and the error quotes only the name before '='.
    QTest::newRow("an option of Qt's on Windows alone, named whole")
        << QList<QByteArray>{"-dialogs=xp"} << Action::Error << QByteArray() << QByteArray("Unknown option 'dialogs'.");
}

void tst_CommandLine::argumentsAreRead()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QByteArray, settingsFile);
    QFETCH(QByteArray, error);
    // The program name is put first so that the rows list only what a user types. The name itself
    // is never checked.
    arguments.prepend("/usr/bin/vexlorkit");
    // argv points into the QByteArrays of arguments itself, because the loop takes each element by
    // reference. So the list must stay unchanged until ArgumentsOf has read it.
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    // A trailing null pointer, like argv[argc] in main. The count given below does not include it.
    argv.push_back(nullptr);

    // arguments.size() counts the program name but not the null pointer. For example, {"--launch"}
    // gives a count of 2.
    const CommandLine line(ArgumentsOf(int(arguments.size()), argv.data()));
    QCOMPARE(line.action(), action);
    QCOMPARE(QByteArray::fromStdString(line.settingsFile()), settingsFile);
    QCOMPARE(line.error(), error);
    // Any error message must fit on a single line.
    QVERIFY(!line.error().contains('\n'));
}

// Qt's own options reach the application object as Qt reads them, and nothing
// else does; the commands that open no window take them and leave them be.
void tst_CommandLine::qtOptionsPassOnAsQtReadsThem_data()
{
    using Action = CommandLine::Action;
    // qtArguments is what is expected to be handed on for Qt, in Qt's own spelling, without the
    // program name.
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QList<QByteArray>>("qtArguments");
    QTest::addColumn<QByteArray>("error");
    // Every spelling of -style below should come out in this form: two arguments, with a single
    // dash.
    const QList<QByteArray> fusion{"-style", "Fusion"};
    QTest::newRow("-style Fusion") << QList<QByteArray>{"-style", "Fusion"} << Action::Window << fusion << QByteArray();
    // The '=' form is split into two arguments.
    QTest::newRow("-style=Fusion") << QList<QByteArray>{"-style=Fusion"} << Action::Window << fusion << QByteArray();
    // A double dash becomes a single dash.
    QTest::newRow("--style Fusion") << QList<QByteArray>{"--style", "Fusion"} << Action::Window << fusion
                                    << QByteArray();
    // Qt's restart command for the session manager.
    QTest::newRow("restart command")
        << QList<QByteArray>{"-session", "10d2c3a4b5_1718000000_1", "-name", "VexlorKit"} << Action::Window
        << QList<QByteArray>{"-session", "10d2c3a4b5_1718000000_1", "-name", "VexlorKit"} << QByteArray();
    // Qt itself reads -session only before its value; passed on so, it takes it.
    QTest::newRow("-session=ID") << QList<QByteArray>{"-session=abc"} << Action::Window
                                 << QList<QByteArray>{"-session", "abc"} << QByteArray();
    // Qt's options keep their order, and the program's own --settings pair is taken out from
    // between them.
    QTest::newRow("among the program's own, in their order")
        << QList<QByteArray>{"-reverse", "--settings", "one.ini", "-platform", "xcb", "-display", ":1"}
        << Action::Window << QList<QByteArray>{"-reverse", "-platform", "xcb", "-display", ":1"} << QByteArray();
    // A repeated Qt option is passed on each time, and the '=' form is split like the others.
    QTest::newRow("given twice, twice") << QList<QByteArray>{"-plugin", "a", "-plugin=b"} << Action::Window
                                        << QList<QByteArray>{"-plugin", "a", "-plugin", "b"} << QByteArray();
    // -qmljsdebugger goes the other way: given as two arguments, it comes out joined by '='.
    QTest::newRow("the debugger's, only after =") << QList<QByteArray>{"-qmljsdebugger", "port:1"} << Action::Window
                                                  << QList<QByteArray>{"-qmljsdebugger=port:1"} << QByteArray();
    // Values are passed on as bytes, so a title that is not UTF-8 comes through unchanged.
    QTest::newRow("a value not UTF-8") << QList<QByteArray>{"-qwindowtitle", "Caf\xe9"} << Action::Window
                                       << QList<QByteArray>{"-qwindowtitle", "Caf\xe9"} << QByteArray();
    // A --settings value that looks like a Qt option is taken as a file name, and nothing is
    // passed on to Qt.
    QTest::newRow("a settings file named as Qt's option")
        << QList<QByteArray>{"--settings", "-reverse"} << Action::Window << QList<QByteArray>{} << QByteArray();
    QTest::newRow("with a launch") << QList<QByteArray>{"--launch", "-style", "Fusion"} << Action::Launch << fusion
                                   << QByteArray();
    // --list-setups and help open no window, yet Qt's options are still split off and kept.
    QTest::newRow("with the list of set-ups") << QList<QByteArray>{"-session", "x", "--list-setups"}
                                              << Action::ListSetups << QList<QByteArray>{"-session", "x"}
                                              << QByteArray();
    QTest::newRow("with help") << QList<QByteArray>{"-reverse", "-h"} << Action::Help << QList<QByteArray>{"-reverse"}
                               << QByteArray();
    // -style with nothing after it is an error, and no Qt arguments are returned.
    QTest::newRow("no value") << QList<QByteArray>{"-style"} << Action::Error << QList<QByteArray>{}
                              << QByteArray("Missing value after '-style'.");
    // -reverse takes no value, so '=yes' is an error rather than being dropped quietly.
    QTest::newRow("a value where Qt takes none") << QList<QByteArray>{"-reverse=yes"} << Action::Error
                                                 << QList<QByteArray>{}
                                                 << QByteArray("Unexpected value after '-reverse'.");
}

void tst_CommandLine::qtOptionsPassOnAsQtReadsThem()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QList<QByteArray>, qtArguments);
    QFETCH(QByteArray, error);
    // In this test argv gets no trailing null pointer; the count passed alone gives its length.
    arguments.prepend("vexlorkit");
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    const CommandLine line(ArgumentsOf(int(arguments.size()), argv.data()));
    QCOMPARE(line.action(), action);
    QCOMPARE(line.error(), error);
    QCOMPARE(line.qtArguments(), qtArguments);
}

void tst_CommandLine::helpNamesEveryOption()
{
    // The help text comes from a CommandLine built from a QStringList, not from argv. Each option
    // must appear with its short form or its value placeholder, written exactly as listed.
    const QString help = CommandLine(QStringList{"vexlorkit", "--help"}).helpText();
    for (const char *option : {"-h, --help", "-v, --version", "--settings <file>", "--launch", "--wait",
                               "--setup <name>", "--list-setups"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    // --help-all must not be offered, matching its rejection in argumentsAreRead.
    QVERIFY(!help.contains("--help-all"));
}

void tst_CommandLine::setupOptionsAreRead_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("setupName");
    QTest::addColumn<QByteArray>("error");
    // A set-up name that contains a space stays one value.
    QTest::newRow("a set-up") << QList<QByteArray>{"--setup", "Donkey Kong"} << Action::Window
                              << QByteArray("Donkey Kong") << QByteArray();
    // With '=', the value may contain a slash.
    QTest::newRow("a set-up, launched") << QList<QByteArray>{"--launch", "--setup=AC/DC"} << Action::Launch
                                        << QByteArray("AC/DC") << QByteArray();
    QTest::newRow("a set-up, not UTF-8") << QList<QByteArray>{"--setup", "Caf\xe9"} << Action::Window
                                         << QByteArray("Caf\xe9") << QByteArray();
    // --list-setups is an action of its own, and help given after it still wins.
    QTest::newRow("list") << QList<QByteArray>{"--list-setups"} << Action::ListSetups << QByteArray() << QByteArray();
    QTest::newRow("help before the list") << QList<QByteArray>{"--list-setups", "--help"} << Action::Help
                                          << QByteArray() << QByteArray();
    QTest::newRow("no name") << QList<QByteArray>{"--setup"} << Action::Error << QByteArray()
                             << QByteArray("Missing value after '--setup'.");
    // An empty name after '=' gets its own message, separate from a missing name.
    QTest::newRow("empty name") << QList<QByteArray>{"--launch", "--setup="} << Action::Error << QByteArray()
                                << QByteArray("The option --setup names no set-up.");
    // --setup and --settings exclude each other; naming both is an error.
    QTest::newRow("with a settings file") << QList<QByteArray>{"--setup", "Pac", "--settings", "pac.ini"}
                                          << Action::Error << QByteArray()
                                          << QByteArray("The options --setup and --settings cannot be used together.");
}

void tst_CommandLine::setupOptionsAreRead()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QByteArray, setupName);
    QFETCH(QByteArray, error);
    arguments.prepend("vexlorkit");
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    const CommandLine line(ArgumentsOf(int(arguments.size()), argv.data()));
    QCOMPARE(line.action(), action);
    QCOMPARE(QByteArray::fromStdString(line.setupName()), setupName);
    QCOMPARE(line.error(), error);
    // Every row leaves settingsFile empty, including the row that also names --settings.
    QVERIFY(line.settingsFile().empty());
}

void tst_CommandLine::noDisplayIsOneLine_data()
{
    // Variables to set; those of a display that are not set here are cleared.
    QTest::addColumn<QStringList>("environment");
    // What Qt says of the display, as the line repeats it; empty where it depends
    // on the plugins installed.
    QTest::addColumn<QByteArray>("reason");
    // With no display variable at all, the message names no display after 'display'.
    QTest::newRow("no display named") << QStringList{} << QByteArray("could not connect to display");
    // A display number far above those that X servers take.
    QTest::newRow("X11, no server") << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:4093"}
                                    << QByteArray("could not connect to display :4093");
    // The Wayland reason depends on which plugins are installed, so its empty reason column skips
    // the exact comparison below.
    QTest::newRow("Wayland, no compositor") << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=vexlorkit-none"}
                                            << QByteArray();
}

void tst_CommandLine::noDisplayIsOneLine()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, reason);
    // This fresh folder is used as TMPDIR, as XDG_RUNTIME_DIR and as the home of the settings
    // file. So the run writes nowhere else, and afterwards the test can check that the file is
    // absent.
    const QTemporaryDir folder;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The inherited display variables are cleared so that only the row's own reach the program.
    // Without this, a run on a desktop would find a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        variables.remove(QLatin1String(name));
    for (const QString &variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    variables.insert(QStringLiteral("TMPDIR"), folder.path());
    // The runtime folder that every desktop session has, which Wayland's own
    // library looks for first and, missing, complains of in a line of its own.
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    QProcess program;
    program.setProcessEnvironment(variables);
    // --settings names a file in the temporary folder that does not exist yet. The last check
    // shows that the program quit without writing it.
    program.start(QStringLiteral(VEXLORKIT_PROGRAM), {QStringLiteral("--settings"), folder.filePath("VexlorKit.ini")});
    // Connecting to no server fails at once; an abort that dumps core may not.
    if (!program.waitForFinished(20000)) {
        // The process is killed and then waited on, so it is ended before QFAIL leaves the test.
        program.kill();
        program.waitForFinished();
        QFAIL("VexlorKit did not end within 20 s");
    }

    // Standard error is read first, so that the checks below can print it when they fail.
    const QByteArray error = program.readAllStandardError();
    // The program must exit normally with code 1. A crash would give CrashExit instead.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QByteArray start = "VexlorKit: cannot open a display (";
    const QByteArray end = "); --launch needs none\n";
    // All of standard error must be this prefix, Qt's reason and this suffix, with a single
    // newline at the very end.
    QVERIFY2(error.startsWith(start) && error.endsWith(end) && error.count('\n') == 1, error.constData());
    // The reason is what lies between the two. In the X11 row it is 'could not connect to display
    // :4093'.
    const QByteArray given = error.mid(start.size(), error.size() - start.size() - end.size());
    QVERIFY2(!given.isEmpty(), error.constData());
    if (!reason.isEmpty())
        QCOMPARE(given, reason);
    // A run that fails to open a display must not have created the settings file.
    QVERIFY(!QFile::exists(folder.filePath("VexlorKit.ini")));
}

// As GNU programs print it: the version first, then the copyright, the licence
// with its address, and that it is free software that comes with no warranty.
void tst_CommandLine::versionSaysWhatTheLicenceAsks()
{
    // Both spellings are run as separate processes, and each must print the same text.
    for (const QString &option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        QProcess program;
        program.start(QStringLiteral(VEXLORKIT_PROGRAM), {option});
        // Each must finish, exit with code 0 and print nothing on standard error.
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        // Standard output is compared byte for byte, including the final newline.
        QCOMPARE(program.readAllStandardOutput(),
                 QByteArray("VexlorKit 1.1\n"
                            "Copyright (C) 2026 VexlorKit developers\n"
                            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                            "This is free software: you are free to change and redistribute it.\n"
                            "There is NO WARRANTY, to the extent permitted by law.\n"));
    }
}

// QTEST_MAIN provides main(). The .moc include that follows is needed because this Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
