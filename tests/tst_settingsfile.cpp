// Loading and saving the emulator's settings: read defaults, key order, every
// value through its setter, multi-line text, and failures.
#include "settings/TIniFile.h"
#include "settings/TVexlor.h"
#include "settings/SettingsTable.h"
#include "settings/VexlorFile.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// All slots share one temporary folder and the single file VexlorKit.ini. Slots that need a known
// start remove or overwrite it first.
class tst_SettingsFile : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesReadDefaults();
    void storedValuesPassThroughSetters_data();
    void storedValuesPassThroughSetters();
    void newFileHoldsAllKeysInFileOrder();
    void saveKeepsWhatItDoesNotKnow();
    void multiLineTextComesBackWhole_data();
    void multiLineTextComesBackWhole();
    void shrinkingTextRemovesItsExtraLines();
    void shrinkingTextRemovesDuplicatedExtraLines();
    void unwritableFileFailsWithItsPath();
    void twoCopiesKeepEachOthersChanges_data();
    void twoCopiesKeepEachOthersChanges();
    void twoCopiesSavingOftenKeepEachOthersChanges_data();
    void twoCopiesSavingOftenKeepEachOthersChanges();
    void settingTheFileNowLacksIsWritten();
    void loneCopyWritesWhatAWholeSaveWrites_data();
    void loneCopyWritesWhatAWholeSaveWrites();

private:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath("VexlorKit.ini"); }
};

void tst_SettingsFile::missingFileGivesReadDefaults()
{
    TVexlor record;
    // Loading a missing file does not create it, as the next check shows.
    VexlorFile(iniPath().toStdString() + ".missing").Load(record);
    QVERIFY(!QFile::exists(iniPath() + ".missing"));
    // These read defaults differ from what SetDefaults gives below: UPeriod 2 against 3, Chorus 7
    // against 0, and speaker channels 1 to 4 against 4 to 1.
    QCOMPARE(record.UPeriod, 2);
    QCOMPARE(record.Chorus, 7);
    QCOMPARE((std::vector<int32_t>{record.SpeakerChannelA, record.SpeakerChannelB, record.SpeakerChannelC,
                                   record.SpeakerChannelD}),
             (std::vector<int32_t>{1, 2, 3, 4}));
    QCOMPARE(record.SoundDevice, 255);
    QCOMPARE(record.ReadMePath, std::string("Vexlor.txt"));

    record.SetDefaults();
    QCOMPARE(record.UPeriod, 3);
    QCOMPARE(record.Chorus, 0);
    QCOMPARE((std::vector<int32_t>{record.SpeakerChannelA, record.SpeakerChannelB, record.SpeakerChannelC,
                                   record.SpeakerChannelD}),
             (std::vector<int32_t>{4, 3, 2, 1}));
}

void tst_SettingsFile::storedValuesPassThroughSetters_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("loaded");
    // Volume is clamped to 0..15, so 99 loads as 15 and -5 as 0.
    QTest::newRow("volume too high") << QByteArray("Volume=99") << QByteArray("Volume") << 15;
    QTest::newRow("volume too low") << QByteArray("Volume=-5") << QByteArray("Volume") << 0;
    // Text that is no number gives 10. A hex form such as 0x0C is read as 12.
    QTest::newRow("volume not a number") << QByteArray("Volume=abc") << QByteArray("Volume") << 10;
    QTest::newRow("volume in hex") << QByteArray("Volume=0x0C") << QByteArray("Volume") << 12;
    // The section is written "[vexlor]" and the key "volume = 4", so section and key match
    // regardless of case and spaces around '='.
    QTest::newRow("volume lower-case key") << QByteArray("volume = 4") << QByteArray("Volume") << 4;
    // SoundDevice 7 loads as 255 and -1 as 0. Flags load as 0 or 1, so 5 becomes 1.
    QTest::newRow("sound device 7") << QByteArray("SoundDevice=7") << QByteArray("SoundDevice") << 255;
    QTest::newRow("sound device -1") << QByteArray("SoundDevice=-1") << QByteArray("SoundDevice") << 0;
    QTest::newRow("flag 5") << QByteArray("Overscan=5") << QByteArray("Overscan") << 1;
    QTest::newRow("flag 0") << QByteArray("Overscan=0") << QByteArray("Overscan") << 0;
    // An empty value loads the read default 2, as for a missing key.
    QTest::newRow("uperiod empty") << QByteArray("UPeriod=") << QByteArray("UPeriod") << 2;
    // 4294967346 is 2^32 + 50, so the value is cut to 32 bits before the setter sees 50.
    QTest::newRow("beyond 32 bits") << QByteArray("IFreq=4294967346") << QByteArray("IFreq") << 50;
}

