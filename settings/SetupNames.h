// A set-up's name and the name of its file in the set-ups folder.
//
// The file of a name is "<name>.ini" where the name can stand as a file name;
// otherwise the name is spelt with percent escapes: '%', '/', control characters
// and a leading '.' become '%' and two capital hexadecimal digits. A name is also
// escaped when it holds '%' and two such digits itself, so that every file name
// decodes to one name only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The set-up kept in the usual settings file rather than in the set-ups folder.
constexpr std::string_view DefaultSetupName = "Default";

// The longest file name before ".ini": a save writes a new file beside it named
// ".<name>.ini.<up to 9 digits>.new", which must still fit in 255 bytes.
constexpr std::size_t MaxSetupStemLength = 236;

// The file name of name, without ".ini".
std::string SetupStem(std::string_view name);

// The name whose file is "<stem>.ini"; nothing when no name has that file (a
// hidden file, say, or a name that could not be given).
std::optional<std::string> SetupNameOfStem(std::string_view stem);

// Why name cannot be a set-up's, whatever set-ups there are; "" when it can.
std::string SetupNameFault(std::string_view name);

// Names and file names compare so, that "Donkey Kong" and "donkey kong" are one
// set-up (as they are on a FAT memory stick): letters A to Z without regard to case.
bool SameSetupName(std::string_view a, std::string_view b);
// For display: without regard to case, then byte by byte.
bool SetupNameBefore(std::string_view a, std::string_view b);
