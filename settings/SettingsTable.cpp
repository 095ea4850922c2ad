// Every stored setting, row by row, in the settings file's order; and the record's
// defaults and setters, which follow the rows.
#include "settings/SettingsTable.h"

#include "settings/PathParts.h"

#include <stdexcept>

namespace {

using Kind = Setting::Kind;
using Line = Setting::Line;

struct Range {
    int32_t low;
    int32_t high;
};

// Where a setting's value starts: after SetDefaults, and for a key the file lacks.
struct Defaults {
    int32_t record;
    int32_t read;
};

struct Option {
    Line line;
    const char *word;
    std::string (*rule)(const TVexlor &);
};

constexpr Option Word(const char *word) { return {Line::Value, word, nullptr}; }
constexpr Option Ruled(const char *word, std::string (*rule)(const TVexlor &)) { return {Line::Rule, word, rule}; }
constexpr Option NoLine{Line::None, "", nullptr};
constexpr Option LastOfAll{Line::AfterAll, "", nullptr};

Setting Text(const char *key, std::string TVexlor::*field, Option option, void (*then)(TVexlor &) = nullptr)
{
    return {key, field, nullptr, Kind::Text, 0, 0, 0, 0, 0, option.line, option.word, option.rule, then};
}

Setting Numeric(Kind kind, const char *key, int32_t TVexlor::*field, Range range, Defaults defaults,
                int32_t spinnerStart, Option option)
{
    return {key,          nullptr,     field,       kind,        range.low, range.high, defaults.record,
            defaults.read, spinnerStart, option.line, option.word, option.rule, nullptr};
}

Setting Number(const char *key, int32_t TVexlor::*field, Range range, Defaults defaults, int32_t spinnerStart,
               Option option)
{
    return Numeric(Kind::Number, key, field, range, defaults, spinnerStart, option);
}

Setting Flag(const char *key, int32_t TVexlor::*field, Defaults defaults, Option option)
{
    return Numeric(Kind::Flag, key, field, {0, 1}, defaults, defaults.record, option);
}

// Paths keep the 260-byte limit that stored files and the emulator were made for.
constexpr std::size_t MaxPath = 260;

// The read-me lies beside the emulator. A folder so long that the read-me's path
// would pass the path limit is refused rather than cut: ReadMePath is then empty,
// names no file, and the Read Me page says it cannot find the read-me.
void FindReadMe(TVexlor &record)
{
    std::string readMe = DirectoryPart(record.VexlorPath) + "Vexlor.txt";
    record.ReadMePath = readMe.size() < MaxPath ? std::move(readMe) : std::string();
}

// The emulator counts the other way round for sprites and the keypad.
std::string SpriteLimit(const TVexlor &v) { return v.ShowAllSprites ? "0" : "1"; }
std::string KeypadOrder(const TVexlor &v) { return v.ReverseKeypad ? "0" : "1"; }

std::string SpeakerChannels(const TVexlor &v)
{
    return std::to_string(v.SpeakerChannelA) + "," + std::to_string(v.SpeakerChannelB) + "," +
           std::to_string(v.SpeakerChannelC) + "," + std::to_string(v.SpeakerChannelD);
}

// Automatic mode picks the game console for a lone cartridge and the computer
// whenever a tape or disk is set, or nothing is.
std::string EmulationMode(const TVexlor &v)
{
    if (v.EmuMode == 2)
        return "-adam";
    if (v.EmuMode != 0)
        return "-cv";
    const bool media = !(v.CassetteA.empty() && v.CassetteB.empty() && v.DiskA.empty() && v.DiskB.empty() &&
                         v.DiskC.empty() && v.DiskD.empty());
    return !media && !v.Cartridge.empty() ? "-cv" : "-adam";
}

// The emulator's codes for the expansion modules: one row per module, with the
// code when a mouse drives it and when an analogue joystick does. A module
// without a row gets 0, as "none" does.
struct ExpansionRow {
    int32_t module;
    int32_t withMouse;
    int32_t withJoystick;
};

const ExpansionRow expansionCodes[] = {
    {0, 0, 0}, // none
    {1, 1, 2}, // Roller Controller
    {2, 3, 4}, // Driving Module
    {3, 5, 5}, // Speed Roller on both ports
    {4, 6, 6}, // Speed Roller on port 1
    {5, 7, 7}, // Speed Roller on port 2
};

std::string ExpansionCode(const TVexlor &v)
{
    for (const ExpansionRow &row : expansionCodes)
        if (row.module == v.ExpansionModule)
            return std::to_string(v.ExpansionModuleDevice != 0 ? row.withJoystick : row.withMouse);
    return "0";
}

std::string SwapButtons(const TVexlor &v)
{
    return std::to_string(v.SwapJoystickButtons + 2 * v.SwapKeyboardButtons + 4 * v.SwapMouseButtons);
}

template <typename Field>
const Setting &FindRow(Field TVexlor::*Setting::*member, Field TVexlor::*field)
{
    for (const Setting &row : SettingRows)
        if (row.*member == field)
            return row;
    throw std::logic_error("a field without a row of the settings table");
}

} // namespace