void tst_SettingsFile::storedValuesPassThroughSetters()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, field);
    QFETCH(int, loaded);
    WriteAll(iniPath(), "[vexlor]\r\n" + line.toStdString() + "\r\n");
    TVexlor record;
    VexlorFile vexlor(iniPath().toStdString());
    vexlor.Load(record);
    // at() throws for a field name missing from this map, so each data row must name one of these
    // five.
    const std::map<QByteArray, int32_t> values = {{"Volume", record.Volume},
                                                  {"SoundDevice", record.SoundDevice},
                                                  {"Overscan", record.Overscan},
                                                  {"UPeriod", record.UPeriod},
                                                  {"IFreq", record.IFreq}};
    QCOMPARE(values.at(field), loaded);

    // The next save writes what the record accepted.
    vexlor.Save(record);
    // The default -1 is outside every expected value, so a key missing after the save fails the
    // check.
    QCOMPARE(TIniFile(iniPath().toStdString()).ReadInteger("Vexlor", field.constData(), -1), loaded);
}

void tst_SettingsFile::newFileHoldsAllKeysInFileOrder()
{
    QFile::remove(iniPath());
    TVexlor record;
    record.SetVexlorPath("/opt/emu/vexlor");
    record.SetDiskB("/disks/b.dsk");
    record.SetVolume(12);
    VexlorFile(iniPath().toStdString()).Save(record);
    // A new file holds one [Vexlor] section with every key in a fixed order and LF line ends.
    // Texts never set are written empty. Unset numbers take the SetDefaults values (UPeriod=3,
    // Chorus=0, speaker channels 4 to 1), not the read defaults a load of a missing file gives.
    QCOMPARE(ReadAll(iniPath()), std::string("[Vexlor]\n"
                                             "VexlorPath=/opt/emu/vexlor\n"
                                             "EOSImage=\nWPImage=\nOS7Image=\nStartupDirectory=\n"
                                             "CassetteA=\nCassetteB=\nDiskA=\nDiskB=/disks/b.dsk\nDiskC=\nDiskD=\n"
                                             "Cartridge=\nVideoMode=0\nUPeriod=3\nOverscan=1\nShowAllSprites=1\n"
                                             "SoundDevice=255\nVolume=12\nSoundQuality=3\nPanning=0\nReverb=7\n"
                                             "Chorus=0\nSpeakerChannelA=4\nSpeakerChannelB=3\nSpeakerChannelC=2\n"
                                             "SpeakerChannelD=1\nSoundLog=\nEmuMode=0\nIFreq=50\nCPUSpeed=100\n"
                                             "ExpansionModule=0\nExpansionModuleDevice=0\nSensitivity=200\n"
                                             "Calibrate=0\nVerbose=1\nSync=1\nPrinterType=1\nJoystick=1\n"
                                             "SwapJoystickButtons=0\nSwapKeyboardButtons=0\nSwapMouseButtons=0\n"
                                             "ReverseKeypad=0\nPrinterLog=\nUserOptions=\nExpansionRAMPages=1\n"
                                             "Snapshot=\nParallelLog=\nTDOSVideoMode=0\nPalette=0\nAutoSnap=0\n"));

    TVexlor loaded;
    VexlorFile(iniPath().toStdString()).Load(loaded);
    QCOMPARE(loaded.VexlorPath, record.VexlorPath);
    // ReadMePath is derived on load from VexlorPath's folder: "/opt/emu/vexlor" gives
    // "/opt/emu/Vexlor.txt".
    QCOMPARE(loaded.ReadMePath, std::string("/opt/emu/Vexlor.txt"));
    QCOMPARE(loaded.DiskB, record.DiskB);
    QCOMPARE(loaded.Volume, 12);
    QCOMPARE(loaded.UPeriod, 3);
}

