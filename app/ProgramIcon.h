// The program's icon on its windows' title bars and in task bars.
#pragma once

#include <QIcon>

// The icon the desktop menu shows, in every size that is installed for it (16 to
// 256 pixels), read from the resource compiled into the program whenever a size
// is asked for. Needs a QGuiApplication.
QIcon ProgramIcon();

// Makes ProgramIcon the icon of every window, as soon as the first window has
// shown: its sizes together are a third of a megabyte for the X server, which
// the window's first picture need not wait for.
void SetProgramIconOnceShown();
