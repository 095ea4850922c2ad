// Every stored setting in one row: its key in the settings file, its field, its
// kind and range, its defaults, and its line in the emulator's option list.
// Loading, saving, the record's setters and defaults, the option list and the
// window's spinners all read these rows.
#pragma once

#include "settings/TVexlor.h"

#include <cstdint>
#include <string>
#include <vector>

struct Setting {
    // How a setter keeps the field in range.
    enum class Kind {
        Text,   // taken as it is given
        Number, // brought into low..high
        Flag,   // 0, or 1 for any other number
        Device, // below low gives low, above high gives the emulator's "auto-detect", 255
    };

    // Where the setting goes in the option list, which follows the rows' order.
    enum class Line {
        None,     // none: the launch uses it, or another row's line holds it
        Value,    // the word, then the number, or the path (left out while it is empty)
        Rule,     // the word, then what rule makes of the record
        AfterAll, // the text itself, after every other line
    };

    const char *key;
    // One of the two, by kind.
    std::string TVexlor::*text;
    int32_t TVexlor::*number;
    Kind kind;
    int32_t low;
    int32_t high;
    // After SetDefaults, and for a key the file lacks or a value that is no number.
    int32_t recordDefault;
    int32_t readDefault;
    // Where a spinner of the setting starts before the record shows in it.
    int32_t spinnerStart;
    Line line;
    // The option with the blank before its value ("-volume "); "" for a bare value.
    const char *word;
    std::string (*rule)(const TVexlor &record);
    // What else a change of the setting keeps up to date in the record.
    void (*then)(TVexlor &record);
};

// In the settings file's order, which is also the option list's.
extern const std::vector<Setting> SettingRows;

// The row of a field; every field has one.
const Setting &SettingOf(int32_t TVexlor::*field);
const Setting &SettingOf(std::string TVexlor::*field);

// Whether two records hold the same value of the row's setting, or of every setting.
bool SameValue(const Setting &row, const TVexlor &one, const TVexlor &other);
bool SameSettings(const TVexlor &one, const TVexlor &other);
// Sets the row's setting of to to what from holds.
void CopyValue(const Setting &row, TVexlor &to, const TVexlor &from);