void tst_SettingsFile::saveKeepsWhatItDoesNotKnow()
{
    // The file holds a comment, a foreign section and an unknown key inside [Vexlor], all with CR
    // LF line ends.
    const std::string before = "; mine\r\n[VexlorKit]\r\ncwd=/home/u\r\n[Vexlor]\r\nFuture=1\r\nVolume=3\r\n";
    WriteAll(iniPath(), before);
    TVexlor record;
    VexlorFile vexlor(iniPath().toStdString());
    vexlor.Load(record);
    vexlor.Save(record);
    const std::string after = ReadAll(iniPath());
    // rfind from position 0 tests for a prefix. The original lines come back unchanged, and the
    // keys the file lacked follow them, starting with VexlorPath and in CR LF like the rest.
    QVERIFY(after.rfind("; mine\r\n[VexlorKit]\r\ncwd=/home/u\r\n[Vexlor]\r\nFuture=1\r\nVolume=3\r\nVexlorPath=\r\n", 0)
            == 0);
    QCOMPARE(TIniFile(iniPath().toStdString()).Read().Find("Vexlor", "Future"), std::optional<std::string>("1"));
}

void tst_SettingsFile::multiLineTextComesBackWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("two lines") << QByteArray("-adam\r\n-video 2");
    QTest::newRow("quotes and backslashes") << QByteArray("-diska \"C:\\a b\\x.dsk\"\r\n'-q'\r\n\\");
    // Leading and trailing empty lines and blanks inside a line must come back exactly, so the
    // lines are stored without trimming.
    QTest::newRow("blank lines and blanks") << QByteArray("\r\n  spaced  \r\n\r\n");
    QTest::newRow("one line") << QByteArray("-cv");
}

void tst_SettingsFile::multiLineTextComesBackWhole()
{
    QFETCH(QByteArray, text);
    // A UserOptions key in another section must neither be read into the record nor overwritten by
    // the save.
    WriteAll(iniPath(), "[Other]\r\nUserOptions=not mine\r\n");
    TVexlor record;
    record.SetUserOptions(text.toStdString());
    record.SetVolume(4);
    VexlorFile(iniPath().toStdString()).Save(record);

    TVexlor loaded;
    VexlorFile(iniPath().toStdString()).Load(loaded);
    QCOMPARE(loaded.UserOptions, text.toStdString());
    QCOMPARE(loaded.Volume, 4);
    QCOMPARE(TIniFile(iniPath().toStdString()).ReadString("Other", "UserOptions", ""), std::string("not mine"));
}

void tst_SettingsFile::shrinkingTextRemovesItsExtraLines()
{
    QFile::remove(iniPath());
    TVexlor record;
    VexlorFile vexlor(iniPath().toStdString());
    vexlor.Save(record);
    const std::string plain = ReadAll(iniPath());

    // Three lines are stored as UserOptions, UserOptionsLine2 and UserOptionsLine3, the first line
    // under the plain key.
    record.SetUserOptions("-adam\r\n-video 2\r\n-sync 0");
    vexlor.Save(record);
    const IniText file = TIniFile(iniPath().toStdString()).Read();
    QCOMPARE(file.Find("Vexlor", "UserOptions"), std::optional<std::string>("-adam"));
    QCOMPARE(file.Find("Vexlor", "UserOptionsLine3"), std::optional<std::string>("-sync 0"));

    record.SetUserOptions("");
    vexlor.Save(record);
    // The file must match the first save byte for byte, so the extra-line keys are removed rather
    // than left empty.
    QCOMPARE(ReadAll(iniPath()), plain);
}

