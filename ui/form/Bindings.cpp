// The form as tables: pages, group boxes, and every control, row by row, page by
// page in tab order.
#include "ui/form/Bindings.h"

#include "ui/form/kinds/CheckBoxRow.h"
#include "ui/form/kinds/ComboBoxRow.h"
#include "ui/form/kinds/HelpTextRow.h"
#include "ui/form/kinds/MemoRow.h"
#include "ui/form/kinds/NumberRow.h"
#include "ui/form/kinds/OptionListRow.h"
#include "ui/form/kinds/PathRow.h"
#include "ui/form/kinds/RadioButtonRow.h"
#include "ui/form/kinds/RadioGroupRow.h"
#include "ui/form/kinds/ReadMeRow.h"
#include "settings/TVexlor.h"

#include <stdexcept>

namespace Form {

// Captions carry their access keys, a '&' before the letter. The tabs and the
// buttons below them keep theirs whatever page shows, so the captions of a page
// take other letters, each letter once on its page. There are fewer letters than
// captions on the crowded pages: a radio button is reached through its group's
// title or heading, as one with the others, and a Browse or Full Window button
// from its row's caption; the few captions left without a letter are reached by
// Tab.
const std::vector<PageRow> Pages = {
    {Page::Paths, "PathsSheet", "&Paths", Box::PathsPage},
    {Page::Images, "ImagesSheet", "&Images", Box::ImagesPage},
    {Page::VideoSound, "VideoSoundSheet", "&Video/Sound", Box::VideoSoundPage},
    {Page::Misc, "MiscSheet", "Miscella&nious", Box::MiscPage},
    {Page::User, "UserSheet", "&User", Box::UserPage},
    {Page::Options, "OptionsSheet", "&Options", Box::OptionsPage, true},
    {Page::ReadMe, "ReadMeSheet", "Read &Me", Box::ReadMePage},
};

// Each group box's place names the box that holds it, just as a binding's place does, so group
// boxes can nest: Speaker channels sits inside Sound, which sits on the Video/Sound page, and
// PageOfBox follows that chain up to a page. Buttons shares column 2 of the Miscellanious page
// with the Miscellanious group and the RAM pages row. Titles keep to their page's letters:
// E&xpansion takes x and &Buttons takes b, which no tab and no other caption on that page uses.
// Video, Sound and Miscellanious carry no mark, and their controls carry keys of their own.
const std::vector<GroupBoxRow> GroupBoxes = {
    {Box::Video, "VideoGroupBox", "Video", {Box::VideoSoundPage, 0, 0}},
    {Box::Sound, "SoundGroupBox", "Sound", {Box::VideoSoundPage, 0, 1}},
    {Box::SpeakerChannels, "SpeakerChannelsGroupBox", "Internal spea&ker channels priorities:", {Box::Sound, 2, 0}},
    {Box::Expansion, "ExpansionGroupBox", "E&xpansion module emulation:", {Box::MiscPage, 1, 0}},
    {Box::Miscellanious, "MiscGroupBox", "Miscellanious", {Box::MiscPage, 2, 0}},
    {Box::Buttons, "ButtonsGroupBox", "&Buttons:", {Box::MiscPage, 2, 2}},
};

namespace {

// "Auto-detect" heads the list and stands for 255; the devices 0 to 6 follow it.
int32_t SoundDeviceOfItem(int index) { return index == 0 ? 255 : index - 1; }
// The inverse of SoundDeviceOfItem. The sound row takes both, one for each direction: item to
// setting, then setting to item. Traced: Adlib is item 3 and is stored as device 2, and device 2
// gives item 3 again. Device 255 gives item 0, Auto-detect, and devices 0 to 6 give items 1 to 7.
// The list's eight items match exactly those eight values, so any new device needs an item added
// in the same place in the list above.
int ItemOfSoundDevice(int32_t device) { return device == 255 ? 0 : device + 1; }

// The expansion list's items are in the setting's own order, from None at 0 to Speed Roller on
// Port 2 at 5, so an item's index is stored unchanged. It is still a function of its own because a
// combo box row takes one mapping in each direction, as the sound device's row does. Its partner
// ItemOfModule is not a plain inverse, since it must also cover a module the list cannot show.
int32_t SameNumber(int index) { return index; }
// The record accepts a module 6 that the list has no item for: nothing is selected.
int ItemOfModule(int32_t module) { return module <= 5 ? module : -1; }

} // namespace

// The interrupt frequency's spinner reaches 999 while the setting stops at 500:
// the commit brings a larger number down and shows it.
const std::vector<Binding> Bindings = {
    // Paths page.
    {{Box::PathsPage, 0, 0},
        PathField({{"VexlorPathPanel", "VexlorPathEdit", "VexlorPathButton"}, "Vexlor pa&th:",
            &TVexlor::VexlorPath, PathRole::Emulator, {"Applications", "*.exe", "exe", true}})},
    {{Box::PathsPage, 0, 1},
        PathField({{"EOSPanel", "EOSEdit", "EOSButton"}, "&EOS ROM image:",
            &TVexlor::EOSImage, PathRole::Input, {"ROM images", "*.rom", "rom"}})},
    {{Box::PathsPage, 0, 2},
        PathField({{"WPPanel", "WPEdit", "WPButton"}, "&WP ROM image:",
            &TVexlor::WPImage, PathRole::Input, {"ROM images", "*.rom", "rom"}})},
    {{Box::PathsPage, 0, 3},
        PathField({{"OS7Panel", "OS7Edit", "OS7Button"}, "OS-&7 ROM image:",
            &TVexlor::OS7Image, PathRole::Input, {"ROM images", "*.rom", "rom"}})},
    {{Box::PathsPage, 0, 4},
        PathField({{"StartupDirPanel", "StartupDirectoryEdit", "StartupDirectoryButton"}, "Startup &directory:",
            &TVexlor::StartupDirectory, PathRole::StartupDirectory, {"", "", ""}})},

    // Images page.
    {{Box::ImagesPage, 0, 0},
        PathField({{"CassetteAPanel", "CassetteAEdit", "CassetteAButton"}, "Cassette A image:",
            &TVexlor::CassetteA, PathRole::Input, {"Cassette images", "*.cas", "cas"}})},
    {{Box::ImagesPage, 0, 1},
        PathField({{"CassetteBPanel", "CassetteBEdit", "CassetteBButton"}, "Cassette B image:",
            &TVexlor::CassetteB, PathRole::Input, {"Cassette images", "*.cas", "cas"}})},
    {{Box::ImagesPage, 0, 2},
        PathField({{"DiskAPanel", "DiskAEdit", "DiskAButton"}, "Disk A imag&e:",
            &TVexlor::DiskA, PathRole::Input, {"Disk images", "*.dsk", "dsk"}})},
    {{Box::ImagesPage, 0, 3},
        PathField({{"DiskBPanel", "DiskBEdit", "DiskBButton"}, "Disk &B image:",
            &TVexlor::DiskB, PathRole::Input, {"Disk images", "*.dsk", "dsk"}})},
    {{Box::ImagesPage, 0, 4},
        PathField({{"DiskCPanel", "DiskCEdit", "DiskCButton"}, "Dis&k C image:",
            &TVexlor::DiskC, PathRole::Input, {"Disk images", "*.dsk", "dsk"}})},
    {{Box::ImagesPage, 0, 5},
        PathField({{"DiskDPanel", "DiskDEdit", "DiskDButton"}, "Disk &D image:",
            &TVexlor::DiskD, PathRole::Input, {"Disk images", "*.dsk", "dsk"}})},
    {{Box::ImagesPage, 0, 6},
        PathField({{"CartridgePanel", "CartridgeEdit", "CartridgeButton"}, "Car&tridge image:",
            &TVexlor::Cartridge, PathRole::Input, {"ROM images", "*.rom", "rom"}})},
    {{Box::ImagesPage, 0, 7},
        PathField({{"SnapPanel", "SnapEdit", "SnapButton"}, "Snapshot &file:",
            &TVexlor::Snapshot, PathRole::Input, {"Snapshots", "*.snp", "snp"}})},

    // Video/Sound page: the video group.
    {{Box::Video, 0, 0},
        RadioGroupField({"VideoModeRadioGroup", "Vid&eo mode", {"320x200", "256x192", "256x240"},
            &TVexlor::VideoMode})},
    {{Box::Video, 1, 0},
        CheckBoxField({"OverscanCheckBox", "Emulate overscan colour", &TVexlor::Overscan})},
    {{Box::Video, 1, 1},
        CheckBoxField({"ShowAllSpritesCheckBox", "Sho&w all sprites",
            &TVexlor::ShowAllSprites})},
    {{Box::Video, Across, 0},
        NumberField({{"UPeriodPanel", "UPeriodEdit", "UPeriodUpDown"}, "Ma&ximum number of interrupts per screen update:",
            &TVexlor::UPeriod, 1})},
    {{Box::Video, 0, 1},
        RadioGroupField({"PaletteRadioGroup", "Palette", {"Original", "V9938"}, &TVexlor::Palette})},
    {{Box::Video, 1, 2},
        RadioGroupField({"TDOSRadioGroup", "TDOS video mode", {"40 column", "80 column"},
            &TVexlor::TDOSVideoMode})},

    // Video/Sound page: the sound group.
    {{Box::Sound, 0, 0},
        ComboBoxField({{"SoundDevicePanel", "SoundComboBox"}, "&Device:",
            {"Auto-detect", "None", "Internal Speaker", "Adlib", "Adlib+SoundBlaster", "SoundBlaster", "GUS", "SB AWE32"},
            &TVexlor::SoundDevice, SoundDeviceOfItem, ItemOfSoundDevice})},
    {{Box::Sound, 0, 1},
        NumberField({{"VolumePanel", "VolumeEdit", "VolumeUpDown"}, "Ini&tial volume:",
            &TVexlor::Volume, 1})},
    {{Box::Sound, 0, 2},
        NumberField({{"SoundQualityPanel", "SoundQualityEdit", "SoundQualityUpDown"}, "Sound &quality:",
            &TVexlor::SoundQuality, 1})},
    {{Box::Sound, 1, 0},
        NumberField({{"PanningPanel", "PanningLevelEdit", "PanningLevelUpDown"}, "Panning level:",
            &TVexlor::Panning, 5})},
    {{Box::Sound, 1, 1},
        NumberField({{"ReverbPanel", "ReverbLevelEdit", "ReverbLevelUpDown"}, "Rever&b level:",
            &TVexlor::Reverb, 5})},
    {{Box::Sound, 1, 2},
        NumberField({{"ChorusPanel", "ChorusLevelEdit", "ChorusLevelUpDown"}, "C&horus level:",
            &TVexlor::Chorus, 5})},
    {{Box::SpeakerChannels, 0, 0},
        NumberField({{nullptr, "SpeakerChannelAEdit", "SpeakerChannelAUpDown"}, "First:",
            &TVexlor::SpeakerChannelA, 1})},
    {{Box::SpeakerChannels, 0, 1},
        NumberField({{nullptr, "SpeakerChannelBEdit", "SpeakerChannelBUpDown"}, "Second:",
            &TVexlor::SpeakerChannelB, 1})},
    {{Box::SpeakerChannels, 0, 2},
        NumberField({{nullptr, "SpeakerChannelCEdit", "SpeakerChannelCUpDown"}, "Third:",
            &TVexlor::SpeakerChannelC, 1})},
    {{Box::SpeakerChannels, 0, 3},
        NumberField({{nullptr, "SpeakerChannelDEdit", "SpeakerChannelDUpDown"}, "Fourth:",
            &TVexlor::SpeakerChannelD, 1})},
    {{Box::Sound, Across, 0},
        PathField({{"SoundLogPanel", "SoundLogEdit", "SoundLogButton"}, "Sound log &file:",
            &TVexlor::SoundLog, PathRole::OutputLog, {"Sound log files", "*.snd", "snd"}})},

    // Miscellanious page.
    {{Box::MiscPage, 0, 0},
        RadioGroupField({"EmulationModeRadioGroup", "&Emulation mode:", {"Auto", "ColecoVision", "Coleco ADAM"},
            &TVexlor::EmuMode})},
    {{Box::MiscPage, 0, 1},
        NumberField({{"IFreqPanel", "IFreqEdit", "IFreqUpDown"}, "Interrupt fre&quency (in Hertz):",
            &TVexlor::IFreq, 5, {{10, 999}}})},
    {{Box::MiscPage, 0, 2},
        NumberField({{"CPUSpeedPanel", "CPUSpeedEdit", "CPUSPeedUpDown"}, "Cloc&k speed (in percentages):",
            &TVexlor::CPUSpeed, 10})},
    {{Box::Expansion, 0, 0},
        ComboBoxField({{nullptr, "ExpansionModuleComboBox"}, nullptr,
            {"None", "Roller Controller", "Driving Module", "Speed Roller on Both Ports", "Speed Roller on Port 1",
                "Speed Roller on Port 2"},
            &TVexlor::ExpansionModule, SameNumber, ItemOfModule})},
    {{Box::Expansion, 0, 1},
        RadioButtonField({"&With:", "ExpansionMouseRadioButton", "Mouse", 0,
            &TVexlor::ExpansionModuleDevice})},
    {{Box::Expansion, 0, 2},
        RadioButtonField({nullptr, "ExpansionJoystickRadioButton", "Analogue joystick", 1,
            &TVexlor::ExpansionModuleDevice})},
    {{Box::Expansion, 0, 3},
        NumberField({{nullptr, "SensitivityEdit", "SensitivityUpDown"}, "Sensitivity:",
            &TVexlor::Sensitivity, 10})},
    {{Box::Expansion, 0, 4},
        CheckBoxField({"CalibrateCheckBox", "&Force joystick calibration", &TVexlor::Calibrate})},
    {{Box::Miscellanious, 0, 0},
        CheckBoxField({"VerboseCheckBox", "Startup messages", &TVexlor::Verbose})},
    {{Box::Miscellanious, 0, 1},
        CheckBoxField({"SyncCheckBox", "S&ync emulation", &TVexlor::Sync})},
    {{Box::Miscellanious, 0, 2},
        CheckBoxField({"AutoSnapCheckBox", "Auto-load/save snaps&hots", &TVexlor::AutoSnap})},
    {{Box::MiscPage, 0, 3},
        RadioGroupField({"PrinterTypeRadioGroup", "Printer &type",
            {"ADAM printer compatible", "Generic/Text only", "IBM Graphics compatible", "Qume SPRINT 11 compatible"},
            &TVexlor::PrinterType})},
    {{Box::MiscPage, 1, 1},
        RadioGroupField({"JoystickRadioGroup", "&Joystick",
            {"No joystick support", "Joystick emulates both controllers", "Joystick emulates controller #2",
                "Joystick emulates controller #1"},
            &TVexlor::Joystick})},
    {{Box::Buttons, 0, 0},
        CheckBoxField({"SwapJoystickButtonsCheckBox", "Swap joystick buttons",
            &TVexlor::SwapJoystickButtons})},
    {{Box::Buttons, 0, 1},
        CheckBoxField({"SwapKeyboardButtonsCheckBox", "Swap keyboard buttons",
            &TVexlor::SwapKeyboardButtons})},
    {{Box::Buttons, 0, 2},
        CheckBoxField({"SwapMouseButtonsCheckBox", "Swap mouse buttons",
            &TVexlor::SwapMouseButtons})},
    {{Box::Buttons, 0, 3},
        CheckBoxField({"ReverseKeypadCheckBox", "Reverse keypa&d", &TVexlor::ReverseKeypad})},
    {{Box::MiscPage, Across, 0},
        PathField({{"PrinterLogPanel", "PrinterLogEdit", "PrinterLogButton"}, "Printer output log:",
            &TVexlor::PrinterLog, PathRole::OutputLog, {"Raw printer data", "*.prn", "prn"}})},
    {{Box::MiscPage, Across, 1},
        PathField({{"ParallelLogPanel", "ParallelLogEdit", "ParallelLogButton"}, "Parallel port output log:",
            &TVexlor::ParallelLog, PathRole::OutputLog, {"Raw printer data", "*.prn", "prn"}})},
    {{Box::MiscPage, 2, 1},
        NumberField({{"ExpansionRAMPanel", "ExpansionRAMEdit", "ExpansionRAMUpDown"}, "Nr of expansion RAM pages:",
            &TVexlor::ExpansionRAMPages, 1})},

    // User page.
    {{Box::UserPage, 0, 0},
        MemoField({"User-&defined options:", "UserOptionsMemo", &TVexlor::UserOptions})},
    {{Box::UserPage, 0, 1},
        HelpText({"Memo2",
            "Here you can type any options not currently supported by VexlorKit. The options you type here will be "
            "passed to the emulator after all other options have been passed to it, so you can  overwrite almost all "
            "options set in the other tabs, e.g. If you select ColecoVision emulation and you  type \"-adam\" here, "
            "the emulator will start in Coleco ADAM mode."})},

    // Options page.
    {{Box::OptionsPage, 0, 0},
        OptionList({"&The following options will be passed to the emulator:", "OptionsMemo"})},

    // Read Me page.
    {{Box::ReadMePage, 0, 0},
        ReadMeView({"Vexlor&Kit Read Me:", "VexlorKitReadMeButton", "VexlorKitReadMeMemo", ReadMe::Own})},
    {{Box::ReadMePage, 0, 1},
        ReadMeView({"Vexlor Rea&d Me:", "VexlorReadMeButton", "VexlorReadMeMemo", ReadMe::Emulator})},
};

// Looks the row up by position rather than by searching, so Pages must list the pages in the
// enum's order. For PageOf(Page::Paths) to return the Paths row, Page::Paths must have the value
// 0, and so on down to the Read Me row at index 6. A new page therefore goes into the enum and
// into Pages at the same position. The page passed in must be one of the seven in the table.
const PageRow &PageOf(Page page)
{
    // The cast turns the scoped enum into its underlying number, which serves directly as the
    // index.
    return Pages[std::size_t(page)];
}

// Finds the page in two passes. Either the box is a page's own box, or it is a group box whose
// place names its holder, which is then looked up in the same way. Traced for
// Box::SpeakerChannels: no page owns it, and its group row places it in Box::Sound. Sound's row
// places it in Box::VideoSoundPage, which the Video/Sound page owns, so the answer is
// Page::VideoSound.
Page PageOfBox(Box box)
{
    // Pages are checked first because a page's box ends the climb, and every chain of group boxes
    // has to end at one.
    for (const PageRow &page : Pages)
        if (page.box == box)
            return page.page;
    // A group's place names its holder, which is either a page's box or another group. The call
    // recurses once for each level of nesting, so the holders must not form a loop, or it would
    // never return.
    for (const GroupBoxRow &group : GroupBoxes)
        if (group.box == box)
            return PageOfBox(group.place.box);
    // Reached only for a box that neither table declares. std::logic_error marks this as a mistake
    // in the form's tables rather than in anything the user did.
    throw std::logic_error("a box that no page holds");
}

} // namespace Form
