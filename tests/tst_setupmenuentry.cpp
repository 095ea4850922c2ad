// A set-up's desktop entry: its file name, its text as desktop-file-validate sees
// it, and its command, run as a desktop runs it, starting the set-up.
#include "settings/VexlorFile.h"
#include "launch/OptionList.h"
#include "support/FileBytes.h"
#include "settings/SetupMenuEntry.h"
#include "settings/Setups.h"
#include "StandinReport.h"
#include "settings/TVexlor.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <set>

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

private:
    std::unique_ptr<QTemporaryDir> root;
};

namespace {

// A value of the entry as readers take it.
QByteArray Unescaped(const QByteArray &value)
{
    QByteArray text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[++i];
        text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return text;
}

// The entry's keys, unescaped; each key must come once.
QMap<QByteArray, QByteArray> Keys(const QByteArray &entry)
{
    QMap<QByteArray, QByteArray> keys;
    const QList<QByteArray> lines = entry.split('\n');
    [&] { QCOMPARE(lines.first(), QByteArray("[Desktop Entry]")); }();
    for (const QByteArray &line : lines.mid(1)) {
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        [&] { QVERIFY2(equals > 0 && !keys.contains(line.left(equals)), line.constData()); }();
        keys.insert(line.left(equals), Unescaped(line.mid(equals + 1)));
    }
    return keys;
}

// The arguments of an Exec value as a desktop takes them: split at blanks, double
// quotes around an argument with '"', '`', '$' and '\' escaped inside, then field
// codes, of which only "%%" may come here. Nothing where the command is malformed.
std::optional<QList<QByteArray>> ExecArguments(const QByteArray &command)
{
    QList<QByteArray> arguments;
    for (qsizetype i = 0; i < command.size();) {
        if (command[i] == ' ') {
            ++i;
            continue;
        }
        QByteArray argument;
        if (command[i] == '"') {
            for (++i;; ++i) {
                if (i == command.size())
                    return std::nullopt;
                if (command[i] == '"')
                    break;
                if (command[i] == '\\') {
                    if (i + 1 == command.size() || !QByteArray("\"`$\\").contains(command[i + 1]))
                        return std::nullopt;
                    ++i;
                }
                argument += command[i];
            }
            ++i;
            if (i < command.size() && command[i] != ' ')
                return std::nullopt;
        } else {
            for (; i < command.size() && command[i] != ' '; ++i) {
                if (QByteArray("\t\n\"'\\><~|&;$*?#()`").contains(command[i]))
                    return std::nullopt;
                argument += command[i];
            }
        }
        QByteArray expanded;
        for (qsizetype k = 0; k < argument.size(); ++k) {
            if (argument[k] == '%' && (k + 1 == argument.size() || argument[++k] != '%'))
                return std::nullopt;
            expanded += argument[k];
        }
        arguments << expanded;
    }
    return arguments;
}

// desktop-file-validate's verdict: "" when it found nothing at all.
QByteArray Validate(const QString &entry)
{
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start("desktop-file-validate", {entry});
    if (!validate.waitForFinished(30000)) {
        validate.kill();
        validate.waitForFinished();
        return "desktop-file-validate did not end";
    }
    const QByteArray output = validate.readAll();
    return validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0 ? output
                                                                                     : "failed: " + output;
}

} // namespace

void tst_SetupMenuEntry::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
}

