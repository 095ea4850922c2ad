// What the window tests of set-ups share: the set-ups' menu used as a user uses
// it, its dialogs answered, and the work on set-ups away from the window's
// thread let end.
#pragma once

#include "ui/window/VexlorKitMain.h"

#include <QString>
#include <QStringList>

#include <string>

class QAction;
class QMenu;

// Lets the work on set-ups and settings files away from the window's thread end,
// and the window take each answer (which may start more); false when it has not
// ended in 20 s.
bool SettleSetupWork();

// The window's set-ups' menu opened below its button, once the set-ups' folder has
// been read.
QMenu *OpenSetupMenu(TVexlorKitMainForm &form);
// What the open menu offers: each item's text as shown ('&' as itself, no access
// keys), a "*" before a checked one, "-" for a separator; disabled items in brackets.
QStringList MenuItems(const QMenu &menu);
// The item of the menu that holds the set-up name, or whose object name is name.
QAction *SetupItem(const QMenu &menu, const std::string &name);
QAction *CommandItem(const QMenu &menu, const char *objectName);
// Clicks the item of the open menu, and lets what it starts end.
void Click(QMenu &menu, QAction *item);

// Chooses the set-up name in the window's menu, as a click does, and lets the
// switch end.
void ChooseSetup(TVexlorKitMainForm &form, const std::string &name);
// "New Set-up…" or "Rename Set-up…" with name typed into the dialog and OK
// pressed once the name is known to be free.
void NameSetup(TVexlorKitMainForm &form, const char *command, const QString &name);

// The window's set-up button, and the text it shows.
QString SetupShown(const TVexlorKitMainForm &form);