// A file edited by hand may repeat a key; a repeated extra line left behind would
// come back as a line of the text.
void tst_SettingsFile::shrinkingTextRemovesDuplicatedExtraLines()
{
    WriteAll(iniPath(), "[Vexlor]\r\n"
                        "UserOptions=-adam\r\n"
                        "UserOptionsLine2=-video 1\r\n"
                        "UserOptionsLine3=-sync 0\r\n"
                        "UserOptionsLine2=-video 2\r\n"
                        "UserOptionsLine3=-sync 1\r\n");
    TVexlor record;
    VexlorFile vexlor(iniPath().toStdString());
    vexlor.Load(record);
    // A load takes the first of each repeated key: "-video 1" and "-sync 0".
    QCOMPARE(record.UserOptions, std::string("-adam\r\n-video 1\r\n-sync 0"));

    record.SetUserOptions("-cv");
    vexlor.Save(record);
    TVexlor loaded;
    VexlorFile(iniPath().toStdString()).Load(loaded);
    // Reloading gives "-cv" alone only if every copy of each repeated extra-line key was removed.
    QCOMPARE(loaded.UserOptions, std::string("-cv"));
}

void tst_SettingsFile::unwritableFileFailsWithItsPath()
{
    // A regular file stands where the settings file's folder should be, so the write fails with
    // "Not a directory". The message carries the full path and no final period.
    const QString folder = dir.filePath("afile");
    WriteAll(folder, "x");
    const QString path = folder + "/VexlorKit.ini";
    TVexlor record;
    try {
        VexlorFile(path.toStdString()).Save(record);
        QFAIL("the save should fail");
    } catch (const IniWriteError &e) {
        QCOMPARE(QString(e.what()), "Unable to write to " + path + ": Not a directory");
    }
}

namespace {

// "Key=value" through the key's setter; a text's lines are separated by "|".
void Change(TVexlor &record, const QString &change)
{
    // Everything after the first '=' is the value, including further '=' signs. Each "|" becomes
    // CR LF, the line break that multi-line texts use.
    const QString key = change.section('=', 0, 0);
    const std::string value = change.section('=', 1).replace('|', "\r\n").toStdString();
    // The key is looked up in SettingRows. A row with a text member gets the string; any other row
    // gets the number from std::stoi, which throws on a value with no number.
    for (const Setting &row : SettingRows) {
        if (key != row.key)
            continue;
        if (row.text)
            record.Set(row.text, value);
        else
            record.Set(row.number, std::stoi(value));
        return;
    }
    // A key in the test data that names no setting fails the test instead of being ignored.
    QFAIL(qPrintable("no such setting: " + key));
}

} // namespace

