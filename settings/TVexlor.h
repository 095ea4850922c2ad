// The record of every emulator setting, with the setters that keep it in range.
// A plain value: what a file held, the option list and the launch live elsewhere.
#pragma once

#include <cstdint>
#include <string>

// Gives low below the range, high above it, else the value.
int32_t Clamp(int32_t value, int32_t low, int32_t high);

class TVexlor {
public:
    // Every setting at its default.
    TVexlor();

    // The fields, in the settings file's order; numbers are 32-bit, flags hold 0
    // or 1. Each has a row in SettingRows (settings/SettingsTable.h), which holds
    // its key, range, defaults and option; its setter here goes through that row.
    std::string VexlorPath;
    void SetVexlorPath(const std::string &value) { Set(&TVexlor::VexlorPath, value); }
    std::string EOSImage;
    void SetEOSImage(const std::string &value) { Set(&TVexlor::EOSImage, value); }
    std::string WPImage;
    void SetWPImage(const std::string &value) { Set(&TVexlor::WPImage, value); }
    std::string OS7Image;
    void SetOS7Image(const std::string &value) { Set(&TVexlor::OS7Image, value); }
    std::string StartupDirectory;
    void SetStartupDirectory(const std::string &value) { Set(&TVexlor::StartupDirectory, value); }
    std::string CassetteA;
    void SetCassetteA(const std::string &value) { Set(&TVexlor::CassetteA, value); }
    std::string CassetteB;
    void SetCassetteB(const std::string &value) { Set(&TVexlor::CassetteB, value); }
    std::string DiskA;
    void SetDiskA(const std::string &value) { Set(&TVexlor::DiskA, value); }
    std::string DiskB;
    void SetDiskB(const std::string &value) { Set(&TVexlor::DiskB, value); }
    std::string DiskC;
    void SetDiskC(const std::string &value) { Set(&TVexlor::DiskC, value); }
    std::string DiskD;
    void SetDiskD(const std::string &value) { Set(&TVexlor::DiskD, value); }
    std::string Cartridge;
    void SetCartridge(const std::string &value) { Set(&TVexlor::Cartridge, value); }
    int32_t VideoMode;
    void SetVideoMode(int32_t value) { Set(&TVexlor::VideoMode, value); }
    int32_t UPeriod;
    void SetUPeriod(int32_t value) { Set(&TVexlor::UPeriod, value); }
    int32_t Overscan;
    void SetOverscan(int32_t value) { Set(&TVexlor::Overscan, value); }
    int32_t ShowAllSprites;
    void SetShowAllSprites(int32_t value) { Set(&TVexlor::ShowAllSprites, value); }
    int32_t SoundDevice;
    void SetSoundDevice(int32_t value) { Set(&TVexlor::SoundDevice, value); }
    int32_t Volume;
    void SetVolume(int32_t value) { Set(&TVexlor::Volume, value); }
    int32_t SoundQuality;
    void SetSoundQuality(int32_t value) { Set(&TVexlor::SoundQuality, value); }
    int32_t Panning;
    void SetPanning(int32_t value) { Set(&TVexlor::Panning, value); }
    int32_t Reverb;
    void SetReverb(int32_t value) { Set(&TVexlor::Reverb, value); }
    int32_t Chorus;
    void SetChorus(int32_t value) { Set(&TVexlor::Chorus, value); }
    int32_t SpeakerChannelA;
    void SetSpeakerChannelA(int32_t value) { Set(&TVexlor::SpeakerChannelA, value); }
    int32_t SpeakerChannelB;
    void SetSpeakerChannelB(int32_t value) { Set(&TVexlor::SpeakerChannelB, value); }
    int32_t SpeakerChannelC;
    void SetSpeakerChannelC(int32_t value) { Set(&TVexlor::SpeakerChannelC, value); }
    int32_t SpeakerChannelD;
    void SetSpeakerChannelD(int32_t value) { Set(&TVexlor::SpeakerChannelD, value); }
    std::string SoundLog;
    void SetSoundLog(const std::string &value) { Set(&TVexlor::SoundLog, value); }
    int32_t EmuMode;
    void SetEmuMode(int32_t value) { Set(&TVexlor::EmuMode, value); }
    int32_t IFreq;
    void SetIFreq(int32_t value) { Set(&TVexlor::IFreq, value); }
    int32_t CPUSpeed;
    void SetCPUSpeed(int32_t value) { Set(&TVexlor::CPUSpeed, value); }
    int32_t ExpansionModule;
    void SetExpansionModule(int32_t value) { Set(&TVexlor::ExpansionModule, value); }
    int32_t ExpansionModuleDevice;
    void SetExpansionModuleDevice(int32_t value) { Set(&TVexlor::ExpansionModuleDevice, value); }
    int32_t Sensitivity;
    void SetSensitivity(int32_t value) { Set(&TVexlor::Sensitivity, value); }
    int32_t Calibrate;
    void SetCalibrate(int32_t value) { Set(&TVexlor::Calibrate, value); }
    int32_t Verbose;
    void SetVerbose(int32_t value) { Set(&TVexlor::Verbose, value); }
    int32_t Sync;
    void SetSync(int32_t value) { Set(&TVexlor::Sync, value); }
    int32_t PrinterType;
    void SetPrinterType(int32_t value) { Set(&TVexlor::PrinterType, value); }
    int32_t Joystick;
    void SetJoystick(int32_t value) { Set(&TVexlor::Joystick, value); }
    int32_t SwapJoystickButtons;
    void SetSwapJoystickButtons(int32_t value) { Set(&TVexlor::SwapJoystickButtons, value); }
    int32_t SwapKeyboardButtons;
    void SetSwapKeyboardButtons(int32_t value) { Set(&TVexlor::SwapKeyboardButtons, value); }
    int32_t SwapMouseButtons;
    void SetSwapMouseButtons(int32_t value) { Set(&TVexlor::SwapMouseButtons, value); }
    int32_t ReverseKeypad;
    void SetReverseKeypad(int32_t value) { Set(&TVexlor::ReverseKeypad, value); }
    std::string PrinterLog;
    void SetPrinterLog(const std::string &value) { Set(&TVexlor::PrinterLog, value); }
    std::string UserOptions;
    void SetUserOptions(const std::string &value) { Set(&TVexlor::UserOptions, value); }
    int32_t ExpansionRAMPages;
    void SetExpansionRAMPages(int32_t value) { Set(&TVexlor::ExpansionRAMPages, value); }
    std::string Snapshot;
    void SetSnapshot(const std::string &value) { Set(&TVexlor::Snapshot, value); }
    std::string ParallelLog;
    void SetParallelLog(const std::string &value) { Set(&TVexlor::ParallelLog, value); }
    int32_t TDOSVideoMode;
    void SetTDOSVideoMode(int32_t value) { Set(&TVexlor::TDOSVideoMode, value); }
    int32_t Palette;
    void SetPalette(int32_t value) { Set(&TVexlor::Palette, value); }
    int32_t AutoSnap;
    void SetAutoSnap(int32_t value) { Set(&TVexlor::AutoSnap, value); }

    // Vexlor.txt beside the emulator, which the Read Me page shows. Kept by
    // SetVexlorPath, not stored: SetDefaults leaves it naming the last emulator's.
    std::string ReadMePath;

    // Every setting to its record default.
    void SetDefaults();

    // Any setting, as its row says: a number brought into its range, a flag to 0
    // or 1, a text as it is given. Never refuses a value: the caller reads the
    // field back to learn what was taken.
    void Set(int32_t TVexlor::*field, int32_t value);
    void Set(std::string TVexlor::*field, const std::string &value);
};
