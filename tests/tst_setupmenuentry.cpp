// A set-up's desktop entry: its file name, its text as desktop-file-validate sees
// it, its icon, which the desktop finds, and its command, run as a desktop runs
// it and as a launcher built on GLib does, starting the set-up.
#include "settings/VexlorFile.h"
#include "launch/OptionList.h"
#include "support/FileBytes.h"
#include "settings/MenuEntryIcon.h"
#include "settings/SetupMenuEntry.h"
#include "settings/Setups.h"
#include "StandinReport.h"
#include "support/DesktopEntry.h"
#include "support/ScopedVariable.h"
#include "settings/TVexlor.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <set>

// Each slot is a Qt Test case, and init runs before every one of them, so each case starts with an
// empty temporary folder of its own in root.
class tst_SetupMenuEntry : public QObject {
    Q_OBJECT

private slots:
    void init();
    void entryValidatesAndQuotes_data();
    void entryValidatesAndQuotes();
    void fileNamesAreDesktopIdsOfTheirOwn();
    void entryThatCannotBeWrittenSaysWhy_data();
    void entryThatCannotBeWrittenSaysWhy();
    void entryCommandStartsTheSetup();
    void entryNamesAnIconTheDesktopFinds_data();
    void entryNamesAnIconTheDesktopFinds();
    void launcherStartsTheEntryOfACopyNotInstalled();

private:
    // Replaced in init before each case, which destroys the previous QTemporaryDir and removes its
    // folder with everything a case wrote there.
    std::unique_ptr<QTemporaryDir> root;
};

namespace {

// desktop-file-validate's verdict: "" when it found nothing at all.
QByteArray Validate(const QString &entry)
{
    QProcess validate;
    // Merging the channels puts desktop-file-validate's warnings and errors into the one output
    // returned, so a failed comparison with an empty array shows what it printed.
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {entry});
    // A run that takes longer than 30 seconds is killed and reported as a non-empty verdict, so
    // the caller's comparison fails instead of waiting on.
    if (!validate.waitForFinished(30000)) {
        validate.kill();
        validate.waitForFinished();
        return "desktop-file-validate did not end";
    }
    const QByteArray output = validate.readAll();
    // The output is returned as it stands only on a normal exit with code 0; otherwise "failed: "
    // is put before it, so even a failure that printed nothing gives a non-empty verdict.
    return validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0 ? output
                                                                                     : "failed: " + output;
}

// Both the themed Icon value the tests expect and the icon file names InstalledIcon looks for are
// built from this id.
constexpr char AppId[] = "org.vexlorkit.VexlorKit";

// The program's icon as the build installs it into a theme: each file below the
// theme's folder, with its bytes, from the icons in the sources.
QMap<QString, QByteArray> InstalledIcon()
{
    // Keys are paths relative to the theme's folder, so this map compares equal to FilesBelow's
    // only when the same files with the same bytes are there.
    QMap<QString, QByteArray> files;
    const QDir icons(QStringLiteral(VEXLORKIT_ICONS));
    // A sized PNG such as "org.vexlorkit.VexlorKit-48.png" has 48 captured and is placed at
    // "48x48/apps/org.vexlorkit.VexlorKit.png".
    const QRegularExpression sized(QStringLiteral("^org\\.vexlorkit\\.VexlorKit-(\\d+)\\.png$"));
    for (const QString &name : icons.entryList(QDir::Files)) {
        QString place;
        if (const QRegularExpressionMatch size = sized.match(name); size.hasMatch())
            place = QStringLiteral("%1x%1/apps/%2.png").arg(size.captured(1), AppId);
        else if (name == QStringLiteral("%1.svg").arg(AppId))
            place = QStringLiteral("scalable/apps/%1.svg").arg(AppId);
        else
            continue;
        // Files in the icon folder that are neither a sized PNG nor the SVG were skipped above and
        // are not expected in the theme.
        files.insert(place, QByteArray::fromStdString(ReadAll(icons.filePath(name))));
    }
    return files;
}

// The files below a theme's folder, with their bytes.
QMap<QString, QByteArray> FilesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir top(folder);
    // Every subfolder is walked; a folder that does not exist gives an empty map, which a case can
    // still compare with its earlier snapshot.
    for (QDirIterator each(folder, QDir::Files, QDirIterator::Subdirectories); each.hasNext();) {
        const QString path = each.next();
        // Relative paths make the keys match InstalledIcon's, wherever the temporary root lies.
        files.insert(top.relativeFilePath(path), QByteArray::fromStdString(ReadAll(path)));
    }
    return files;
}

} // namespace

