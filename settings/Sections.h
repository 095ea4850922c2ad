// The sections of a settings file, and the keys of the window's own that others read.
#pragma once

#include <string_view>

constexpr std::string_view VexlorSection = "Vexlor";
// The window's own section; its working folder is where launches start from.
constexpr std::string_view WindowSection = "VexlorKit";
constexpr std::string_view WorkingFolderKey = "cwd";
