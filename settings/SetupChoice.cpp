// The set-up the window opens with: one key of the Default file's own section.
#include "settings/Setups.h"

#include "settings/TIniFile.h"
#include "settings/Sections.h"

namespace {

// The chosen set-up's file name without ".ini": "Setup=Donkey Kong".
constexpr std::string_view SetupKey = "Setup";

} // namespace

std::string Setups::Chosen() const
{
    const std::optional<std::string> stem = TIniFile(defaultFile_.path).Read().Find(WindowSection, SetupKey);
    const std::optional<std::string> name = stem ? SetupNameOfStem(*stem) : std::nullopt;
    return name ? *name : std::string(DefaultSetupName);
}

void Setups::StoreChoice(const std::string &name) const
{
    const std::string stem = name == DefaultSetupName ? "" : SetupStem(name);
    TIniFile file(defaultFile_.path);
    // A file that would not change is not written.
    if (file.Read().Find(WindowSection, SetupKey).value_or("") == stem)
        return;
    (void)MakeSettingsFolder(defaultFile_);
    file.Update([&](IniText &ini) {
        if (stem.empty())
            ini.EraseKey(WindowSection, SetupKey);
        else
            ini.WriteString(WindowSection, SetupKey, stem);
    });
}

std::string Setups::MoveChoice(const std::string &from, const std::string &to) const
{
    TIniFile file(defaultFile_.path);
    if (file.Read().Find(WindowSection, SetupKey) != from)
        return "";
    try {
        file.Update([&](IniText &ini) {
            if (ini.Find(WindowSection, SetupKey) != from)
                return;
            if (to.empty())
                ini.EraseKey(WindowSection, SetupKey);
            else
                ini.WriteString(WindowSection, SetupKey, to);
        });
    } catch (const IniWriteError &failure) {
        return std::string(failure.what()) + ".";
    }
    return "";
}
