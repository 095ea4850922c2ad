// The program's icon on its windows' title bars and in task bars.
#include "ProgramIcon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

// Outside any namespace, as Q_INIT_RESOURCE names a function of the global one.
static void RegisterProgramIcon()
{
    // The resource lives in a static library; naming its registration here is
    // what keeps the linker from dropping it from the program.
    Q_INIT_RESOURCE(ProgramIcon);
}

QIcon ProgramIcon()
{
    RegisterProgramIcon();
    QIcon icon;
    // Every size as drawn: X11 hands them all to the window manager, which picks
    // one for the title bar and another for the task switcher.
    for (const char *size : {"16", "24", "32", "48", "64", "128", "256"}) {
        // PNG is built into Qt; a reader told the format does not load every image
        // plugin there is to ask them which one it is.
        QImageReader reader(QStringLiteral(":/program-icon/%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
