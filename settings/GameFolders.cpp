// Game folders as numbered keys of the program's own section.
#include "settings/GameFolders.h"

#include "settings/TIniFile.h"

#include <stdexcept>

namespace {

constexpr std::string_view Section = "VexlorKit";

std::string Key(std::size_t number)
{
    return "GameFolder" + std::to_string(number);
}

} // namespace

// A missing file is not unreadable, so it passes here and names no folders; the list is cleared
// first, so a refused read leaves it empty.
std::string ReadGameFolders(const std::string &file, std::vector<std::string> &folders)
{
    folders.clear();
    ReadFailure failure;
    const IniText text = TIniFile(file).Read(failure);
    if (failure.Unreadable())
        return "Unable to read " + file + ": " + failure.Reason();
    // The keys run from 1 without a gap: a write leaves none.
    for (std::size_t number = 1;; ++number) {
        const std::optional<std::string> folder = text.Find(Section, Key(number));
        if (!folder)
            return "";
        if (!folder->empty())
            folders.push_back(*folder);
    }
}

std::string WriteGameFolders(const SettingsFile &file, const std::vector<std::string> &folders)
{
    // Every folder is checked before the file is touched, so one refusal leaves the file as it
    // was.
    for (const std::string &folder : folders)
        if (const std::string fault = GameFolderFault(folder); !fault.empty())
            return fault;
    MakeSettingsFolder(file);
    try {
        TIniFile(file.path).Update([&folders](IniText &text) {
            for (std::size_t i = 0; i < folders.size(); ++i)
                text.WriteString(Section, Key(i + 1), folders[i]);
            // Keys past the new count are erased up to the first absent one: going from five
            // folders to three erases GameFolder4 and GameFolder5, so no gap is left.
            for (std::size_t number = folders.size() + 1; text.Find(Section, Key(number)); ++number)
                text.EraseKey(Section, Key(number));
        });
    } catch (const IniWriteError &error) {
        return error.what();
    }
    return "";
}

std::string GameFolderFault(const std::string &folder)
{
    if (folder.empty() || folder.front() != '/')
        return "\"" + folder + "\" is not a full path of a folder";
    // A profile value cannot hold a line break, and WriteString would refuse it.
    if (folder.find_first_of("\r\n") != std::string::npos)
        return "The folder \"" + folder + "\" cannot be kept: its name holds a line break";
    return "";
}
