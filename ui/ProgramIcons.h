// The program's own icons, from its resources: the same on every desktop, and no
// search through the desktop's icon theme.
#pragma once

#include <QIcon>

QIcon ProgramIcon(const char *name);
