// The parts that rows of several kinds share: named widgets, captions left of a
// field, framed rows, and memos with their caption above them.
#pragma once

#include "ui/form/ControlRow.h"

#include <QMargins>
#include <QPlainTextEdit>
#include <QSize>
#include <QString>

#include <functional>

class QHBoxLayout;
class TVexlor;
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

// What holds a row: a framed panel of that name, or a bare widget where the row
// has no panel.
QWidget *RowHolder(const char *panelName);
// The layout of a row of caption and field, padded inside a frame, with the
// caption in it: at least captionWidth wide, so that the fields of a column line
// up, and the field's buddy, which names the field for screen readers. The caller
// adds the field.
QHBoxLayout *FieldRowLayout(QWidget *row, bool framed, const QString &caption, int captionWidth, QWidget *field);
// The room of a row of caption and field, framed where it has a panel.
QSize FieldRowNeed(bool framed, int captionWidth, int fieldWidth, const FormMetrics &metrics);

// A memo of the form in the memos' font: Tab leaves it, it has room for a few
// lines, and one that only shows text has both scroll bars.
QPlainTextEdit *SetUpMemo(QPlainTextEdit *memo, bool readOnly, QPlainTextEdit::LineWrapMode wrap,
                          const FormMetrics &metrics);
// A memo's least height: room for a few lines of its text, whose line spacing is
// taken as half as much again as its font's height.
int MemoLeastHeight(const FormMetrics &metrics);
// A memo with its caption above it.
QSize CaptionedMemoNeed(const QString &caption, const FormMetrics &metrics);
QWidget *CaptionedMemo(const QString &caption, QPlainTextEdit *memo);

// The rows of a memo with its caption above it, which takes whatever room the
// page has to give.
template <typename Row>
class CaptionedMemoRowOf : public RowOf<Row> {
public:
    using RowOf<Row>::RowOf;

    bool GrowsWide() const override { return true; }
    bool GrowsTall() const override { return true; }
    QSize Need(int, const FormMetrics &metrics) const override
    {
        return CaptionedMemoNeed(QString::fromLatin1(this->row_.caption), metrics);
    }
};

// Writes the setting the moment the user clicks or picks: only the user's act
// raises signal, so a refresh from the record commits nothing.
template <typename Widget, typename Signal, typename Hooks>
void CommitOnUserChange(Widget *widget, Signal signal, const Hooks &hooks, std::function<void(TVexlor &)> commit)
{
    QObject::connect(widget, signal, widget, [change = hooks.change, commit = std::move(commit)] { change(commit); });
}

} // namespace Form