void tst_SetupMenuEntry::init()
{
    root = std::make_unique<QTemporaryDir>();
    // isValid is false when the folder could not be made, and every path the case builds below
    // would then point nowhere.
    QVERIFY(root->isValid());
}

void tst_SetupMenuEntry::entryValidatesAndQuotes_data()
{
    // Each row gives a set-up's name, the program and settings file the entry refers to, the Name
    // the entry should show and the Icon it should name.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("shownName");
    QTest::addColumn<QByteArray>("icon");
    // Only text: no such folder is made, since these rows check the entry's text and
    // desktop-file-validate's verdict, not a run.
    const QByteArray setups = "/home/u/.config/VexlorKit/setups/";
    const QByteArray themed = "org.vexlorkit.VexlorKit";
    QTest::newRow("plain") << QByteArray("Pac") << QByteArray("/usr/bin/vexlorkit") << setups + "Pac.ini"
                           << QByteArray("Pac") << themed;
    const QByteArray adam = "Adam \u2014 SmartBASIC";
    QTest::newRow("spaces, not ASCII") << adam << QByteArray("/opt/Vexlor Kit/vexlorkit") << setups + adam + ".ini"
                                       << adam << themed;
    // An installed copy whose icon the desktop does not search names the file.
    QTest::newRow("icon of its own") << QByteArray("Pac") << QByteArray("/opt/Vexlor Kit/bin/vexlorkit")
                                     << setups + "Pac.ini" << QByteArray("Pac")
                                     << QByteArray("/opt/Vexlor Kit/share/icons/hicolor/scalable/apps/"
                                                   "org.vexlorkit.VexlorKit.svg");
    // The '%' in the program's path is what makes the expected command below begin with env; the
    // '%' in the name stays as is in the file.
    QTest::newRow("percent") << QByteArray("100% Kong") << QByteArray("/opt/50%/vexlorkit") << setups + "100% Kong.ini"
                             << QByteArray("100% Kong") << themed;
    // The name's slash is spelt %2F in the settings file's name, while Name shows it unchanged.
    QTest::newRow("escaped file name") << QByteArray("AC/DC") << QByteArray("/usr/bin/vexlorkit")
                                       << setups + "AC%2FDC.ini" << QByteArray("AC/DC") << themed;
    // Characters that quoting treats specially appear in the name, the program and the settings
    // path, and each must still come back as the exact same argument.
    QTest::newRow("quotes, dollar, backquote, backslash")
        << QByteArray("\"Q\" $HOME `id` \\") << QByteArray("/opt/it's \"mine\"/$HOME/`id`/back\\slash/vexlorkit")
        << QByteArray("/home/it's \"mine\" $x `y` \\ \\\\/setups/\"Q\" $HOME `id` \\.ini")
        << QByteArray("\"Q\" $HOME `id` \\") << themed;
    QTest::newRow("blanks at the ends") << QByteArray("  Pac ") << QByteArray("/usr/bin/vexlorkit")
                                        << setups + "  Pac .ini" << QByteArray("  Pac ") << themed;
    // ';' separates the items of a list value, yet Name must read back whole.
    QTest::newRow("a list's separator") << QByteArray("Pac;Man") << QByteArray("/usr/bin/vexlorkit")
                                        << setups + "Pac;Man.ini" << QByteArray("Pac;Man") << themed;
    QTest::newRow("tab") << QByteArray("Tab\there") << QByteArray("/usr/bin/vexlorkit") << setups + "Tab%09here.ini"
                         << QByteArray("Tab\there") << themed;
    // The escape byte is spelt %1B in the settings file's name, while Name reads back with U+FFFD
    // in its place.
    QTest::newRow("control character") << QByteArray("\x1b[1mBold") << QByteArray("/usr/bin/vexlorkit")
                                       << setups + "%1B[1mBold.ini" << QByteArray("\ufffd[1mBold") << themed;
    // U+00E9 takes two bytes in UTF-8, so 118 of them make 236 bytes, the same length as the
    // longest name tst_setupnames accepts.
    const QByteArray longName = QByteArray("\u00e9").repeated(118);
    QTest::newRow("longest name") << longName << QByteArray("/usr/bin/vexlorkit") << setups + longName + ".ini"
                                  << longName << themed;
}

