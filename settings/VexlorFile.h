// The section "Vexlor" of one settings file, loaded into a record and saved from
// one, and what the file held there when this last read or wrote it.
#pragma once

#include "settings/FileRead.h"
#include "settings/IniText.h"

#include <optional>
#include <string>
#include <vector>

class TVexlor;
struct Setting;

// A setting as a settings file holds it: the value of its key, none where the file
// lacks the key, and for a text the continuation lines that follow it. Values are
// whole, not cut to what a read gives.
struct HeldSetting {
    std::optional<std::string> value;
    std::vector<std::string> lines;
};

class VexlorFile {
public:
    explicit VexlorFile(std::string path);

    const std::string &Path() const { return path_; }

    // Loading never fails: what is missing or unreadable takes its read default,
    // every value goes through its setter, and LoadFailure says why the file could
    // not be read. Gives the file as it read it, for the sections of others.
    IniText Load(TVexlor &record);
    // Why the last Load could not read the file (Missing() when there was none);
    // nothing when it could, or before the first load.
    const ReadFailure &LoadFailure() const { return loadFailure_; }

    // Two copies of the program may share one file, so a save writes a setting only
    // where the text it would write differs from the text the file held when this
    // last read or wrote it (a change, or a value brought into range at the load;
    // for a setting the file lacked, the value it loaded as), or where the file now
    // lacks it; every other setting stays as the file now holds it, another copy's
    // change included, and record takes that value too, so that what this
    // remembers of the file and what record holds agree for the next save. Gives
    // the rows that record so took. One that has read nothing writes every
    // setting. Throws IniWriteError.
    std::vector<const Setting *> Save(TVexlor &record);

private:
    std::string path_;
    // Each setting, in the table's order, as the file held it; empty before the
    // first load or save.
    std::vector<HeldSetting> held_;
    ReadFailure loadFailure_;
};
