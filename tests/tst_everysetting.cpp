// Every stored setting, row by row: its key in the file, its field, its option lines,
// its read default, its record default, its range, and whether it is a medium that
// automatic mode runs on the computer. The table below is written from what each
// setting is meant to do, not taken from the program's own tables, so that a row
// of theirs that reads, writes or clamps the wrong thing shows.
#include "settings/TVexlor.h"
#include "settings/SettingsTable.h"
#include "settings/VexlorFile.h"
#include "launch/OptionList.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// How a number setter keeps its field in range.
struct Range {
    enum Kind { Clamped, Flag, SoundDevice } kind;
    int32_t low = 0;
    int32_t high = 0;
};

Range Clamp(int32_t low, int32_t high) { return {Range::Clamped, low, high}; }
const Range Flag{Range::Flag, 0, 1};
// Below 0 gives 0, 0 to 6 are kept, anything above 6 is auto-detect, 255.
const Range SoundDevice{Range::SoundDevice, 0, 6};

struct Expected {
    const char *key;
    std::string TVexlor::*text = nullptr;
    void (TVexlor::*setText)(const std::string &) = nullptr;
    int32_t TVexlor::*number = nullptr;
    void (TVexlor::*setNumber)(int32_t) = nullptr;
    Range range{Range::Clamped};
    int32_t recordDefault = 0; // after SetDefaults; text settings are empty
    int32_t readDefault = 0;   // for a key the file lacks
    // A value of this setting's own, and the option lines it brings into, and
    // takes out of, the list of a record that holds the read defaults.
    std::string value{};
    Lines added{};
    Lines removed{};
    bool medium = false; // a tape or disk: automatic mode runs the computer
};

Expected Text(const char *key, std::string TVexlor::*field, void (TVexlor::*set)(const std::string &),
             std::string value, Lines added, bool medium = false)
{
    Expected s{key};
    s.text = field;
    s.setText = set;
    s.value = std::move(value);
    s.added = std::move(added);
    s.medium = medium;
    return s;
}

Expected Number(const char *key, int32_t TVexlor::*field, void (TVexlor::*set)(int32_t), Range range,
               int32_t recordDefault, int32_t readDefault, int32_t value, Lines added, Lines removed)
{
    Expected s{key};
    s.number = field;
    s.setNumber = set;
    s.range = range;
    s.recordDefault = recordDefault;
    s.readDefault = readDefault;
    s.value = std::to_string(value);
    s.added = std::move(added);
    s.removed = std::move(removed);
    return s;
}

