// Which settings file a run uses, and the list that --list-setups prints.
#include "app/RunSettings.h"

#include "settings/SetupNames.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

std::string UnknownSetup(const std::string &name, const Setups &setups)
{
    std::vector<std::string> names;
    const std::string failure = setups.List(names);
    std::string known = "'" + std::string(DefaultSetupName) + "'";
    for (const std::string &other : names)
        known += ", '" + other + "'";
    return "Unknown set-up '" + name + "'. Known set-ups: " + known + "."
           + (failure.empty() ? "" : " " + failure);
}

} // namespace

RunSettings ChooseRunSettings(const CommandLine &line, const Setups &setups)
{
    if (!line.settingsFile().empty())
        return {ChooseSettingsFile(ProgramFolder(), line.settingsFile()), ""};
    // A set-up's folder is made as the Default file's is, should it go meanwhile.
    const bool makeFolder = setups.DefaultFile().makeFolder;
    if (line.setupName().empty()) {
        const std::string chosen = setups.Chosen();
        return {{setups.File(chosen), makeFolder}, "", chosen == DefaultSetupName ? "" : chosen};
    }
    const std::string &name = line.setupName();
    if (setups.Find(name))
        return {{setups.File(name), makeFolder}, ""};
    // A set-up that is there but cannot be read (its file a folder, its folder
    // unreadable) is not unknown: the load says why, as for the one last chosen.
    struct stat status;
    const std::string file = setups.File(name);
    if (SetupNameFault(name).empty() && (::stat(file.c_str(), &status) == 0 || errno != ENOENT))
        return {{file, makeFolder}, ""};
    return {{}, UnknownSetup(name, setups)};
}

RunSettings DefaultWhereChosenHasGone(const RunSettings &run, const Setups &setups, std::string &note)
{
    struct stat status;
    if (run.chosenSetup.empty() || ::stat(run.file.path.c_str(), &status) == 0 || errno != ENOENT)
        return run;
    note = "The set-up '" + run.chosenSetup + "' last chosen has gone; the Default settings are used.";
    return {setups.DefaultFile(), ""};
}

std::string PrintSetups(const Setups &setups)
{
    std::vector<std::string> names;
    const std::string failure = setups.List(names);
    std::string text = std::string(DefaultSetupName) + "\n";
    for (const std::string &name : names)
        text += name + "\n";
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return "Cannot print the set-ups.";
    return failure;
}