// Three defaults each, which differ on purpose: the record's own (Reset All), the
// read default that stored files rely on (UPeriod, Chorus, the speaker channels,
// ExpansionRAMPages), and where a spinner starts.
const std::vector<Setting> SettingRows = {
    // Not in the list: the launch uses them.
    Text("VexlorPath", &TVexlor::VexlorPath, NoLine, FindReadMe),
    Text("EOSImage", &TVexlor::EOSImage, Word("-eos ")),
    Text("WPImage", &TVexlor::WPImage, Word("-wp ")),
    Text("OS7Image", &TVexlor::OS7Image, Word("-os7 ")),
    Text("StartupDirectory", &TVexlor::StartupDirectory, NoLine),
    Text("CassetteA", &TVexlor::CassetteA, Word("-tapea ")),
    Text("CassetteB", &TVexlor::CassetteB, Word("-tapeb ")),
    Text("DiskA", &TVexlor::DiskA, Word("-diska ")),
    Text("DiskB", &TVexlor::DiskB, Word("-diskb ")),
    Text("DiskC", &TVexlor::DiskC, Word("-diskc ")),
    Text("DiskD", &TVexlor::DiskD, Word("-diskd ")),
    Text("Cartridge", &TVexlor::Cartridge, Word("")),
    Number("VideoMode", &TVexlor::VideoMode, {0, 2}, {0, 0}, 0, Word("-video ")),
    Number("UPeriod", &TVexlor::UPeriod, {1, 9}, {3, 2}, 1, Word("-uperiod ")),
    Flag("Overscan", &TVexlor::Overscan, {1, 1}, Word("-overscan ")),
    Flag("ShowAllSprites", &TVexlor::ShowAllSprites, {1, 1}, Ruled("-sprite ", SpriteLimit)),
    Numeric(Kind::Device, "SoundDevice", &TVexlor::SoundDevice, {0, 6}, {255, 255}, 255, Word("-sound ")),
    Number("Volume", &TVexlor::Volume, {0, 15}, {10, 10}, 10, Word("-volume ")),
    Number("SoundQuality", &TVexlor::SoundQuality, {1, 5}, {3, 3}, 5, Word("-soundquality ")),
    Number("Panning", &TVexlor::Panning, {0, 100}, {0, 0}, 0, Word("-stereo ")),
    Number("Reverb", &TVexlor::Reverb, {0, 100}, {7, 7}, 0, Word("-reverb ")),
    Number("Chorus", &TVexlor::Chorus, {0, 100}, {0, 7}, 0, Word("-chorus ")),
    Number("SpeakerChannelA", &TVexlor::SpeakerChannelA, {1, 4}, {4, 1}, 1,
           Ruled("-speakerchannels ", SpeakerChannels)),
    Number("SpeakerChannelB", &TVexlor::SpeakerChannelB, {1, 4}, {3, 2}, 1, NoLine),
    Number("SpeakerChannelC", &TVexlor::SpeakerChannelC, {1, 4}, {2, 3}, 1, NoLine),
    Number("SpeakerChannelD", &TVexlor::SpeakerChannelD, {1, 4}, {1, 4}, 1, NoLine),
    Text("SoundLog", &TVexlor::SoundLog, Word("-soundtrack ")),
    Number("EmuMode", &TVexlor::EmuMode, {0, 2}, {0, 0}, 0, Ruled("", EmulationMode)),
    Number("IFreq", &TVexlor::IFreq, {10, 500}, {50, 50}, 100, Word("-ifreq ")),
    Number("CPUSpeed", &TVexlor::CPUSpeed, {10, 999}, {100, 100}, 100, Word("-cpuspeed ")),
    Number("ExpansionModule", &TVexlor::ExpansionModule, {0, 6}, {0, 0}, 0, Ruled("-expansion ", ExpansionCode)),
    Number("ExpansionModuleDevice", &TVexlor::ExpansionModuleDevice, {0, 1}, {0, 0}, 0, NoLine),
    Number("Sensitivity", &TVexlor::Sensitivity, {1, 1000}, {200, 200}, 200, Word("-sensitivity ")),
    Flag("Calibrate", &TVexlor::Calibrate, {0, 0}, Word("-calibrate ")),
    Flag("Verbose", &TVexlor::Verbose, {1, 1}, Word("-verbose ")),
    Flag("Sync", &TVexlor::Sync, {1, 1}, Word("-sync ")),
    Number("PrinterType", &TVexlor::PrinterType, {0, 3}, {1, 1}, 1, Word("-printertype ")),
    Number("Joystick", &TVexlor::Joystick, {0, 3}, {1, 1}, 1, Word("-joystick ")),
    Flag("SwapJoystickButtons", &TVexlor::SwapJoystickButtons, {0, 0}, Ruled("-swapbuttons ", SwapButtons)),
    Flag("SwapKeyboardButtons", &TVexlor::SwapKeyboardButtons, {0, 0}, NoLine),
    Flag("SwapMouseButtons", &TVexlor::SwapMouseButtons, {0, 0}, NoLine),
    Flag("ReverseKeypad", &TVexlor::ReverseKeypad, {0, 0}, Ruled("-keypad ", KeypadOrder)),
    Text("PrinterLog", &TVexlor::PrinterLog, Word("-printer ")),
    Text("UserOptions", &TVexlor::UserOptions, LastOfAll),
    Number("ExpansionRAMPages", &TVexlor::ExpansionRAMPages, {0, 255}, {1, 1}, 0, Word("-ram ")),
    Text("Snapshot", &TVexlor::Snapshot, Word("-snap ")),
    Text("ParallelLog", &TVexlor::ParallelLog, Word("-lpt ")),
    Number("TDOSVideoMode", &TVexlor::TDOSVideoMode, {0, 1}, {0, 0}, 0, Word("-tdos ")),
    Number("Palette", &TVexlor::Palette, {0, 1}, {0, 0}, 0, Word("-palette ")),
    Flag("AutoSnap", &TVexlor::AutoSnap, {0, 0}, Word("-autosnap ")),
};

