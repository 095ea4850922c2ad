// Text that can be read, selected and copied but not changed.
#include "ui/widgets/ReadOnlyText.h"

#include <QPlainTextEdit>

void MakeReadOnlyText(QPlainTextEdit *memo)
{
    memo->setReadOnly(true);
    // Read-only alone takes the mouse only: no caret, and the keys scroll.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}
