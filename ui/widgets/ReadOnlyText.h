// Text that can be read, selected and copied but not changed, as in any viewer.
#pragma once

class QPlainTextEdit;

// Read-only, with a caret that shows where the focus is and moves with the keys:
// the arrows, Page Up and Down, Ctrl+Home and Ctrl+End; Shift selects, and
// Ctrl+C copies the selection.
void MakeReadOnlyText(QPlainTextEdit *memo);