void tst_SetupMenuEntry::entryValidatesAndQuotes()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, shownName);
    QFETCH(QByteArray, icon);
    // MenuEntryFault must accept every row, an empty string meaning no fault, before the entry's
    // text is checked.
    QCOMPARE(MenuEntryFault(program.toStdString(), name.toStdString(), file.toStdString()), std::string());
    const QByteArray text = QByteArray::fromStdString(
        MenuEntryText(program.toStdString(), name.toStdString(), file.toStdString(), icon.toStdString()));
    // Written under the file name the program itself would give the entry, inside this case's
    // temporary folder.
    const QString path = root->filePath(QString::fromStdString(MenuEntryFileName(name.toStdString())));
    WriteAll(path, text.toStdString());
    // An empty verdict means desktop-file-validate printed nothing at all, not even a hint, and
    // exited with 0.
    QCOMPARE(Validate(path), QByteArray());

    // EntryKeys reads the values back out of the text, so the comparisons below check what a
    // reader of the entry gets, after its quoting.
    const QMap<QByteArray, QByteArray> keys = EntryKeys(text);
    QCOMPARE(keys.value("Type"), QByteArray("Application"));
    QCOMPARE(keys.value("Name"), shownName);
    QCOMPARE(keys.value("Icon"), icon);
    QCOMPARE(keys.value("TryExec"), program);
    QCOMPARE(keys.value("Categories"), QByteArray("Game;Emulator;"));
    // A program whose path holds a '%' is started through env: launchers built on
    // GLib look for the program before they undo "%%".
    QList<QByteArray> command = {program, "--launch", "--settings", file};
    if (program.contains('%'))
        command.prepend("env");
    // The comparison holds only if Exec splits into exactly these arguments, so a stray split at a
    // blank or a leftover quote fails it.
    QCOMPARE(ExecArguments(keys.value("Exec")), std::optional<QList<QByteArray>>(command));
}

void tst_SetupMenuEntry::fileNamesAreDesktopIdsOfTheirOwn()
{
    // Every file name must keep the fixed prefix and ".desktop", with only letters, digits, '_'
    // and '-' between them.
    const QRegularExpression desktopId("^org\\.vexlorkit\\.VexlorKit\\.setup-[A-Za-z0-9_-]+\\.desktop$");
    // A blank is spelt "_20", '_' followed by its byte in hex.
    QCOMPARE(MenuEntryFileName("Donkey Kong"), std::string("org.vexlorkit.VexlorKit.setup-Donkey_20Kong.desktop"));
    // The em dash's three UTF-8 bytes become "_E2_80_94" and the dot "_2E", so '.' appears only in
    // the prefix and the suffix.
    QCOMPARE(MenuEntryFileName("Adam \u2014 Smart.BASIC"),
             std::string("org.vexlorkit.VexlorKit.setup-Adam_20_E2_80_94_20Smart_2EBASIC.desktop"));
    const std::string longName(300, 'x');
    // Names that could meet once spelt: two that differ only in case, a blank against its own
    // spelling "a_20b", '_', '-', '.', '/', names of 300 and more bytes, and runs of slashes.
    std::vector<std::string> names = {"Pac", "pac", "a b", "a_20b", "a_b", "a-b", "a.b", "a/b", "Default",
                                      longName, longName + "y", longName + "z", std::string(67, '/'),
                                      std::string(68, '/'), std::string(69, '/')};
    std::set<std::string> files;
    for (const std::string &name : names) {
        const std::string file = MenuEntryFileName(name);
        QVERIFY2(desktopId.match(QString::fromStdString(file)).hasMatch(), file.c_str());
        // A save's new file beside it, ".<name>.<9 digits>.new", fits in 255 bytes.
        QVERIFY2(file.size() + 15 <= 255, file.c_str());
        files.insert(file);
    }
    // The set drops duplicates, so equal sizes show that no two names gave the same file name.
    QCOMPARE(files.size(), names.size());
}