const Setting &SettingOf(int32_t TVexlor::*field)
{
    return FindRow(&Setting::number, field);
}

const Setting &SettingOf(std::string TVexlor::*field)
{
    return FindRow(&Setting::text, field);
}

bool SameValue(const Setting &row, const TVexlor &one, const TVexlor &other)
{
    return row.text ? one.*row.text == other.*row.text : one.*row.number == other.*row.number;
}

bool SameSettings(const TVexlor &one, const TVexlor &other)
{
    for (const Setting &row : SettingRows)
        if (!SameValue(row, one, other))
            return false;
    return true;
}

void CopyValue(const Setting &row, TVexlor &to, const TVexlor &from)
{
    if (row.text)
        to.Set(row.text, from.*row.text);
    else
        to.Set(row.number, from.*row.number);
}

// The record's defaults and setters, as the rows say.

namespace {

// What a setter of the row makes of a number.
int32_t InRange(const Setting &row, int32_t value)
{
    switch (row.kind) {
    case Setting::Kind::Flag:
        return value != 0 ? 1 : 0;
    // 255 is the emulator's "auto-detect", so anything past the last device means it.
    case Setting::Kind::Device:
        return value < row.low ? row.low : value > row.high ? 255 : value;
    case Setting::Kind::Number:
    case Setting::Kind::Text:
        break;
    }
    return Clamp(value, row.low, row.high);
}

} // namespace

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

TVexlor::TVexlor()
{
    SetDefaults();
}

// Fields are assigned, not set: the read-me stays that of the last emulator.
void TVexlor::SetDefaults()
{
    for (const Setting &row : SettingRows) {
        if (row.text)
            this->*row.text = "";
        else
            this->*row.number = row.recordDefault;
    }
}

void TVexlor::Set(int32_t TVexlor::*field, int32_t value)
{
    this->*field = InRange(SettingOf(field), value);
}

void TVexlor::Set(std::string TVexlor::*field, const std::string &value)
{
    this->*field = value;
    if (const Setting &row = SettingOf(field); row.then)
        row.then(*this);
}
