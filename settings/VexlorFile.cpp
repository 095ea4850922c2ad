// Loading and saving the section "Vexlor" of a settings file, setting by setting.
#include "settings/VexlorFile.h"

#include "settings/Sections.h"
#include "settings/SettingsTable.h"
#include "settings/TIniFile.h"
#include "settings/TVexlor.h"

#include <algorithm>

namespace {

// A line of the file holds no line break, so a text's first line stays under its
// own key, where files without further lines keep it, and line n (from 2) goes to
// the key's name followed by "Line" and n, keys that only a text of several lines
// uses. The user options memo is such a text.
std::string ContinuationKey(const char *key, std::size_t line) { return key + ("Line" + std::to_string(line)); }

std::vector<std::string> SplitLines(const std::string &text)
{
    // The memo separates lines with CR LF; a lone CR or LF also ends a line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// The values a save gives the setting's keys: a number in decimal, a text line by line.
std::vector<std::string> ValuesOf(const TVexlor &record, const Setting &row)
{
    return row.text ? SplitLines(record.*row.text) : std::vector<std::string>{std::to_string(record.*row.number)};
}

void Write(IniText &file, const Setting &row, const std::vector<std::string> &values)
{
    file.WriteString(VexlorSection, row.key, values.front());
    for (std::size_t n = 2; n <= values.size(); ++n)
        file.WriteString(VexlorSection, ContinuationKey(row.key, n), values[n - 1]);
    // Lines the text no longer has would read back as part of it.
    if (row.text)
        for (std::size_t n = values.size() + 1; file.Find(VexlorSection, ContinuationKey(row.key, n)); ++n)
            file.EraseKey(VexlorSection, ContinuationKey(row.key, n));
}

// What the file holds of a setting; a text's continuation lines are read up to
// the first one missing.
HeldSetting HeldIn(const IniText &file, const Setting &row)
{
    HeldSetting held{file.Find(VexlorSection, row.key), {}};
    if (row.text)
        for (std::size_t n = 2; const auto line = file.Find(VexlorSection, ContinuationKey(row.key, n)); ++n)
            held.lines.push_back(*line);
    return held;
}

// Takes what the file holds into the record, through the setting's setter.
void Take(TVexlor &record, const Setting &row, const HeldSetting &held)
{
    if (row.text) {
        std::string text = held.value.value_or("").substr(0, IniText::MaxValueLength);
        for (const std::string &line : held.lines)
            text += "\r\n" + line.substr(0, IniText::MaxValueLength);
        record.Set(row.text, text);
    } else {
        const auto number = held.value ? ParseProfileInteger(*held.value) : std::nullopt;
        record.Set(row.number, number.value_or(row.readDefault));
    }
}

bool Holds(const HeldSetting &held, const std::vector<std::string> &values)
{
    return held.value == values.front()
           && std::equal(held.lines.begin(), held.lines.end(), values.begin() + 1, values.end());
}

} // namespace

VexlorFile::VexlorFile(std::string path) : path_(std::move(path)) {}

IniText VexlorFile::Load(TVexlor &record)
{
    IniText file = TIniFile(path_).Read(loadFailure_);
    held_.clear();
    for (const Setting &row : SettingRows) {
        HeldSetting held = HeldIn(file, row);
        Take(record, row, held);
        // A setting the file lacks counts as read with the value it loaded as: left
        // alone here, it leaves alone what another copy writes there meanwhile.
        if (!held.value) {
            const std::vector<std::string> loaded = ValuesOf(record, row);
            held = {loaded.front(), {loaded.begin() + 1, loaded.end()}};
        }
        held_.push_back(std::move(held));
    }
    return file;
}

std::vector<const Setting *> VexlorFile::Save(TVexlor &record)
{
    std::vector<HeldSetting> saved;
    std::vector<bool> written;
    TIniFile(path_).Update([&](IniText &file) {
        saved.clear();
        written.clear();
        for (std::size_t i = 0; i < SettingRows.size(); ++i) {
            const Setting &row = SettingRows[i];
            const std::vector<std::string> values = ValuesOf(record, row);
            const bool changed = i >= held_.size() || !Holds(held_[i], values);
            written.push_back(changed || !file.Find(VexlorSection, row.key));
            if (written.back())
                Write(file, row, values);
            saved.push_back(HeldIn(file, row));
        }
    });
    held_ = std::move(saved);
    std::vector<const Setting *> taken;
    for (std::size_t i = 0; i < SettingRows.size(); ++i) {
        const Setting &row = SettingRows[i];
        if (!written[i] && !Holds(held_[i], ValuesOf(record, row))) {
            Take(record, row, held_[i]);
            taken.push_back(&row);
        }
    }
    return taken;
}
