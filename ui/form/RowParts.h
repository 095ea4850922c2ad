// The parts that rows of several kinds share: named widgets, captions left of a
// field, framed rows, and memos with their caption above them.
#pragma once

#include <QMargins>
#include <QPlainTextEdit>
#include <QSize>
#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace Form {

class FormMetrics;

// The widget, named as the table names it: tests and screen readers find it so.
template <typename Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The caption left of a field, at least width wide so that the fields of a column
// line up; the field is its buddy, which names the field for screen readers.
QLabel *LeftCaptionLabel(const QString &caption, int width, QWidget *buddy);

// What holds a row: a framed panel of that name, or a bare widget where the row
// has no panel.
QWidget *RowHolder(const char *panelName);
// The row's layout, padded inside a frame.
QHBoxLayout *RowLayout(QWidget *row, bool framed);
// The room of a row of caption and field, framed where it has a panel.
QSize FieldRowNeed(bool framed, int captionWidth, int fieldWidth, const FormMetrics &metrics);

// A memo of the form: Tab leaves it; one that only shows text has both scroll bars.
QPlainTextEdit *SetUpMemo(QPlainTextEdit *memo, bool readOnly, QPlainTextEdit::LineWrapMode wrap);
// A memo's least height: room for a few lines of its text, whose line spacing is
// taken as half as much again as its font's height.
int MemoLeastHeight(const FormMetrics &metrics);
// A memo with its caption above it.
QSize CaptionedMemoNeed(const QString &caption, const FormMetrics &metrics);
QWidget *CaptionedMemo(const QString &caption, QPlainTextEdit *memo);

} // namespace Form
