// The program's icon on its windows' title bars and in task bars.
#pragma once

#include <QIcon>

// The icon the desktop menu shows, in every size that is installed for it (16 to
// 256 pixels), from the resource compiled into the program. Needs a QGuiApplication.
QIcon ProgramIcon();
