// Prints the key of every stored setting, one a line in the settings file's order,
// for the end-to-end tests to check the files the program saves against.
#include "settings/SettingsTable.h"

#include <cstdio>

int main()
{
    for (const Setting &row : SettingRows)
        std::printf("%s\n", row.key);
}