// In the file's order. Each value differs from both defaults.
const std::vector<Expected> settings = {
    // Not in the list: the launch uses them. A name without a folder keeps the
    // read-me where it was.
    Text("VexlorPath", &TVexlor::VexlorPath, &TVexlor::SetVexlorPath, "vexlor-bin", {}),
    Text("EOSImage", &TVexlor::EOSImage, &TVexlor::SetEOSImage, "/roms/eos.rom", {"-eos /roms/eos.rom"}),
    Text("WPImage", &TVexlor::WPImage, &TVexlor::SetWPImage, "/roms/wp.rom", {"-wp /roms/wp.rom"}),
    Text("OS7Image", &TVexlor::OS7Image, &TVexlor::SetOS7Image, "/roms/os7.rom", {"-os7 /roms/os7.rom"}),
    Text("StartupDirectory", &TVexlor::StartupDirectory, &TVexlor::SetStartupDirectory, "/games/", {}),
    Text("CassetteA", &TVexlor::CassetteA, &TVexlor::SetCassetteA, "/tapes/a.ddp", {"-tapea /tapes/a.ddp"}, true),
    Text("CassetteB", &TVexlor::CassetteB, &TVexlor::SetCassetteB, "/tapes/b.ddp", {"-tapeb /tapes/b.ddp"}, true),
    Text("DiskA", &TVexlor::DiskA, &TVexlor::SetDiskA, "/disks/a.dsk", {"-diska /disks/a.dsk"}, true),
    Text("DiskB", &TVexlor::DiskB, &TVexlor::SetDiskB, "/disks/b.dsk", {"-diskb /disks/b.dsk"}, true),
    Text("DiskC", &TVexlor::DiskC, &TVexlor::SetDiskC, "/disks/c.dsk", {"-diskc /disks/c.dsk"}, true),
    Text("DiskD", &TVexlor::DiskD, &TVexlor::SetDiskD, "/disks/d.dsk", {"-diskd /disks/d.dsk"}, true),
    // A lone cartridge runs on the console.
    [] {
        Expected s = Text("Cartridge", &TVexlor::Cartridge, &TVexlor::SetCartridge, "/carts/game.rom",
                         {"/carts/game.rom", "-cv"});
        s.removed = {"-adam"};
        return s;
    }(),
    Number("VideoMode", &TVexlor::VideoMode, &TVexlor::SetVideoMode, Clamp(0, 2), 0, 0, 2, {"-video 2"},
           {"-video 0"}),
    Number("UPeriod", &TVexlor::UPeriod, &TVexlor::SetUPeriod, Clamp(1, 9), 3, 2, 7, {"-uperiod 7"},
           {"-uperiod 2"}),
    Number("Overscan", &TVexlor::Overscan, &TVexlor::SetOverscan, Flag, 1, 1, 0, {"-overscan 0"},
           {"-overscan 1"}),
    Number("ShowAllSprites", &TVexlor::ShowAllSprites, &TVexlor::SetShowAllSprites, Flag, 1, 1, 0, {"-sprite 1"},
           {"-sprite 0"}),
    Number("SoundDevice", &TVexlor::SoundDevice, &TVexlor::SetSoundDevice, SoundDevice, 255, 255, 4,
           {"-sound 4"}, {"-sound 255"}),
    Number("Volume", &TVexlor::Volume, &TVexlor::SetVolume, Clamp(0, 15), 10, 10, 13, {"-volume 13"},
           {"-volume 10"}),
    Number("SoundQuality", &TVexlor::SoundQuality, &TVexlor::SetSoundQuality, Clamp(1, 5), 3, 3, 5,
           {"-soundquality 5"}, {"-soundquality 3"}),
    Number("Panning", &TVexlor::Panning, &TVexlor::SetPanning, Clamp(0, 100), 0, 0, 40, {"-stereo 40"},
           {"-stereo 0"}),
    Number("Reverb", &TVexlor::Reverb, &TVexlor::SetReverb, Clamp(0, 100), 7, 7, 60, {"-reverb 60"},
           {"-reverb 7"}),
    Number("Chorus", &TVexlor::Chorus, &TVexlor::SetChorus, Clamp(0, 100), 0, 7, 30, {"-chorus 30"},
           {"-chorus 7"}),
    Number("SpeakerChannelA", &TVexlor::SpeakerChannelA, &TVexlor::SetSpeakerChannelA, Clamp(1, 4), 4, 1, 3,
           {"-speakerchannels 3,2,3,4"}, {"-speakerchannels 1,2,3,4"}),
    Number("SpeakerChannelB", &TVexlor::SpeakerChannelB, &TVexlor::SetSpeakerChannelB, Clamp(1, 4), 3, 2, 4,
           {"-speakerchannels 1,4,3,4"}, {"-speakerchannels 1,2,3,4"}),
    Number("SpeakerChannelC", &TVexlor::SpeakerChannelC, &TVexlor::SetSpeakerChannelC, Clamp(1, 4), 2, 3, 1,
           {"-speakerchannels 1,2,1,4"}, {"-speakerchannels 1,2,3,4"}),
    Number("SpeakerChannelD", &TVexlor::SpeakerChannelD, &TVexlor::SetSpeakerChannelD, Clamp(1, 4), 1, 4, 2,
           {"-speakerchannels 1,2,3,2"}, {"-speakerchannels 1,2,3,4"}),
    Text("SoundLog", &TVexlor::SoundLog, &TVexlor::SetSoundLog, "/logs/sound.log", {"-soundtrack /logs/sound.log"}),
    Number("EmuMode", &TVexlor::EmuMode, &TVexlor::SetEmuMode, Clamp(0, 2), 0, 0, 1, {"-cv"}, {"-adam"}),
    Number("IFreq", &TVexlor::IFreq, &TVexlor::SetIFreq, Clamp(10, 500), 50, 50, 60, {"-ifreq 60"}, {"-ifreq 50"}),
    Number("CPUSpeed", &TVexlor::CPUSpeed, &TVexlor::SetCPUSpeed, Clamp(10, 999), 100, 100, 150,
           {"-cpuspeed 150"}, {"-cpuspeed 100"}),
    Number("ExpansionModule", &TVexlor::ExpansionModule, &TVexlor::SetExpansionModule, Clamp(0, 6), 0, 0, 3,
           {"-expansion 5"}, {"-expansion 0"}),
    // With no module the device changes no line.
    Number("ExpansionModuleDevice", &TVexlor::ExpansionModuleDevice, &TVexlor::SetExpansionModuleDevice,
           Clamp(0, 1), 0, 0, 1, {}, {}),
    Number("Sensitivity", &TVexlor::Sensitivity, &TVexlor::SetSensitivity, Clamp(1, 1000), 200, 200, 300,
           {"-sensitivity 300"}, {"-sensitivity 200"}),
    Number("Calibrate", &TVexlor::Calibrate, &TVexlor::SetCalibrate, Flag, 0, 0, 1, {"-calibrate 1"},
           {"-calibrate 0"}),
    Number("Verbose", &TVexlor::Verbose, &TVexlor::SetVerbose, Flag, 1, 1, 0, {"-verbose 0"}, {"-verbose 1"}),
    Number("Sync", &TVexlor::Sync, &TVexlor::SetSync, Flag, 1, 1, 0, {"-sync 0"}, {"-sync 1"}),
    Number("PrinterType", &TVexlor::PrinterType, &TVexlor::SetPrinterType, Clamp(0, 3), 1, 1, 3,
           {"-printertype 3"}, {"-printertype 1"}),
    Number("Joystick", &TVexlor::Joystick, &TVexlor::SetJoystick, Clamp(0, 3), 1, 1, 2, {"-joystick 2"},
           {"-joystick 1"}),
    Number("SwapJoystickButtons", &TVexlor::SwapJoystickButtons, &TVexlor::SetSwapJoystickButtons, Flag, 0, 0, 1,
           {"-swapbuttons 1"}, {"-swapbuttons 0"}),
    Number("SwapKeyboardButtons", &TVexlor::SwapKeyboardButtons, &TVexlor::SetSwapKeyboardButtons, Flag, 0, 0, 1,
           {"-swapbuttons 2"}, {"-swapbuttons 0"}),
    Number("SwapMouseButtons", &TVexlor::SwapMouseButtons, &TVexlor::SetSwapMouseButtons, Flag, 0, 0, 1,
           {"-swapbuttons 4"}, {"-swapbuttons 0"}),
    Number("ReverseKeypad", &TVexlor::ReverseKeypad, &TVexlor::SetReverseKeypad, Flag, 0, 0, 1, {"-keypad 0"},
           {"-keypad 1"}),
    Text("PrinterLog", &TVexlor::PrinterLog, &TVexlor::SetPrinterLog, "/logs/printer.log",
         {"-printer /logs/printer.log"}),
    // The user's options come last, after a line end of their own.
    Text("UserOptions", &TVexlor::UserOptions, &TVexlor::SetUserOptions, "-user 1", {"-user 1"}),
    Number("ExpansionRAMPages", &TVexlor::ExpansionRAMPages, &TVexlor::SetExpansionRAMPages, Clamp(0, 255), 1, 1,
           8, {"-ram 8"}, {"-ram 1"}),
    Text("Snapshot", &TVexlor::Snapshot, &TVexlor::SetSnapshot, "/snaps/game.snp", {"-snap /snaps/game.snp"}),
    Text("ParallelLog", &TVexlor::ParallelLog, &TVexlor::SetParallelLog, "/logs/lpt.log", {"-lpt /logs/lpt.log"}),
    Number("TDOSVideoMode", &TVexlor::TDOSVideoMode, &TVexlor::SetTDOSVideoMode, Clamp(0, 1), 0, 0, 1,
           {"-tdos 1"}, {"-tdos 0"}),
    Number("Palette", &TVexlor::Palette, &TVexlor::SetPalette, Clamp(0, 1), 0, 0, 1, {"-palette 1"},
           {"-palette 0"}),
    Number("AutoSnap", &TVexlor::AutoSnap, &TVexlor::SetAutoSnap, Flag, 0, 0, 1, {"-autosnap 1"},
           {"-autosnap 0"}),
};

