// The settings record: its defaults and its setters, as the settings table says.
#include "settings/TVexlor.h"

#include "settings/SettingsTable.h"

namespace {

int32_t InRange(const Setting &row, int32_t value)
{
    switch (row.kind) {
    case Setting::Kind::Flag:
        return value != 0 ? 1 : 0;
    // 255 is the emulator's "auto-detect", so anything past the last device means it.
    case Setting::Kind::Device:
        return value < row.low ? row.low : value > row.high ? 255 : value;
    case Setting::Kind::Number:
    case Setting::Kind::Text:
        break;
    }
    return Clamp(value, row.low, row.high);
}

} // namespace

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

TVexlor::TVexlor()
{
    SetDefaults();
}

// Fields are assigned, not set: the read-me stays that of the last emulator.
void TVexlor::SetDefaults()
{
    for (const Setting &row : SettingRows) {
        if (row.text)
            this->*row.text = "";
        else
            this->*row.number = row.recordDefault;
    }
}

void TVexlor::Set(int32_t TVexlor::*field, int32_t value)
{
    this->*field = InRange(SettingOf(field), value);
}

void TVexlor::Set(std::string TVexlor::*field, const std::string &value)
{
    this->*field = value;
    if (const Setting &row = SettingOf(field); row.then)
        row.then(*this);
}
