// Loading and saving the section "Vexlor" of the settings file, key by key.
#include "settings/TIniFile.h"
#include "settings/TVexlor.h"
#include "settings/VexlorKeys.h"

#include <algorithm>
#include <vector>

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

// A text's continuation lines are read up to the first one missing.
StoredSetting Stored(const IniText &file, const VexlorKey &row)
{
    StoredSetting stored{file.Find(VexlorSection, row.key), {}};
    if (row.text)
        for (std::size_t n = 2; const auto line = file.Find(VexlorSection, ContinuationKey(row.key, n)); ++n)
            stored.lines.push_back(*line);
    return stored;
}

std::string LoadedText(const StoredSetting &stored)
{
    std::string text = stored.value.value_or("").substr(0, IniText::MaxValueLength);
    for (const std::string &line : stored.lines)
        text += "\r\n" + line.substr(0, IniText::MaxValueLength);
    return text;
}

int32_t LoadedNumber(const StoredSetting &stored, int32_t readDefault)
{
    const auto number = stored.value ? ParseProfileInteger(*stored.value) : std::nullopt;
    return number.value_or(readDefault);
}

// The values a save gives the setting's keys: a number in decimal, a text line by line.
std::vector<std::string> ValuesOf(const TVexlor &record, const VexlorKey &row)
{
    return row.text ? SplitLines(record.*row.text) : std::vector<std::string>{std::to_string(record.*row.number)};
}

bool Holds(const StoredSetting &stored, const std::vector<std::string> &values)
{
    return stored.value == values.front()
           && std::equal(stored.lines.begin(), stored.lines.end(), values.begin() + 1, values.end());
}

void Write(IniText &file, const VexlorKey &row, const std::vector<std::string> &values)
{
    file.WriteString(VexlorSection, row.key, values.front());
    for (std::size_t n = 2; n <= values.size(); ++n)
        file.WriteString(VexlorSection, ContinuationKey(row.key, n), values[n - 1]);
    // Lines the text no longer has would read back as part of it.
    if (row.text)
        for (std::size_t n = values.size() + 1; file.Find(VexlorSection, ContinuationKey(row.key, n)); ++n)
            file.EraseKey(VexlorSection, ContinuationKey(row.key, n));
}

} // namespace

IniText TVexlor::LoadSettings(const std::string &path)
{
    IniText file = TIniFile(path).Read(loadFailure_);
    stored_.clear();
    for (const VexlorKey &row : VexlorKeys) {
        StoredSetting stored = Stored(file, row);
        if (row.text)
            (this->*row.setText)(LoadedText(stored));
        else
            (this->*row.setNumber)(LoadedNumber(stored, row.readDefault));
        // A setting the file lacks counts as read with the value it loaded as: left
        // alone here, it leaves alone what another copy writes there meanwhile.
        if (!stored.value) {
            const std::vector<std::string> loaded = ValuesOf(*this, row);
            stored = {loaded.front(), {loaded.begin() + 1, loaded.end()}};
        }
        stored_.push_back(std::move(stored));
    }
    return file;
}

void TVexlor::SaveSettings(const std::string &path)
{
    std::vector<StoredSetting> saved;
    TIniFile(path).Update([&](IniText &file) {
        saved.clear();
        for (std::size_t i = 0; i < VexlorKeys.size(); ++i) {
            const VexlorKey &row = VexlorKeys[i];
            const std::vector<std::string> values = ValuesOf(*this, row);
            const bool changed = i >= stored_.size() || !Holds(stored_[i], values);
            if (changed || !file.Find(VexlorSection, row.key))
                Write(file, row, values);
            saved.push_back(Stored(file, row));
        }
    });
    stored_ = std::move(saved);
}