void tst_SetupMenuEntry::entryValidatesAndQuotes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("shownName");
    const QByteArray setups = "/home/u/.config/VexlorKit/setups/";
    QTest::newRow("plain") << QByteArray("Pac") << QByteArray("/usr/bin/vexlorkit") << setups + "Pac.ini"
                           << QByteArray("Pac");
    const QByteArray adam = "Adam \u2014 SmartBASIC";
    QTest::newRow("spaces, not ASCII") << adam << QByteArray("/opt/Vexlor Kit/vexlorkit") << setups + adam + ".ini"
                                       << adam;
    QTest::newRow("percent") << QByteArray("100% Kong") << QByteArray("/opt/50%/vexlorkit") << setups + "100% Kong.ini"
                             << QByteArray("100% Kong");
    QTest::newRow("escaped file name") << QByteArray("AC/DC") << QByteArray("/usr/bin/vexlorkit")
                                       << setups + "AC%2FDC.ini" << QByteArray("AC/DC");
    QTest::newRow("quotes, dollar, backquote, backslash")
        << QByteArray("\"Q\" $HOME `id` \\") << QByteArray("/opt/it's \"mine\"/$HOME/`id`/back\\slash/vexlorkit")
        << QByteArray("/home/it's \"mine\" $x `y` \\ \\\\/setups/\"Q\" $HOME `id` \\.ini")
        << QByteArray("\"Q\" $HOME `id` \\");
    QTest::newRow("blanks at the ends") << QByteArray("  Pac ") << QByteArray("/usr/bin/vexlorkit")
                                        << setups + "  Pac .ini" << QByteArray("  Pac ");
    QTest::newRow("a list's separator") << QByteArray("Pac;Man") << QByteArray("/usr/bin/vexlorkit")
                                        << setups + "Pac;Man.ini" << QByteArray("Pac;Man");
    QTest::newRow("tab") << QByteArray("Tab\there") << QByteArray("/usr/bin/vexlorkit") << setups + "Tab%09here.ini"
                         << QByteArray("Tab\there");
    QTest::newRow("control character") << QByteArray("\x1b[1mBold") << QByteArray("/usr/bin/vexlorkit")
                                       << setups + "%1B[1mBold.ini" << QByteArray("\ufffd[1mBold");
    const QByteArray longName = QByteArray("\u00e9").repeated(118);
    QTest::newRow("longest name") << longName << QByteArray("/usr/bin/vexlorkit") << setups + longName + ".ini"
                                  << longName;
}

void tst_SetupMenuEntry::entryValidatesAndQuotes()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, shownName);
    QCOMPARE(MenuEntryFault(program.toStdString(), name.toStdString(), file.toStdString()), std::string());
    const QByteArray text =
        QByteArray::fromStdString(MenuEntryText(program.toStdString(), name.toStdString(), file.toStdString()));
    const QString path = root->filePath(QString::fromStdString(MenuEntryFileName(name.toStdString())));
    WriteAll(path, text.toStdString());
    QCOMPARE(Validate(path), QByteArray());

    const QMap<QByteArray, QByteArray> keys = Keys(text);
    QCOMPARE(keys.value("Type"), QByteArray("Application"));
    QCOMPARE(keys.value("Name"), shownName);
    QCOMPARE(keys.value("Icon"), QByteArray("org.vexlorkit.VexlorKit"));
    QCOMPARE(keys.value("TryExec"), program);
    QCOMPARE(keys.value("Categories"), QByteArray("Game;Emulator;"));
    QCOMPARE(ExecArguments(keys.value("Exec")),
             std::optional<QList<QByteArray>>({program, "--launch", "--settings", file}));
}

void tst_SetupMenuEntry::fileNamesAreDesktopIdsOfTheirOwn()
{
    const QRegularExpression desktopId("^org\\.vexlorkit\\.VexlorKit\\.setup-[A-Za-z0-9_-]+\\.desktop$");
    QCOMPARE(MenuEntryFileName("Donkey Kong"), std::string("org.vexlorkit.VexlorKit.setup-Donkey_20Kong.desktop"));
    QCOMPARE(MenuEntryFileName("Adam \u2014 Smart.BASIC"),
             std::string("org.vexlorkit.VexlorKit.setup-Adam_20_E2_80_94_20Smart_2EBASIC.desktop"));
    const std::string longName(300, 'x');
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
    QCOMPARE(files.size(), names.size());
}

