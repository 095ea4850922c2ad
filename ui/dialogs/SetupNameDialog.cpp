// The dialog that asks for a set-up's name.
#include "ui/dialogs/SetupNameDialog.h"

#include "ui/icons/BundledIcon.h"
#include "settings/SetupNames.h"

#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Room for a name such as "Adam — SmartBASIC with the printer", and for a
// message of two lines under it.
constexpr int NameColumns = 36;

} // namespace

SetupNameDialog::SetupNameDialog(QWidget *parent, const QString &title, const std::string &name, FaultCheck check,
                                 StartName start)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      NameEdit(new QLineEdit(this)), FaultIcon(new QLabel(this)), FaultText(new QLabel(this)),
      Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      check_(std::move(check)), initial_(start == StartName::Renamed ? name : std::string())
{
    setObjectName(QStringLiteral("SetupNameDialog"));
    setWindowTitle(title);
    NameEdit->setObjectName(QStringLiteral("SetupNameEdit"));
    NameEdit->setText(start_.Show(name));
    NameEdit->selectAll();
    NameEdit->setMinimumWidth(NameEdit->fontMetrics().averageCharWidth() * NameColumns);
    auto *caption = new QLabel(QStringLiteral("&Name:"), this);
    caption->setBuddy(NameEdit);

    FaultIcon->setObjectName(QStringLiteral("SetupNameFaultIcon"));
    FaultIcon->setPixmap(BundledIcon("warning").pixmap(16, 16));
    FaultIcon->setAlignment(Qt::AlignTop);
    FaultText->setObjectName(QStringLiteral("SetupNameFault"));
    // Names and paths may hold anything, markup included: shown as they are.
    FaultText->setTextFormat(Qt::PlainText);
    FaultText->setWordWrap(true);
    FaultText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines are kept for the message, so the dialog does not jump as it comes and goes.
    FaultText->setMinimumHeight(FaultText->fontMetrics().lineSpacing() * 2);
    Buttons->setObjectName(QStringLiteral("SetupNameButtons"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(NameEdit, 0, 1, 1, 2);
    grid->addWidget(FaultIcon, 1, 1);
    grid->addWidget(FaultText, 1, 2);
    grid->addWidget(Buttons, 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(NameEdit, &QLineEdit::textChanged, this, [this] { Check(); });
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    ShowFault("");
    // A suggestion is taken as it stands, once the folder has room for it.
    if (start == StartName::Suggested && !name.empty())
        Check();
}

std::string SetupNameDialog::Name() const
{
    return start_.BytesOf(NameEdit->text());
}

void SetupNameDialog::Check()
{
    const std::string name = Name();
    checking_.reset();
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    // What no name may be shows at once; whether the set-ups' folder has room for
    // this one takes a look at the folder.
    const std::string fault = SetupNameFault(name);
    ShowFault(fault);
    if (!fault.empty() || name == initial_)
        return;
    checking_ = name;
    auto *answer = new QFutureWatcher<std::string>(this);
    connect(answer, &QFutureWatcherBase::finished, this, [this, answer, name] {
        answer->deleteLater();
        // An answer for a name no longer typed is of no use.
        if (checking_ != name)
            return;
        ShowFault(answer->result());
        Buttons->button(QDialogButtonBox::Ok)->setEnabled(answer->result().empty());
    });
    answer->setFuture(check_(name));
}

void SetupNameDialog::ShowFault(const std::string &fault)
{
    FaultText->setText(FromBytes(fault));
    FaultIcon->setVisible(!fault.empty());
}