void tst_SetupMenuEntry::entryThatCannotBeWrittenSaysWhy_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("fault");
    // Shared by rows that are refused for the same reason.
    const QString notUtf8 = "desktop entries hold only UTF-8 text, and its name or file is not.";
    const QString control = "the path of its file or of the program holds a control character.";
    QTest::newRow("name not UTF-8") << QByteArray("Caf\xe9") << QByteArray("/usr/bin/vexlorkit")
                                    << QByteArray("/s/Caf\xe9.ini") << notUtf8;
    QTest::newRow("file not UTF-8") << QByteArray("Pac") << QByteArray("/usr/bin/vexlorkit")
                                    << QByteArray("/home/\xe9/Pac.ini") << notUtf8;
    QTest::newRow("program not UTF-8") << QByteArray("Pac") << QByteArray("/opt/\xff/vexlorkit")
                                       << QByteArray("/s/Pac.ini") << notUtf8;
    // These bytes encode a surrogate, which UTF-8 does not allow, so the path gets the UTF-8 fault
    // rather than passing as text.
    QTest::newRow("surrogate in UTF-8") << QByteArray("Pac") << QByteArray("/usr/bin/vexlorkit")
                                        << QByteArray("/s/\xed\xb2\x80.ini") << notUtf8;
    // A line break in a path is refused as a control character, not written into Exec.
    QTest::newRow("line break in a path") << QByteArray("Pac") << QByteArray("/usr/bin/vexlorkit")
                                          << QByteArray("/home/a\nb/Pac.ini") << control;
    // An empty program path has a fault of its own.
    QTest::newRow("no program") << QByteArray("Pac") << QByteArray() << QByteArray("/s/Pac.ini")
                                << "the program's own file cannot be found.";
}

void tst_SetupMenuEntry::entryThatCannotBeWrittenSaysWhy()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);
    // Each fault is the quoted name, a fixed lead-in, then the row's reason.
    const std::string expected = "\"" + name.toStdString() + "\" cannot be shown in the applications menu: "
                                 + fault.toStdString();
    QCOMPARE(MenuEntryFault(program.toStdString(), name.toStdString(), file.toStdString()), expected);
    const std::string folder = root->filePath("applications").toStdString();
    // WriteMenuEntry must give the same text as MenuEntryFault for the same input.
    QCOMPARE(WriteMenuEntry(folder, program.toStdString(), name.toStdString(), file.toStdString()), expected);
    // A refused entry must not even create the applications folder, so the fault is found before
    // anything is made.
    QVERIFY(!QFile::exists(QString::fromStdString(folder)));
}

// The entry's command, taken from the entry and run as it stands, starts the
// emulator with the set-up's options, from a program and a settings file whose
// paths hold blanks, quotes, '%', '$' and text that is not ASCII.
void tst_SetupMenuEntry::entryCommandStartsTheSetup()
{
    QDir folder(root->path());
    // The program's folder holds '"', '%' and '$', and the settings folder a quote, backquotes and
    // text that is not ASCII, so both paths need quoting in Exec.
    const QString programFolder = "my \"programs\"/100% $kit";
    const QString usualFolder = "it's \u00e9t\u00e9 `here`";
    QVERIFY(folder.mkpath(programFolder) && folder.mkpath(usualFolder) && folder.mkpath("tmp"));
    const QString program = folder.filePath(programFolder + "/vexlorkit");
    // A link to the built program under these awkward paths; the command has to start it by this
    // path.
    QVERIFY(QFile::link(VEXLORKIT_PROGRAM, program));
    // Both variables are inherited by the program QProcess starts below, and the report file is
    // where the test later reads what was started.
    qputenv("TMPDIR", folder.filePath("tmp").toLocal8Bit());
    const QString report = folder.filePath("report");
    qputenv(standinReportVariable, report.toLocal8Bit());

    // The slash is escaped in the settings file's name and the em dash is not ASCII.
    const std::string name = "Adam \u2014 Smart/BASIC";
    const Setups setups({folder.filePath(usualFolder + "/VexlorKit.ini").toStdString()},
                        folder.filePath("applications").toStdString(), program.toStdString());
    TVexlor record;
    // The set-up's emulator is the program at standinPath(), whose report waitForStandinReport
    // reads after the launch.
    record.SetVexlorPath(standinPath().toStdString());
    record.SetVolume(12);
    record.SetCartridge("/games/smart basic.rom");
    record.SetUserOptions("-adam\r\n-video 2");
    // Create hands the lambda the set-up's file to fill; an empty result means the set-up was
    // created.
    QCOMPARE(setups.Create(name, [&](const std::string &file) { VexlorFile(file).Save(record); }), std::string());
    // Writes the entry into the applications folder, read back below by the file name
    // MenuEntryFileName gives.
    QCOMPARE(setups.ShowInMenu(name, true), std::string());

    const QString entryFile = folder.filePath("applications/" + QString::fromStdString(MenuEntryFileName(name)));
    const QByteArray entry = QByteArray::fromStdString(ReadAll(entryFile));
    // The command is taken from the written file, not from MenuEntryText, so the test runs what a
    // desktop would read.
    const std::optional<QList<QByteArray>> command = ExecArguments(EntryKeys(entry).value("Exec"));
    QVERIFY(command && command->size() > 1);
    QProcess launch;
    QStringList arguments;
    // The arguments go to QProcess one by one, with no shell to undo any quoting.
    for (const QByteArray &argument : command->mid(1))
        arguments << QString::fromLocal8Bit(argument);
    // Here the program's folder holds "100%", so by the rule checked in entryValidatesAndQuotes
    // the command begins with env, which then runs the program.
    launch.start(QString::fromLocal8Bit(command->first()), arguments);
    QVERIFY(launch.waitForFinished(30000));
    // Nothing may be printed on standard error, and the exit code must be 0.
    QCOMPARE(launch.readAllStandardError(), QByteArray());
    QCOMPARE(launch.exitCode(), 0);

    const std::optional<StandinReport> started = waitForStandinReport(report);
    QVERIFY(started);
    TVexlor expected;
    VexlorFile(setups.File(name)).Load(expected);
    // The response must equal the option list built from the saved settings file, showing the
    // command passed the right file and it was read.
    QCOMPARE(started->response, std::optional<QByteArray>(QByteArray::fromStdString(BuildOptionList(expected))));
    // Checked apart from the whole list too, so a list built empty on both sides cannot pass.
    QVERIFY(started->response->contains("-volume 12"));
    QVERIFY(started->response->contains("/games/smart basic.rom"));
}

