// The read-me viewer: one read-me in a large, resizable window.
#include "ui/dialogs/VexlorKitReadMe.h"

#include "ui/icons/BundledIcon.h"
#include "ui/widgets/MemoFont.h"
#include "ui/widgets/ReadOnlyText.h"
#include "ui/dialogs/OuterPlacement.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TReadMeForm::TReadMeForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ReadMeForm"));

    ReadMeMemo = new QPlainTextEdit(this);
    ReadMeMemo->setObjectName(QStringLiteral("ReadMeMemo"));
    MakeReadOnlyText(ReadMeMemo);
    ReadMeMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ReadMeMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ReadMeMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UseMemoFont(ReadMeMemo, font());

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(33);

    BitBtn1 = new QPushButton(BundledIcon("close"), QStringLiteral("&Close"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(8, 4, 75, 25);
    // Enter in the memo must not close the viewer.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ReadMeMemo);
    layout->addWidget(Panel1);

    // Small enough for any screen, large enough that the Close button stays whole.
    setMinimumSize(160, 120);
    // The outer rectangle, frame included, is 643 by 435 at 109, 90, whatever
    // borders the window manager gives a resizable window.
    new OuterPlacement(this, [](const QMargins &) { return QRect(109, 90, 643, 435); });
}
