// The program's own icons, the same on every desktop.
#pragma once

#include <QIcon>

// The 16-pixel icon `name` from the resource compiled into this library, drawn
// for each pixel ratio it meets: ":/icons/<name>.png" at 16 by 16 pixels,
// ":/icons/<name>@1.25x.png" at 20 by 20 and ":/icons/<name>@2x.png" at 32 by 32.
// Names: "browse", "launch", "close", "reset", "about", "fullwindow", "ok",
// "warning". Each drawing is read when a size first needs it. Needs a
// QGuiApplication.
QIcon BundledIcon(const char *name);