void tst_SetupMenuEntry::entryNamesAnIconTheDesktopFinds_data()
{
    // iconThere is a file to make before the call, or "" for none; icon is what MenuEntryIcon
    // should return; installed says whether the program's icons should then sit in the user's
    // theme.
    QTest::addColumn<QString>("iconThere");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("installed");
    // An installed copy put its icon where the desktop looks for icons.
    QTest::newRow("in a shared theme") << "@shared/icons/hicolor/48x48/apps/org.vexlorkit.VexlorKit.png"
                                       << "org.vexlorkit.VexlorKit" << false;
    QTest::newRow("in the user's theme") << "@data/icons/hicolor/scalable/apps/org.vexlorkit.VexlorKit.svg"
                                         << "org.vexlorkit.VexlorKit" << false;
    // One installed under a folder of its own names its icon's file.
    QTest::newRow("beside an installed copy")
        << "@opt/share/icons/hicolor/scalable/apps/org.vexlorkit.VexlorKit.svg"
        << "@opt/share/icons/hicolor/scalable/apps/org.vexlorkit.VexlorKit.svg" << false;
    // One that is not installed puts its own into the user's theme.
    QTest::newRow("nowhere") << "" << "org.vexlorkit.VexlorKit" << true;
    // Where that cannot be written, the entry still starts the set-up.
    QTest::newRow("nowhere, and no room for it") << "@data/icons" << "org.vexlorkit.VexlorKit" << false;
}

void tst_SetupMenuEntry::entryNamesAnIconTheDesktopFinds()
{
    QFETCH(QString, iconThere);
    QFETCH(QString, icon);
    QFETCH(bool, installed);
    // The lambda works on its own copy and turns "@shared", "@data" and "@opt" into folders inside
    // this case's root.
    const auto path = [this](QString text) {
        return text.replace("@shared", root->filePath("shared"))
            .replace("@data", root->filePath("data"))
            .replace("@opt", root->filePath("opt"));
    };
    // Only the last of the three data folders exists; a missing and a relative one come before it,
    // and ScopedVariable holds the value for this case.
    const ScopedVariable shared("XDG_DATA_DIRS", QFile::encodeName(path("/nowhere:relative:@shared")));
    // The program path passed below lies in opt/bin, but no program file is made there.
    QVERIFY(QDir(root->path()).mkpath("data/applications") && QDir(root->path()).mkpath("opt/bin"));
    // In the last row this writes a plain file at data/icons, where the user's theme folder would
    // go, so nothing can be put into the theme.
    if (!iconThere.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(path(iconThere)).path()));
        WriteAll(path(iconThere), "an icon");
    }
    // Snapshot of the user's icon folder before the call, to check afterwards that nothing was
    // added where nothing should be.
    const QString before = path("@data/icons");
    const QMap<QString, QByteArray> there = FilesBelow(before);

    // Given the applications folder and the program's path, MenuEntryIcon returns the Icon value
    // and may put icons into the user's theme.
    const std::string named = MenuEntryIcon(QFile::encodeName(path("@data/applications")).toStdString(),
                                            QFile::encodeName(path("@opt/bin/vexlorkit")).toStdString());
    // For "beside an installed copy" the expected value is the SVG's full path, since opt/share is
    // not among the data folders set above; the other rows expect the themed name.
    QCOMPARE(QString::fromStdString(named), path(icon));
    // Put into the user's theme only where the desktop would find it nowhere else.
    if (installed)
        QCOMPARE(FilesBelow(path("@data/icons/hicolor")), InstalledIcon());
    else
        QCOMPARE(FilesBelow(before), there);
}

