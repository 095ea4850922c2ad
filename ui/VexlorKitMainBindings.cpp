// The bound controls of the main window, row by row, page by page in tab order.
#include "VexlorKitMainBindings.h"

#include <stdexcept>

// The rows must keep the order of the Page enumerators. PageOf reaches a row by the enumerator's
// value, and BuildShell adds one tab per row in this order, so a tab's index is its Page. Start-up
// selects the stored tab by that index, so moving a row changes which page a stored number opens.
// Each row pairs a page with the sheet widget the form keeps for it, the tab's caption and the Box
// that holds the page's controls. PageOfBox matches that Box when it looks for the page of a
// binding or a group box.
const std::vector<PageRow> Pages = {
    {Page::Paths, FORM_MEMBER(PathsSheet), "Paths", Box::PathsPage},
    {Page::Images, FORM_MEMBER(ImagesSheet), "Images", Box::ImagesPage},
    {Page::VideoSound, FORM_MEMBER(VideoSoundSheet), "Video/Sound", Box::VideoSoundPage},
    {Page::Misc, FORM_MEMBER(MiscSheet), "Miscellanious", Box::MiscPage},
    {Page::User, FORM_MEMBER(UserSheet), "User", Box::UserPage},
    {Page::Options, FORM_MEMBER(OptionsSheet), "Options", Box::OptionsPage},
    {Page::ReadMe, FORM_MEMBER(ReadMeSheet), "Read Me", Box::ReadMePage},
};

// Each group box sits at its Place: the Box that holds it, a column and a row in that column.
// BuildItem builds it with this caption as its title. A group may sit inside another group, as the
// speaker channel priorities sit in column 2 of the Sound group, so finding a group's page can
// take more than one step through this table. Every Box named here as a group needs bindings or
// groups placed in it, or its box is built empty.
const std::vector<GroupBoxRow> GroupBoxes = {
    {Box::Video, FORM_MEMBER(VideoGroupBox), "Video", {Box::VideoSoundPage, 0, 0}},
    {Box::Sound, FORM_MEMBER(SoundGroupBox), "Sound", {Box::VideoSoundPage, 0, 1}},
    {Box::SpeakerChannels, FORM_MEMBER(SpeakerChannelsGroupBox), "Internal speaker channels priorities:",
     {Box::Sound, 2, 0}},
    {Box::Expansion, FORM_MEMBER(ExpansionGroupBox), "Expansion module emulation:", {Box::MiscPage, 1, 0}},
    {Box::Miscellanious, FORM_MEMBER(MiscGroupBox), "Miscellanious", {Box::MiscPage, 2, 0}},
    {Box::Buttons, FORM_MEMBER(ButtonsGroupBox), "Buttons:", {Box::MiscPage, 2, 2}},
};

namespace {

// "Auto-detect" heads the list and stands for 255; the devices 0 to 6 follow it.
int32_t SoundDeviceOfItem(int index) { return index == 0 ? 255 : index - 1; }
// This is the inverse of SoundDeviceOfItem and turns the stored setting back into a list position.
// Device 255 selects item 0, "Auto-detect", device 0 selects item 1, "None", and device 6 selects
// item 7, "SB AWE32", the last of the eight items. The sound device's ComboControl is given this
// pair as its toIndex and toSetting, so the list and the record agree in both directions.
int ItemOfSoundDevice(int32_t device) { return device == 255 ? 0 : device + 1; }

// This is the expansion module list's toSetting: an item's position is the stored number. Item 3,
// "Speed Roller on Both Ports", stores 3, and the -1 for no selection passes through unchanged.
int32_t SameNumber(int index) { return index; }
// The record accepts a module 6 that the list has no item for: nothing is selected.
int ItemOfModule(int32_t module) { return module <= 5 ? module : -1; }

} // namespace

