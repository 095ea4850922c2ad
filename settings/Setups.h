// Set-ups: settings files of their own, one for each game, kept by name in the
// folder "setups" beside the usual settings file, which is the set-up "Default".
// Each may have a desktop entry that starts it from the application menu.
//
// Every call works on the disk as it is then, and may wait on a slow or hung
// mount: call them off the window's thread. A call that fails returns what went
// wrong, in a sentence fit for a message box or standard error; "" is success.
#pragma once

#include "settings/ProgramPaths.h"
#include "settings/SetupNames.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Setups {
public:
    // defaultFile: the settings file of a run without --settings. Desktop entries
    // go into applications and start program.
    Setups(SettingsFile defaultFile, std::string applications, std::string program);
    // The user's: entries in ApplicationsFolder(), starting this very program.
    static Setups OfUser(const SettingsFile &defaultFile);

    const SettingsFile &DefaultFile() const { return defaultFile_; }
    // "<the Default file's folder>/setups".
    const std::string &Folder() const { return folder_; }

    // The names of the set-ups in the folder, "Default" not among them, sorted for
    // display. A folder that is not there holds none.
    std::string List(std::vector<std::string> &names) const;

    // The settings file of name, whether it exists or not: the Default file for
    // "Default", else "<folder>/<file name of name>.ini".
    std::string File(const std::string &name) const;
    // The settings file of the set-up name, "Default" included, when it is there.
    std::optional<std::string> Find(const std::string &name) const;
    // The set-up whose settings file is path, when it is one of these.
    std::optional<std::string> NameOfFile(const std::string &path) const;

    // Why no set-up can be given name; "" when one can. renaming: the set-up that
    // would take it, which may change the case of its own name.
    std::string NameFault(const std::string &name, const std::string &renaming = "") const;

    // Makes the set-up name: write(file) writes its settings to a new file, with
    // SettingsSession or TIniFile as it likes, and the file then takes the
    // set-up's place, unless a set-up of that name has come in the meantime.
    // IniWriteError from write is reported as a failure.
    std::string Create(const std::string &name, const std::function<void(const std::string &file)> &write) const;
    // Renames a set-up; its desktop entry and the stored choice follow it.
    std::string Rename(const std::string &name, const std::string &newName) const;
    // Deletes a set-up's file, its desktop entry and the stored choice of it.
    std::string Delete(const std::string &name) const;

    // The check mark of "Show in Applications Menu".
    bool HasMenuEntry(const std::string &name) const;
    // Writes or removes the set-up's desktop entry. "Default" has none of its own,
    // as the program's entry opens it; one that an earlier version wrote can be
    // removed.
    std::string ShowInMenu(const std::string &name, bool show) const;

    // The set-up to open when no file was named: the one stored with StoreChoice,
    // else "Default". Reads one key of the Default file and nothing of the set-up,
    // whose folder may hang: its file may have gone since.
    std::string Chosen() const;
    // Stores name as the set-up to open next time, changing nothing else in the
    // Default file; "Default" removes the key. Throws IniWriteError.
    void StoreChoice(const std::string &name) const;

private:
    std::string MakeFolder() const;
    // Replaces the stored choice of the file stem from with to ("" for none).
    std::string MoveChoice(const std::string &from, const std::string &to) const;

    SettingsFile defaultFile_;
    std::string folder_;
    std::string applications_;
    std::string program_;
};