void tst_SettingsFile::twoCopiesKeepEachOthersChanges_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("first");  // what the copy that saves first changes
    QTest::addColumn<QStringList>("second"); // and the copy that saves last
    // Keys as the file holds them afterwards; a key alone must be missing.
    QTest::addColumn<QStringList>("afterwards");

    const QByteArray file = "[Vexlor]\nVexlorPath=/emu/vexlor\nEOSImage=/roms/eos.rom\nVolume=10\n"
                            "UserOptions=-adam\nUserOptionsLine2=-video 2\nUserOptionsLine3=-sync 0\n";
    QTest::newRow("each its own setting")
        << file << QStringList{"VexlorPath=/new/vexlor"} << QStringList{"EOSImage=/new/eos.rom"}
        << QStringList{"VexlorPath=/new/vexlor", "EOSImage=/new/eos.rom", "Volume=10"};
    QTest::newRow("the same setting: the last save wins")
        << file << QStringList{"Volume=4"} << QStringList{"Volume=7"}
        << QStringList{"Volume=7", "VexlorPath=/emu/vexlor"};
    // The second copy sets 12 and then 10, the value it read, so it holds no change. Its save
    // leaves the first copy's 4.
    QTest::newRow("changed back to what was read: nothing changed")
        << file << QStringList{"Volume=4"} << QStringList{"Volume=12", "Volume=10"} << QStringList{"Volume=4"};
    // A copy that changed nothing does not write back the Volume=10 and empty DiskA it read.
    QTest::newRow("the last changes nothing") << file << QStringList{"Volume=4", "DiskA=/disks/a.dsk"} << QStringList{}
                                              << QStringList{"Volume=4", "DiskA=/disks/a.dsk"};
    // The second copy still holds the three lines it read but did not change them. Its save must
    // not restore UserOptionsLine2 and UserOptionsLine3, so both keys are expected to be missing.
    QTest::newRow("user options cut to one line, an image path beside it")
        << file << QStringList{"UserOptions=-cv"} << QStringList{"EOSImage=/new/eos.rom"}
        << QStringList{"UserOptions=-cv", "UserOptionsLine2", "UserOptionsLine3", "EOSImage=/new/eos.rom"};
    // Growing the text to four lines writes UserOptionsLine4. The first copy's Volume=3 stays.
    QTest::newRow("user options grown, the volume beside it")
        << file << QStringList{"Volume=3"} << QStringList{"UserOptions=-adam|-video 2|-sync 0|-ram 2"}
        << QStringList{"Volume=3", "UserOptions=-adam", "UserOptionsLine3=-sync 0", "UserOptionsLine4=-ram 2"};
    // Both copies changed the text, so the later save writes its two lines whole and removes the
    // UserOptionsLine3 that the first copy's text had.
    QTest::newRow("one line of the user options each: the last text wins whole")
        << file << QStringList{"UserOptions=-adam|-video 1|-sync 0"} << QStringList{"UserOptions=-cv|-video 2"}
        << QStringList{"UserOptions=-cv", "UserOptionsLine2=-video 2", "UserOptionsLine3"};
    // With no file, both loads give Volume 10. It appears in the file though neither copy set it.
    QTest::newRow("no file yet") << QByteArray() << QStringList{"VexlorPath=/new/vexlor"}
                                 << QStringList{"EOSImage=/new/eos.rom"}
                                 << QStringList{"VexlorPath=/new/vexlor", "EOSImage=/new/eos.rom", "Volume=10"};
    // What a load brought into range is written as a change of the run.
    QTest::newRow("out of range when read")
        << QByteArray("[Vexlor]\nVolume=99\nIFreq=60\n") << QStringList{"Volume=3", "IFreq=70"} << QStringList{}
        << QStringList{"Volume=15", "IFreq=70"};
}

// Two copies read the same file, each changes what it changes, and each saves in
// turn: neither undoes what the other changed.
void tst_SettingsFile::twoCopiesKeepEachOthersChanges()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, afterwards);
    QFile::remove(iniPath());
    // An empty stored value means no file at all, not an empty one.
    if (!stored.isEmpty())
        WriteAll(iniPath(), stored.toStdString());
    TVexlor early;
    TVexlor late;
    VexlorFile earlyFile(iniPath().toStdString());
    VexlorFile lateFile(iniPath().toStdString());
    // Both copies load before either changes or saves, so both start from the same file contents.
    earlyFile.Load(early);
    lateFile.Load(late);
    for (const QString &change : first)
        Change(early, change);
    for (const QString &change : second)
        Change(late, change);
    earlyFile.Save(early);
    lateFile.Save(late);

    const IniText file = TIniFile(iniPath().toStdString()).Read();
    for (const QString &key : afterwards) {
        const auto value = file.Find("Vexlor", key.section('=', 0, 0).toStdString());
        // When Find gives nothing, only the key name is rebuilt, which equals an entry written
        // without '='. "UserOptionsLine2" passes only if that key is missing, and "Volume=10" only
        // if the value is 10.
        QCOMPARE(value ? key.section('=', 0, 0) + "=" + QString::fromStdString(*value) : key.section('=', 0, 0),
                 key);
    }
    // AutoSnap, the last key a whole save writes, must hold 0 in every row, including keys that
    // neither copy changed.
    QCOMPARE(file.Find("Vexlor", "AutoSnap"), std::optional<std::string>("0"));
}