// A copy that is not installed, in a folder whose path holds a '%' and blanks:
// its set-up's entry passes desktop-file-validate, "gio launch" (GLib, as GNOME's
// launchers) starts it, and its icon is in the user's icon theme.
void tst_SetupMenuEntry::launcherStartsTheEntryOfACopyNotInstalled()
{
    // Without gio the case is skipped, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        QSKIP("gio is not installed (./build.sh test installs libglib2.0-bin)");
    QDir folder(root->path());
    const QString programFolder = "50% off/my kit";
    QVERIFY(folder.mkpath(programFolder) && folder.mkpath("tmp") && folder.mkpath("shared"));
    const QString program = folder.filePath(programFolder + "/VexlorKit");
    // A copy of the built program under a folder whose path holds '%' and a blank.
    QVERIFY(QFile::copy(VEXLORKIT_PROGRAM, program));
    const ScopedVariable temporary("TMPDIR", QFile::encodeName(folder.filePath("tmp")));
    // The only shared data folder is empty, so no theme holds the icon and the entry has to
    // install one into the user's theme.
    const ScopedVariable shared("XDG_DATA_DIRS", QFile::encodeName(folder.filePath("shared")));
    const QString report = folder.filePath("report");
    // All three variables are held for this case by ScopedVariable and passed on to gio and to
    // what it starts.
    const ScopedVariable reported(standinReportVariable, QFile::encodeName(report));

    const std::string name = "100% Kong";
    const Setups setups({QFile::encodeName(folder.filePath(programFolder + "/VexlorKit.ini")).toStdString()},
                        QFile::encodeName(folder.filePath("data/applications")).toStdString(),
                        QFile::encodeName(program).toStdString());
    TVexlor record;
    record.SetVexlorPath(standinPath().toStdString());
    record.SetVolume(12);
    QCOMPARE(setups.Create(name, [&](const std::string &file) { VexlorFile(file).Save(record); }), std::string());
    QCOMPARE(setups.ShowInMenu(name, true), std::string());
    const QString entry = folder.filePath("data/applications/" + QString::fromStdString(MenuEntryFileName(name)));
    QCOMPARE(Validate(entry), QByteArray());
    // With its icon put into the user's theme, the entry names it by the id rather than by a file
    // path.
    QCOMPARE(EntryKeys(QByteArray::fromStdString(ReadAll(entry))).value("Icon"), QByteArray(AppId));
    // The user's hicolor theme must then hold exactly the icon files the build would install.
    QCOMPARE(FilesBelow(folder.filePath("data/icons/hicolor")), InstalledIcon());

    QProcess launcher;
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    // gio reads the entry and runs its Exec as GLib parses it, where the '%' in the program's
    // folder must not break the command.
    launcher.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
    QVERIFY(launcher.waitForFinished(30000));
    // On failure, gio's merged output becomes the message.
    QVERIFY2(launcher.exitStatus() == QProcess::NormalExit && launcher.exitCode() == 0, launcher.readAll().constData());
    const std::optional<StandinReport> started = waitForStandinReport(report);
    QVERIFY(started);
    // The report shows the set-up's own options reached the program, not just that something
    // started.
    QVERIFY(started->response && started->response->contains("-volume 12"));
}

QTEST_MAIN(tst_SetupMenuEntry)
#include "tst_setupmenuentry.moc"
