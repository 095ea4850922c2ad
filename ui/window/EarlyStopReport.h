// Telling the user that an emulator stopped soon after its start.
#pragma once

class QWidget;
struct EarlyStop;

// Shows the message over the window, without a modal loop, so several may stand
// side by side and the window stays usable. A user who has moved on to another
// program (the game's own window, say) is not interrupted: the message shows
// without taking the focus. Its "Open Log" reads the log beside the window's
// thread and shows it in the read-me viewer, which needs no other program.
void ReportEarlyStop(QWidget *window, const EarlyStop &stop);