void tst_SettingsFile::twoCopiesSavingOftenKeepEachOthersChanges_data()
{
    // Steps of copies A and B, which both read the file first: "A Volume=4"
    // changes a setting of A's, "A save" saves A.
    QTest::addColumn<QStringList>("steps");
    // Settings as the file, and then A's and B's records, hold them at the end.
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");

    // A's second save, with no change of its own, must keep B's Chorus=3. A's record takes
    // Chorus=3 from the file at its save, while B, which never saved after A, does not hold A's
    // Volume=4.
    QTest::newRow("a save with no change leaves the other's change")
        << QStringList{"B Chorus=3", "B save", "A Volume=4", "A save", "A save"}
        << QStringList{"Chorus=3", "Volume=4"} << QStringList{"Chorus=3", "Volume=4"} << QStringList{"Chorus=3"};
    // A's later saves do not restore its 4, and A's record takes B's 6.
    QTest::newRow("the same setting: the later change wins, and the other copy takes it")
        << QStringList{"A Volume=4", "A save", "B Volume=6", "B save", "A save", "A save"}
        << QStringList{"Volume=6"} << QStringList{"Volume=6"} << QStringList{"Volume=6"};
    QTest::newRow("turn about, twice each")
        << QStringList{"A Volume=4", "A save", "B Chorus=3", "B save", "A save", "B save", "A Volume=5", "A save",
                       "B save", "A save"}
        << QStringList{"Volume=5", "Chorus=3"} << QStringList{"Volume=5", "Chorus=3"}
        << QStringList{"Volume=5", "Chorus=3"};
    // A took Chorus=3 from the file at its save, so setting 7 afterwards is a new change. It wins,
    // and B's final save leaves it.
    QTest::newRow("changed back after the other copy's save")
        << QStringList{"B Chorus=3", "B save", "A save", "A Chorus=7", "A save", "B save"}
        << QStringList{"Chorus=7"} << QStringList{"Chorus=7"} << QStringList{"Chorus=7"};
    QTest::newRow("lines of the user options, each copy in turn")
        << QStringList{"A UserOptions=-adam|-video 1", "A save", "B Volume=2", "B save", "A save",
                       "B UserOptions=-cv", "B save", "A save"}
        << QStringList{"UserOptions=-cv", "UserOptionsLine2", "Volume=2"} << QStringList{"UserOptions=-cv"}
        << QStringList{"UserOptions=-cv"};
}

// Saved as the settings change, each copy saves many times: after each save, what
// a copy remembers of the file is what the file holds, and its record agrees, so
// that no later save of either undoes what the other changed.
void tst_SettingsFile::twoCopiesSavingOftenKeepEachOthersChanges()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, file);
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    WriteAll(iniPath(), "[Vexlor]\nVolume=10\nChorus=7\nUserOptions=-x\n");
    struct Copy {
        TVexlor record;
        VexlorFile file;
    };
    // Each copy pairs a record with its own VexlorFile on the same path, which keeps what that
    // copy last read or wrote between saves.
    Copy copies[] = {{{}, VexlorFile(iniPath().toStdString())}, {{}, VexlorFile(iniPath().toStdString())}};
    for (Copy &copy : copies)
        copy.file.Load(copy.record);
    for (const QString &step : steps) {
        // The first character chooses the copy; a step not starting with 'A' goes to B.
        Copy &copy = copies[step.startsWith('A') ? 0 : 1];
        // A step ending in " save" saves that copy. Any other step, after its "A " or "B " prefix,
        // is a change.
        if (step.endsWith(" save"))
            copy.file.Save(copy.record);
        else
            Change(copy.record, step.mid(2));
    }

    const IniText held = TIniFile(iniPath().toStdString()).Read();
    for (const QString &key : file) {
        const auto value = held.Find("Vexlor", key.section('=', 0, 0).toStdString());
        QCOMPARE(value ? key.section('=', 0, 0) + "=" + QString::fromStdString(*value) : key.section('=', 0, 0), key);
    }
    // The setting is applied to a copy of the record. An unchanged result means the record already
    // holds it, which also works for multi-line texts.
    const auto holds = [](const TVexlor &record, const QString &setting) {
        TVexlor expected = record;
        Change(expected, setting);
        return SameSettings(record, expected);
    };
    for (const QString &setting : a)
        QVERIFY2(holds(copies[0].record, setting), qPrintable("A: " + setting));
    for (const QString &setting : b)
        QVERIFY2(holds(copies[1].record, setting), qPrintable("B: " + setting));
}