// The interrupt frequency's spinner reaches 999 while the setting stops at 500:
// the commit brings a larger number down and shows it.
const std::vector<Binding> Bindings = {
    // Paths page.
    {{Box::PathsPage, 0, 0},
        PathControl{FORM_MEMBER(VexlorPathPanel), "Vexlor path:", FORM_MEMBER(VexlorPathEdit),
            FORM_MEMBER(VexlorPathButton), &TVexlor::SetVexlorPath, &TVexlor::VexlorPath, PathRole::Emulator,
            "Applications", "*.exe", "exe", true}},
    {{Box::PathsPage, 0, 1},
        PathControl{FORM_MEMBER(EOSPanel), "EOS ROM image:", FORM_MEMBER(EOSEdit), FORM_MEMBER(EOSButton),
            &TVexlor::SetEOSImage, &TVexlor::EOSImage, PathRole::Input, "ROM images", "*.rom", "rom"}},
    {{Box::PathsPage, 0, 2},
        PathControl{FORM_MEMBER(WPPanel), "WP ROM image:", FORM_MEMBER(WPEdit), FORM_MEMBER(WPButton),
            &TVexlor::SetWPImage, &TVexlor::WPImage, PathRole::Input, "ROM images", "*.rom", "rom"}},
    {{Box::PathsPage, 0, 3},
        PathControl{FORM_MEMBER(OS7Panel), "OS-7 ROM image:", FORM_MEMBER(OS7Edit), FORM_MEMBER(OS7Button),
            &TVexlor::SetOS7Image, &TVexlor::OS7Image, PathRole::Input, "ROM images", "*.rom", "rom"}},
    {{Box::PathsPage, 0, 4},
        PathControl{FORM_MEMBER(StartupDirPanel), "Startup directory:", FORM_MEMBER(StartupDirectoryEdit),
            FORM_MEMBER(StartupDirectoryButton), &TVexlor::SetStartupDirectory, &TVexlor::StartupDirectory,
            PathRole::StartupDirectory, "", "", ""}},

    // Images page.
    {{Box::ImagesPage, 0, 0},
        PathControl{FORM_MEMBER(CassetteAPanel), "Cassette A image:", FORM_MEMBER(CassetteAEdit),
            FORM_MEMBER(CassetteAButton), &TVexlor::SetCassetteA, &TVexlor::CassetteA, PathRole::Input,
            "Cassette images", "*.cas", "cas"}},
    {{Box::ImagesPage, 0, 1},
        PathControl{FORM_MEMBER(CassetteBPanel), "Cassette B image:", FORM_MEMBER(CassetteBEdit),
            FORM_MEMBER(CassetteBButton), &TVexlor::SetCassetteB, &TVexlor::CassetteB, PathRole::Input,
            "Cassette images", "*.cas", "cas"}},
    {{Box::ImagesPage, 0, 2},
        PathControl{FORM_MEMBER(DiskAPanel), "Disk A image:", FORM_MEMBER(DiskAEdit), FORM_MEMBER(DiskAButton),
            &TVexlor::SetDiskA, &TVexlor::DiskA, PathRole::Input, "Disk images", "*.dsk", "dsk"}},
    {{Box::ImagesPage, 0, 3},
        PathControl{FORM_MEMBER(DiskBPanel), "Disk B image:", FORM_MEMBER(DiskBEdit), FORM_MEMBER(DiskBButton),
            &TVexlor::SetDiskB, &TVexlor::DiskB, PathRole::Input, "Disk images", "*.dsk", "dsk"}},
    {{Box::ImagesPage, 0, 4},
        PathControl{FORM_MEMBER(DiskCPanel), "Disk C image:", FORM_MEMBER(DiskCEdit), FORM_MEMBER(DiskCButton),
            &TVexlor::SetDiskC, &TVexlor::DiskC, PathRole::Input, "Disk images", "*.dsk", "dsk"}},
    {{Box::ImagesPage, 0, 5},
        PathControl{FORM_MEMBER(DiskDPanel), "Disk D image:", FORM_MEMBER(DiskDEdit), FORM_MEMBER(DiskDButton),
            &TVexlor::SetDiskD, &TVexlor::DiskD, PathRole::Input, "Disk images", "*.dsk", "dsk"}},
    {{Box::ImagesPage, 0, 6},
        PathControl{FORM_MEMBER(CartridgePanel), "Cartridge image:", FORM_MEMBER(CartridgeEdit),
            FORM_MEMBER(CartridgeButton), &TVexlor::SetCartridge, &TVexlor::Cartridge, PathRole::Input, "ROM images",
            "*.rom", "rom"}},
    {{Box::ImagesPage, 0, 7},
        PathControl{FORM_MEMBER(SnapPanel), "Snapshot file:", FORM_MEMBER(SnapEdit), FORM_MEMBER(SnapButton),
            &TVexlor::SetSnapshot, &TVexlor::Snapshot, PathRole::Input, "Snapshots", "*.snp", "snp"}},

    // Video/Sound page: the video group.
    {{Box::Video, 0, 0},
        RadioGroupControl{FORM_MEMBER(VideoModeRadioGroup), "Video mode", {"320x200", "256x192", "256x240"},
            &TVexlor::SetVideoMode, &TVexlor::VideoMode}},
    {{Box::Video, 1, 0},
        CheckControl{
            FORM_MEMBER(OverscanCheckBox), "Emulate overscan colour", &TVexlor::SetOverscan, &TVexlor::Overscan}},
    {{Box::Video, 1, 1},
        CheckControl{FORM_MEMBER(ShowAllSpritesCheckBox), "Show all sprites", &TVexlor::SetShowAllSprites,
            &TVexlor::ShowAllSprites}},
    {{Box::Video, Across, 0},
        NumberControl{FORM_MEMBER(UPeriodPanel), "Maximum number of interrupts per screen update:",
            FORM_MEMBER(UPeriodEdit), FORM_MEMBER(UPeriodUpDown), 1, 9, 1, 1, &TVexlor::SetUPeriod, &TVexlor::UPeriod}},
    {{Box::Video, 0, 1},
        RadioGroupControl{
            FORM_MEMBER(PaletteRadioGroup), "Palette", {"Original", "V9938"}, &TVexlor::SetPalette, &TVexlor::Palette}},
    {{Box::Video, 1, 2},
        RadioGroupControl{FORM_MEMBER(TDOSRadioGroup), "TDOS video mode", {"40 column", "80 column"},
            &TVexlor::SetTDOSVideoMode, &TVexlor::TDOSVideoMode}},

    // Video/Sound page: the sound group.
    {{Box::Sound, 0, 0},
        ComboControl{FORM_MEMBER(SoundDevicePanel), "Device:", FORM_MEMBER(SoundComboBox),
            {"Auto-detect", "None", "Internal Speaker", "Adlib", "Adlib+SoundBlaster", "SoundBlaster", "GUS",
                "SB AWE32"},
            &TVexlor::SetSoundDevice, &TVexlor::SoundDevice, SoundDeviceOfItem, ItemOfSoundDevice}},
    {{Box::Sound, 0, 1},
        NumberControl{FORM_MEMBER(VolumePanel), "Initial volume:", FORM_MEMBER(VolumeEdit), FORM_MEMBER(VolumeUpDown),
            0, 15, 1, 10, &TVexlor::SetVolume, &TVexlor::Volume}},
    {{Box::Sound, 0, 2},
        NumberControl{FORM_MEMBER(SoundQualityPanel), "Sound quality:", FORM_MEMBER(SoundQualityEdit),
            FORM_MEMBER(SoundQualityUpDown), 1, 5, 1, 5, &TVexlor::SetSoundQuality, &TVexlor::SoundQuality}},
    {{Box::Sound, 1, 0},
        NumberControl{FORM_MEMBER(PanningPanel), "Panning level:", FORM_MEMBER(PanningLevelEdit),
            FORM_MEMBER(PanningLevelUpDown), 0, 100, 5, 0, &TVexlor::SetPanning, &TVexlor::Panning}},
    {{Box::Sound, 1, 1},
        NumberControl{FORM_MEMBER(ReverbPanel), "Reverb level:", FORM_MEMBER(ReverbLevelEdit),
            FORM_MEMBER(ReverbLevelUpDown), 0, 100, 5, 0, &TVexlor::SetReverb, &TVexlor::Reverb}},
    {{Box::Sound, 1, 2},
        NumberControl{FORM_MEMBER(ChorusPanel), "Chorus level:", FORM_MEMBER(ChorusLevelEdit),
            FORM_MEMBER(ChorusLevelUpDown), 0, 100, 5, 0, &TVexlor::SetChorus, &TVexlor::Chorus}},
    {{Box::SpeakerChannels, 0, 0},
        NumberControl{NO_PANEL, "First:", FORM_MEMBER(SpeakerChannelAEdit), FORM_MEMBER(SpeakerChannelAUpDown), 1, 4, 1,
            1, &TVexlor::SetSpeakerChannelA, &TVexlor::SpeakerChannelA}},
    {{Box::SpeakerChannels, 0, 1},
        NumberControl{NO_PANEL, "Second:", FORM_MEMBER(SpeakerChannelBEdit), FORM_MEMBER(SpeakerChannelBUpDown), 1, 4,
            1, 1, &TVexlor::SetSpeakerChannelB, &TVexlor::SpeakerChannelB}},
    {{Box::SpeakerChannels, 0, 2},
        NumberControl{NO_PANEL, "Third:", FORM_MEMBER(SpeakerChannelCEdit), FORM_MEMBER(SpeakerChannelCUpDown), 1, 4, 1,
            1, &TVexlor::SetSpeakerChannelC, &TVexlor::SpeakerChannelC}},
    {{Box::SpeakerChannels, 0, 3},
        NumberControl{NO_PANEL, "Fourth:", FORM_MEMBER(SpeakerChannelDEdit), FORM_MEMBER(SpeakerChannelDUpDown), 1, 4,
            1, 1, &TVexlor::SetSpeakerChannelD, &TVexlor::SpeakerChannelD}},
    {{Box::Sound, Across, 0},
        PathControl{FORM_MEMBER(SoundLogPanel), "Sound log file:", FORM_MEMBER(SoundLogEdit),
            FORM_MEMBER(SoundLogButton), &TVexlor::SetSoundLog, &TVexlor::SoundLog, PathRole::OutputLog,
            "Sound log files", "*.snd", "snd"}},

    // Miscellanious page.
    {{Box::MiscPage, 0, 0},
        RadioGroupControl{FORM_MEMBER(EmulationModeRadioGroup),
            "Emulation mode:", {"Auto", "ColecoVision", "Coleco ADAM"}, &TVexlor::SetEmuMode, &TVexlor::EmuMode}},
    {{Box::MiscPage, 0, 1},
        NumberControl{FORM_MEMBER(IFreqPanel), "Interrupt frequency (in Hertz):", FORM_MEMBER(IFreqEdit),
            FORM_MEMBER(IFreqUpDown), 10, 999, 5, 100, &TVexlor::SetIFreq, &TVexlor::IFreq}},
    {{Box::MiscPage, 0, 2},
        NumberControl{FORM_MEMBER(CPUSpeedPanel), "Clock speed (in percentages):", FORM_MEMBER(CPUSpeedEdit),
            FORM_MEMBER(CPUSPeedUpDown), 10, 999, 10, 100, &TVexlor::SetCPUSpeed, &TVexlor::CPUSpeed}},
    {{Box::Expansion, 0, 0},
        ComboControl{NO_PANEL, nullptr, FORM_MEMBER(ExpansionModuleComboBox),
            {"None", "Roller Controller", "Driving Module", "Speed Roller on Both Ports", "Speed Roller on Port 1",
                "Speed Roller on Port 2"},
            &TVexlor::SetExpansionModule, &TVexlor::ExpansionModule, SameNumber, ItemOfModule}},
    {{Box::Expansion, 0, 1},
        RadioButtonControl{"With:", FORM_MEMBER(ExpansionMouseRadioButton), "Mouse", 0,
            &TVexlor::SetExpansionModuleDevice, &TVexlor::ExpansionModuleDevice}},
    {{Box::Expansion, 0, 2},
        RadioButtonControl{nullptr, FORM_MEMBER(ExpansionJoystickRadioButton), "Analogue joystick", 1,
            &TVexlor::SetExpansionModuleDevice, &TVexlor::ExpansionModuleDevice}},
    {{Box::Expansion, 0, 3},
        NumberControl{NO_PANEL, "Sensitivity:", FORM_MEMBER(SensitivityEdit), FORM_MEMBER(SensitivityUpDown), 1, 1000,
            10, 200, &TVexlor::SetSensitivity, &TVexlor::Sensitivity}},
    {{Box::Expansion, 0, 4},
        CheckControl{
            FORM_MEMBER(CalibrateCheckBox), "Force joystick calibration", &TVexlor::SetCalibrate, &TVexlor::Calibrate}},
    {{Box::Miscellanious, 0, 0},
        CheckControl{FORM_MEMBER(VerboseCheckBox), "Startup messages", &TVexlor::SetVerbose, &TVexlor::Verbose}},
    {{Box::Miscellanious, 0, 1},
        CheckControl{FORM_MEMBER(SyncCheckBox), "Sync emulation", &TVexlor::SetSync, &TVexlor::Sync}},
    {{Box::Miscellanious, 0, 2},
        CheckControl{
            FORM_MEMBER(AutoSnapCheckBox), "Auto-load/save snapshots", &TVexlor::SetAutoSnap, &TVexlor::AutoSnap}},
    {{Box::MiscPage, 0, 3},
        RadioGroupControl{FORM_MEMBER(PrinterTypeRadioGroup), "Printer type",
            {"ADAM printer compatible", "Generic/Text only", "IBM Graphics compatible", "Qume SPRINT 11 compatible"},
            &TVexlor::SetPrinterType, &TVexlor::PrinterType}},
    {{Box::MiscPage, 1, 1},
        RadioGroupControl{FORM_MEMBER(JoystickRadioGroup), "Joystick",
            {"No joystick support", "Joystick emulates both controllers", "Joystick emulates controller #2",
                "Joystick emulates controller #1"},
            &TVexlor::SetJoystick, &TVexlor::Joystick}},
    {{Box::Buttons, 0, 0},
        CheckControl{FORM_MEMBER(SwapJoystickButtonsCheckBox), "Swap joystick buttons",
            &TVexlor::SetSwapJoystickButtons, &TVexlor::SwapJoystickButtons}},
    {{Box::Buttons, 0, 1},
        CheckControl{FORM_MEMBER(SwapKeyboardButtonsCheckBox), "Swap keyboard buttons",
            &TVexlor::SetSwapKeyboardButtons, &TVexlor::SwapKeyboardButtons}},
    {{Box::Buttons, 0, 2},
        CheckControl{FORM_MEMBER(SwapMouseButtonsCheckBox), "Swap mouse buttons", &TVexlor::SetSwapMouseButtons,
            &TVexlor::SwapMouseButtons}},
    {{Box::Buttons, 0, 3},
        CheckControl{
            FORM_MEMBER(ReverseKeypadCheckBox), "Reverse keypad", &TVexlor::SetReverseKeypad, &TVexlor::ReverseKeypad}},
    {{Box::MiscPage, Across, 0},
        PathControl{FORM_MEMBER(PrinterLogPanel), "Printer output log:", FORM_MEMBER(PrinterLogEdit),
            FORM_MEMBER(PrinterLogButton), &TVexlor::SetPrinterLog, &TVexlor::PrinterLog, PathRole::OutputLog,
            "Raw printer data", "*.prn", "prn"}},
    {{Box::MiscPage, Across, 1},
        PathControl{FORM_MEMBER(ParallelLogPanel), "Parallel port output log:", FORM_MEMBER(ParallelLogEdit),
            FORM_MEMBER(ParallelLogButton), &TVexlor::SetParallelLog, &TVexlor::ParallelLog, PathRole::OutputLog,
            "Raw printer data", "*.prn", "prn"}},
    {{Box::MiscPage, 2, 1},
        NumberControl{FORM_MEMBER(ExpansionRAMPanel), "Nr of expansion RAM pages:", FORM_MEMBER(ExpansionRAMEdit),
            FORM_MEMBER(ExpansionRAMUpDown), 0, 255, 1, 0, &TVexlor::SetExpansionRAMPages,
            &TVexlor::ExpansionRAMPages}},

    // User page.
    {{Box::UserPage, 0, 0},
        MemoControl{
            "User-defined options:", FORM_MEMBER(UserOptionsMemo), &TVexlor::SetUserOptions, &TVexlor::UserOptions}},
};

