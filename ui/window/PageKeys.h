// The keys that turn the pages wherever the focus is in the window, the button
// strip included: Ctrl+Tab and Ctrl+PageDown show the next page, Ctrl+Shift+Tab
// and Ctrl+PageUp the one before, round from the last to the first.
#pragma once

class QTabWidget;
class QWidget;

void AddPageKeys(QWidget *window, QTabWidget *pages);