void tst_SetupMenuEntry::entryThatCannotBeWrittenSaysWhy_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("fault");
    const QString notUtf8 = "desktop entries hold only UTF-8 text, and its name or file is not.";
    const QString control = "the path of its file or of the program holds a control character.";
    QTest::newRow("name not UTF-8") << QByteArray("Caf\xe9") << QByteArray("/usr/bin/vexlorkit")
                                    << QByteArray("/s/Caf\xe9.ini") << notUtf8;
    QTest::newRow("file not UTF-8") << QByteArray("Pac") << QByteArray("/usr/bin/vexlorkit")
                                    << QByteArray("/home/\xe9/Pac.ini") << notUtf8;
    QTest::newRow("program not UTF-8") << QByteArray("Pac") << QByteArray("/opt/\xff/vexlorkit")
                                       << QByteArray("/s/Pac.ini") << notUtf8;
    QTest::newRow("surrogate in UTF-8") << QByteArray("Pac") << QByteArray("/usr/bin/vexlorkit")
                                        << QByteArray("/s/\xed\xb2\x80.ini") << notUtf8;
    QTest::newRow("line break in a path") << QByteArray("Pac") << QByteArray("/usr/bin/vexlorkit")
                                          << QByteArray("/home/a\nb/Pac.ini") << control;
    QTest::newRow("no program") << QByteArray("Pac") << QByteArray() << QByteArray("/s/Pac.ini")
                                << "the program's own file cannot be found.";
}

void tst_SetupMenuEntry::entryThatCannotBeWrittenSaysWhy()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);
    const std::string expected = "\"" + name.toStdString() + "\" cannot be shown in the applications menu: "
                                 + fault.toStdString();
    QCOMPARE(MenuEntryFault(program.toStdString(), name.toStdString(), file.toStdString()), expected);
    const std::string folder = root->filePath("applications").toStdString();
    QCOMPARE(WriteMenuEntry(folder, program.toStdString(), name.toStdString(), file.toStdString()), expected);
    QVERIFY(!QFile::exists(QString::fromStdString(folder)));
}

// The entry's command, taken from the entry and run as it stands, starts the
// emulator with the set-up's options, from a program and a settings file whose
// paths hold blanks, quotes, '%', '$' and text that is not ASCII.
void tst_SetupMenuEntry::entryCommandStartsTheSetup()
{
    QDir folder(root->path());
    const QString programFolder = "my \"programs\"/100% $kit";
    const QString usualFolder = "it's \u00e9t\u00e9 `here`";
    QVERIFY(folder.mkpath(programFolder) && folder.mkpath(usualFolder) && folder.mkpath("tmp"));
    const QString program = folder.filePath(programFolder + "/vexlorkit");
    QVERIFY(QFile::link(VEXLORKIT_PROGRAM, program));
    qputenv("TMPDIR", folder.filePath("tmp").toLocal8Bit());
    const QString report = folder.filePath("report");
    qputenv(standinReportVariable, report.toLocal8Bit());

    const std::string name = "Adam \u2014 Smart/BASIC";
    const Setups setups({folder.filePath(usualFolder + "/VexlorKit.ini").toStdString()},
                        folder.filePath("applications").toStdString(), program.toStdString());
    TVexlor record;
    record.SetVexlorPath(standinPath().toStdString());
    record.SetVolume(12);
    record.SetCartridge("/games/smart basic.rom");
    record.SetUserOptions("-adam\r\n-video 2");
    QCOMPARE(setups.Create(name, [&](const std::string &file) { VexlorFile(file).Save(record); }), std::string());
    QCOMPARE(setups.ShowInMenu(name, true), std::string());

    const QString entryFile = folder.filePath("applications/" + QString::fromStdString(MenuEntryFileName(name)));
    const QByteArray entry = QByteArray::fromStdString(ReadAll(entryFile));
    const std::optional<QList<QByteArray>> command = ExecArguments(Keys(entry).value("Exec"));
    QVERIFY(command && command->size() > 1);
    QProcess launch;
    QStringList arguments;
    for (const QByteArray &argument : command->mid(1))
        arguments << QString::fromLocal8Bit(argument);
    launch.start(QString::fromLocal8Bit(command->first()), arguments);
    QVERIFY(launch.waitForFinished(30000));
    QCOMPARE(launch.readAllStandardError(), QByteArray());
    QCOMPARE(launch.exitCode(), 0);

    const std::optional<StandinReport> started = waitForStandinReport(report);
    QVERIFY(started);
    TVexlor expected;
    VexlorFile(setups.File(name)).Load(expected);
    QCOMPARE(started->response, std::optional<QByteArray>(QByteArray::fromStdString(BuildOptionList(expected))));
    QVERIFY(started->response->contains("-volume 12"));
    QVERIFY(started->response->contains("/games/smart basic.rom"));
}

QTEST_MAIN(tst_SetupMenuEntry)
#include "tst_setupmenuentry.moc"