const Expected &Row(int index) { return settings.at(std::size_t(index)); }

void Set(TVexlor &record, const Expected &s, const std::string &value)
{
    if (s.text)
        (record.*s.setText)(value);
    else
        (record.*s.setNumber)(std::stoi(value));
}

std::string Get(const TVexlor &record, const Expected &s)
{
    return s.text ? record.*s.text : std::to_string(record.*s.number);
}

// Every setting as "key=value", and the read-me path that follows the emulator's.
Lines Snapshot(const TVexlor &record)
{
    Lines lines;
    for (const Expected &s : settings)
        lines.push_back(s.key + ("=" + Get(record, s)));
    lines.push_back("ReadMePath=" + record.ReadMePath);
    return lines;
}

Lines With(Lines lines, const Expected &s, const std::string &value)
{
    for (std::string &line : lines)
        if (line.rfind(s.key + std::string("="), 0) == 0)
            line = s.key + ("=" + value);
    return lines;
}

Lines Split(const std::string &text, const std::string &separator)
{
    Lines lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        lines.push_back(text.substr(start, at - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

Lines OptionLines(const TVexlor &record)
{
    return Split(BuildOptionList(record), "\r\n");
}

// The lines of after that before lacks, sorted, so that the order of a row's
// expected lines does not matter.
Lines Added(Lines before, Lines after)
{
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Lines added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

Lines Sorted(Lines lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

class tst_EverySetting : public QObject {
    Q_OBJECT

private slots:
    void keyLandsInItsOwnField_data() { AddRows(); }
    void keyLandsInItsOwnField();
    void keyMakesItsOwnOptionLines_data() { AddRows(); }
    void keyMakesItsOwnOptionLines();
    void keyIsSavedUnderItsOwnName_data() { AddRows(); }
    void keyIsSavedUnderItsOwnName();
    void missingOrUnreadableKeyTakesItsReadDefault_data() { AddRows(); }
    void missingOrUnreadableKeyTakesItsReadDefault();
    void resetAllRestoresEveryDefault_data() { AddRows(); }
    void resetAllRestoresEveryDefault();
    void copyHoldsAndSavesTheSetting_data() { AddRows(); }
    void copyHoldsAndSavesTheSetting();
    void tableHoldsEverySettingOfTheModel_data() { AddRows(); }
    void tableHoldsEverySettingOfTheModel();
    void setterKeepsItsRange_data();
    void setterKeepsItsRange();
    void automaticModeRunsTapesAndDisksOnTheComputer_data();
    void automaticModeRunsTapesAndDisksOnTheComputer();

private:
    static void AddRows();
    // The record a file without section "Vexlor" loads: every read default.
    void LoadReadDefaults(TVexlor &record) const { VexlorFile(Path("none.ini")).Load(record); }
    // The read defaults, and a record loaded from a file that holds only the row's
    // key with its value.
    void LoadBoth(TVexlor &defaults, TVexlor &loaded, const Expected &s) const;
    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
};

void tst_EverySetting::AddRows()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < settings.size(); ++i)
        QTest::newRow(settings[i].key) << int(i);
}

void tst_EverySetting::LoadBoth(TVexlor &defaults, TVexlor &loaded, const Expected &s) const
{
    LoadReadDefaults(defaults);
    WriteAll(dir.filePath("row.ini"), "[Vexlor]\r\n" + std::string(s.key) + "=" + s.value + "\r\n");
    VexlorFile(Path("row.ini")).Load(loaded);
}

void tst_EverySetting::keyLandsInItsOwnField()
{
    QFETCH(int, row);
    const Expected &s = Row(row);
    TVexlor defaults, loaded;
    LoadBoth(defaults, loaded, s);
    QCOMPARE(Snapshot(loaded), With(Snapshot(defaults), s, s.value));
}

void tst_EverySetting::keyMakesItsOwnOptionLines()
{
    QFETCH(int, row);
    const Expected &s = Row(row);
    TVexlor defaults, loaded;
    LoadBoth(defaults, loaded, s);
    QCOMPARE(Added(OptionLines(defaults), OptionLines(loaded)), Sorted(s.added));
    QCOMPARE(Added(OptionLines(loaded), OptionLines(defaults)), Sorted(s.removed));
}

void tst_EverySetting::keyIsSavedUnderItsOwnName()
{
    QFETCH(int, row);
    const Expected &s = Row(row);
    TVexlor defaults, loaded;
    LoadBoth(defaults, loaded, s);
    VexlorFile(Path("defaults.ini")).Save(defaults);
    QFile::remove(dir.filePath("saved.ini"));
    VexlorFile(Path("saved.ini")).Save(loaded);

    const Lines before = Split(ReadAll(dir.filePath("defaults.ini")), "\n");
    const Lines after = Split(ReadAll(dir.filePath("saved.ini")), "\n");
    const std::string readDefault = s.text ? std::string() : std::to_string(s.readDefault);
    QCOMPARE(Added(before, after), Lines{s.key + ("=" + s.value)});
    QCOMPARE(Added(after, before), Lines{s.key + ("=" + readDefault)});
}

// A copy of the settings, as a launch and a new set-up take them, holds each
// setting, and saves it into a file that held none.
void tst_EverySetting::copyHoldsAndSavesTheSetting()
{
    QFETCH(int, row);
    const Expected &s = Row(row);
    TVexlor defaults, loaded;
    LoadBoth(defaults, loaded, s);
    TVexlor copy = loaded;
    Lines held = Snapshot(copy);
    held.pop_back(); // the read-me path is derived, not stored
    Lines expected = Snapshot(loaded);
    expected.pop_back();
    QCOMPARE(held, expected);

    QFile::remove(dir.filePath("copy.ini"));
    VexlorFile(Path("copy.ini")).Save(copy);
    TVexlor back;
    VexlorFile(Path("copy.ini")).Load(back);
    QCOMPARE(Snapshot(back), Snapshot(loaded));
}

// Loading sets every setting, whatever the record held before: a key that is
// missing, and a number key whose value is no number, give the read default.
void tst_EverySetting::missingOrUnreadableKeyTakesItsReadDefault()
{
    QFETCH(int, row);
    const Expected &s = Row(row);
    const std::string readDefault = s.text ? std::string() : std::to_string(s.readDefault);
    TVexlor record;
    Set(record, s, s.value);
    LoadReadDefaults(record);
    QCOMPARE(Get(record, s), readDefault);

    if (s.number) {
        WriteAll(dir.filePath("garbled.ini"), "[Vexlor]\r\n" + std::string(s.key) + "=twelve\r\n");
        Set(record, s, s.value);
        VexlorFile(Path("garbled.ini")).Load(record);
        QCOMPARE(Get(record, s), readDefault);
    }
}

// Reset All puts every setting back, texts included, and leaves the read-me path.
void tst_EverySetting::resetAllRestoresEveryDefault()
{
    QFETCH(int, row);
    const Expected &s = Row(row);
    Lines expected;
    for (const Expected &other : settings)
        expected.push_back(other.key + ("=" + (other.text ? std::string() : std::to_string(other.recordDefault))));

    TVexlor record;
    const Lines fresh = Snapshot(record);
    QCOMPARE(Lines(fresh.begin(), fresh.end() - 1), expected);

    Set(record, s, s.value);
    record.SetVexlorPath("/emu/vexlor");
    record.SetDefaults();
    expected.push_back("ReadMePath=/emu/Vexlor.txt");
    QCOMPARE(Snapshot(record), expected);
}

// The program's one table of settings, row by row against this one: the same keys
// in the same order, each with its field, kind, range and both defaults.
void tst_EverySetting::tableHoldsEverySettingOfTheModel()
{
    QFETCH(int, row);
    const Expected &s = Row(row);
    QCOMPARE(SettingRows.size(), settings.size());
    const ::Setting &table = SettingRows.at(std::size_t(row));
    QCOMPARE(table.key, s.key);
    QVERIFY(table.text == s.text);
    QVERIFY(table.number == s.number);
    if (!s.number)
        return;
    const Setting::Kind kind = s.range.kind == Range::Flag          ? Setting::Kind::Flag
                               : s.range.kind == Range::SoundDevice ? Setting::Kind::Device
                                                                    : Setting::Kind::Number;
    QCOMPARE(table.kind, kind);
    QCOMPARE(table.low, s.range.low);
    QCOMPARE(table.high, s.range.high);
    QCOMPARE(table.recordDefault, s.recordDefault);
    QCOMPARE(table.readDefault, s.readDefault);
}

// Below, at and above both ends of each number setter's range.
void tst_EverySetting::setterKeepsItsRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const Expected &s = settings[i];
        if (!s.number)
            continue;
        std::map<int32_t, int32_t> cases; // given, stored
        switch (s.range.kind) {
        case Range::Clamped:
            cases = {{INT32_MIN, s.range.low},      {s.range.low - 1, s.range.low},   {s.range.low, s.range.low},
                     {s.range.low + 1, s.range.low + 1}, {s.range.high - 1, s.range.high - 1},
                     {s.range.high, s.range.high},  {s.range.high + 1, s.range.high}, {INT32_MAX, s.range.high}};
            break;
        case Range::Flag:
            cases = {{INT32_MIN, 1}, {-1, 1}, {0, 0}, {1, 1}, {2, 1}, {INT32_MAX, 1}};
            break;
        case Range::SoundDevice:
            cases = {{INT32_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {6, 6}, {7, 255}, {254, 255}, {255, 255},
                     {256, 255}, {INT32_MAX, 255}};
            break;
        }
        for (const auto &[given, stored] : cases)
            QTest::addRow("%s %d", s.key, given) << int(i) << int(given) << int(stored);
    }
}

void tst_EverySetting::setterKeepsItsRange()
{
    QFETCH(int, row);
    QFETCH(int, given);
    QFETCH(int, stored);
    const Expected &s = Row(row);
    TVexlor record;
    (record.*s.setNumber)(given);
    QCOMPARE(record.*s.number, stored);
}

// Beside a cartridge, a tape or disk image runs the computer; any other text, ROM
// images included, leaves the cartridge to the console.
void tst_EverySetting::automaticModeRunsTapesAndDisksOnTheComputer_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (settings[i].text && settings[i].text != &TVexlor::Cartridge)
            QTest::newRow(settings[i].key) << int(i);
}

void tst_EverySetting::automaticModeRunsTapesAndDisksOnTheComputer()
{
    QFETCH(int, row);
    const Expected &s = Row(row);
    TVexlor record;
    record.SetEmuMode(0);
    record.SetCartridge("/carts/game.rom");
    Set(record, s, s.value);
    const Lines lines = OptionLines(record);
    const std::string mode = s.medium ? "-adam" : "-cv";
    QCOMPARE(std::count(lines.begin(), lines.end(), mode), 1);
    QCOMPARE(std::count(lines.begin(), lines.end(), s.medium ? "-cv" : "-adam"), 0);
}

QTEST_APPLESS_MAIN(tst_EverySetting)
#include "tst_everysetting.moc"
