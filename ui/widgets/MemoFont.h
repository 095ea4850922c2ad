// The look shared by the memos that show text: a fixed-pitch font, in the
// desktop theme's colours for text in a field.
#pragma once

class QFont;
class QPlainTextEdit;

// Family "Courier" with the typewriter hint, so a system without Courier picks its
// own fixed-pitch face; 13 pixels high whatever the screen's resolution, or as
// high as the window's own text where that is larger, so that no text of the
// window is smaller than the desktop's.
QFont MemoFont(const QFont &windowFont);
// Its height in pixels, known without finding the face, which costs more.
int MemoPixelSize(const QFont &windowFont);

// The memo font for the window's font.
void UseMemoFont(QPlainTextEdit *memo, const QFont &windowFont);
