// The icon that a set-up's desktop entry names.
#pragma once

#include <string>

// The Icon value of the entries that program writes into applications, the
// "applications" folder of a data folder (~/.local/share). The icon must be one
// the desktop finds:
// - the program's icon name, where the hicolor icon theme of a folder the desktop
//   searches holds it: the data folder and XDG_DATA_DIRS (/usr/local/share and
//   /usr/share where unset), which is where an installed copy put it;
// - else the file of an installed copy's own icon, installed where the desktop
//   does not look (under /opt);
// - else, for a copy that is not installed (a build, a copy in a folder of its
//   own), the program's icon is first put into the data folder's hicolor theme,
//   in each size the installed copy has, and named. Where that cannot be written,
//   the name is still given: the entry starts the set-up all the same, under the
//   desktop's icon for a program.
std::string MenuEntryIcon(const std::string &applications, const std::string &program);