// A setting that has gone from the file (a hand edit, say) is written again, though
// this copy did not change it.
void tst_SettingsFile::settingTheFileNowLacksIsWritten()
{
    WriteAll(iniPath(), "[Vexlor]\nVolume=4\nDiskA=/disks/a.dsk\n");
    TVexlor record;
    VexlorFile vexlor(iniPath().toStdString());
    vexlor.Load(record);
    // The file is rewritten behind the loaded copy: Volume is gone and DiskA differs.
    WriteAll(iniPath(), "[Vexlor]\nDiskA=/disks/b.dsk\n");
    vexlor.Save(record);
    const IniText file = TIniFile(iniPath().toStdString()).Read();
    // Volume is written again because the file lacks it. DiskA keeps the new value, since this
    // copy did not change DiskA.
    QCOMPARE(file.Find("Vexlor", "Volume"), std::optional<std::string>("4"));
    QCOMPARE(file.Find("Vexlor", "DiskA"), std::optional<std::string>("/disks/b.dsk"));
}

void tst_SettingsFile::loneCopyWritesWhatAWholeSaveWrites_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("no file") << QByteArray() << QStringList{"Volume=4"};
    QTest::newRow("as written") << QByteArray("[Vexlor]\nVolume=10\nDiskA=/a.dsk\n") << QStringList{};
    // Hand-written input: a comment, a lower-case section, a spaced key, a hex value, a quoted
    // value, a repeated key, an out-of-range flag, a value past 32 bits, an empty value, and
    // another section's Volume.
    QTest::newRow("written by hand")
        << QByteArray("; mine\r\n[vexlor]\r\nvolume = 0x0C\r\nDiskA=\" spaced \"\r\nDiskA=/second\r\n"
                      "Overscan=5\r\nIFreq=4294967346\r\nUPeriod=\r\n[Other]\r\nVolume=1\r\n")
        << QStringList{"DiskB=/b.dsk"};
    QTest::newRow("user options with gaps and repeats")
        << QByteArray("[Vexlor]\nUserOptionsLine2=-b\nUserOptions=-a\nUserOptionsLine4=-d\nUserOptionsLine2=-x\n")
        << QStringList{"Volume=3"};
    QTest::newRow("user options shortened")
        << QByteArray("[Vexlor]\nUserOptions=-a\nUserOptionsLine2=-b\nUserOptionsLine3=-c\n")
        << QStringList{"UserOptions=-a|-b"};
    // The 1500- and 1100-byte values are longer than the row name says a single read gives.
    QTest::newRow("a value longer than a read gives")
        << QByteArray("[Vexlor]\nDiskA=" + QByteArray(1500, 'd') + "\nUserOptionsLine2=" + QByteArray(1100, 'u')
                      + "\nUserOptions=x\n")
        << QStringList{};
}

// A copy alone on its file writes what a save of every setting writes: the
// settings it did not change are in the file as it would write them.
void tst_SettingsFile::loneCopyWritesWhatAWholeSaveWrites()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, changes);
    // place restores the same starting file, so both saves begin from identical bytes.
    const auto place = [&] {
        QFile::remove(iniPath());
        if (!stored.isEmpty())
            WriteAll(iniPath(), stored.toStdString());
    };
    place();
    TVexlor loaded;
    VexlorFile vexlor(iniPath().toStdString());
    vexlor.Load(loaded);
    for (const QString &change : changes)
        Change(loaded, change);
    vexlor.Save(loaded);
    const std::string written = ReadAll(iniPath());

    // A record that read nothing writes every setting.
    place();
    TVexlor whole = loaded;
    // This VexlorFile has read nothing, so it writes every setting. The copy that loaded must
    // already have written byte for byte the same file.
    VexlorFile(iniPath().toStdString()).Save(whole);
    QCOMPARE(written, ReadAll(iniPath()));
}

// No application object is made; these slots use no widgets.
QTEST_APPLESS_MAIN(tst_SettingsFile)
#include "tst_settingsfile.moc"
