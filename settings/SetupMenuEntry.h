// The desktop entry that starts a set-up from the desktop's application menu:
// "<program> --launch --settings <the set-up's file>", under the set-up's name.
#pragma once

#include <string>
#include <string_view>

// The entry's file name: the program's id, ".setup-", the set-up's name in the
// characters a desktop file id may hold ('_' and two hexadecimal digits stand for
// every other byte), ".desktop". A name too long for that is cut, and a checksum of
// the whole name keeps it apart from the others.
std::string MenuEntryFileName(std::string_view name);

// Why no desktop entry can start settingsFile under name; "" when one can. Entries
// are UTF-8 text, and their command lines cannot hold control characters.
std::string MenuEntryFault(const std::string &program, const std::string &name, const std::string &settingsFile);

// The text of the entry, which shows icon (MenuEntryIcon); MenuEntryFault must have
// found nothing. Its command starts program directly, or through env where the
// program's path holds a '%': launchers built on GLib look for the program before
// they undo the "%%" that stands for it, and would find none.
std::string MenuEntryText(const std::string &program, const std::string &name, const std::string &settingsFile,
                          const std::string &icon);

// Whether applications holds the entry of name, and it starts settingsFile: an
// entry that another copy of the program wrote for its own set-up is not ours.
bool HasMenuEntry(const std::string &applications, const std::string &name, const std::string &settingsFile);

// Writes the entry into applications, making the folder as needed, with an icon
// that the desktop finds (MenuEntryIcon). "", or what went wrong.
std::string WriteMenuEntry(const std::string &applications, const std::string &program, const std::string &name,
                           const std::string &settingsFile);

// Removes the entry when it is ours (HasMenuEntry). "", or what went wrong.
std::string RemoveMenuEntry(const std::string &applications, const std::string &name, const std::string &settingsFile);
