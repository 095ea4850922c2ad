// The emulator's option list, line by line from the settings table.
#include "launch/OptionList.h"

#include "launch/ShortPath.h"
#include "settings/SettingsTable.h"

// The last generated line, "-autosnap ", has no line end of its own; the user's
// options, after it, end with one.
std::string BuildOptionList(const TVexlor &record)
{
    std::string list;
    std::string last;
    for (const Setting &row : SettingRows) {
        std::string line = row.word;
        switch (row.line) {
        case Setting::Line::None:
            continue;
        case Setting::Line::AfterAll:
            if (!(record.*row.text).empty())
                last += "\r\n" + record.*row.text + "\r\n";
            continue;
        case Setting::Line::Rule:
            line += row.rule(record);
            break;
        case Setting::Line::Value:
            // A path line is left out while its path is empty.
            if (row.text && (record.*row.text).empty())
                continue;
            line += row.text ? ShortPath(record.*row.text) : std::to_string(record.*row.number);
            break;
        }
        if (!list.empty())
            list += "\r\n";
        list += line;
    }
    return list + last;
}