// Returns a page's row by indexing Pages with the enumerator's value. This holds only while Pages
// lists one row per Page in enumerator order, since std::vector's operator[] checks no bounds.
const PageRow &PageOf(Page page)
{
    // Page::Misc, the fourth enumerator, converts to 3 and reaches the Misc row.
    return Pages[std::size_t(page)];
}

// Resolves a Box to its page. A Box that is itself a page returns that page at once. A group box
// is found in GroupBoxes, and the search repeats with the Box that holds it until a page box is
// reached. Box::SpeakerChannels is held by Box::Sound, which is held by Box::VideoSoundPage, so
// the result is Page::VideoSound. VisitPage calls this for every binding on each visit, and each
// call is a linear walk of both short tables.
Page PageOfBox(Box box)
{
    // Page boxes are tried first, so a Box listed in both tables counts as a page.
    for (const PageRow &page : Pages)
        if (page.box == box)
            return page.page;
    // Group boxes must not hold one another in a cycle: each step recurses on the holder, and only
    // reaching a page box ends it.
    for (const GroupBoxRow &group : GroupBoxes)
        if (group.box == box)
            return PageOfBox(group.place.box);
    // Reached for a Box that neither table lists, such as a new Box enumerator with no row in
    // Pages or GroupBoxes. std::logic_error marks this as an error in the tables, not in the
    // user's input.
    throw std::logic_error("a box that no page holds");
}
