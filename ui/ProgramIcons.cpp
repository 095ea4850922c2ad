// The program's own icons.
#include "ProgramIcons.h"

QIcon ProgramIcon(const char *name)
{
    return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)));
}
