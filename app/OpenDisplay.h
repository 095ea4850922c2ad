// The window's application object, or one line and status 1 where no display can
// be opened.
#pragma once

#include <QApplication>

#include <memory>

// Makes the application object, which connects to the window system. Where Qt
// cannot, it would abort the process with a screenful of hints; instead this
// prints one line naming programName and why, and ends the process with status 1.
// Qt's messages from the connection are held meanwhile and passed on once it
// stands. argc must outlive the object, as for QApplication itself.
std::unique_ptr<QApplication> OpenDisplay(int &argc, char *argv[], const char *programName);
