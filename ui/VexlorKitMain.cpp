// The main window's handlers: commits from the controls into the settings record,
// refreshes back, page changes, Reset All and the launch.
#include "VexlorKitMain.h"

#include "BrowseDialog.h"
#include "ByteLineEdit.h"
#include "ByteMemo.h"
#include "ByteText.h"
#include "ComboBoxAccessible.h"
#include "EditNumber.h"
#include "ErrorBox.h"
#include "FormMetrics.h"
#include "LaunchFailure.h"
#include "RadioGroup.h"
#include "VexlorKitAboutBox.h"
#include "VexlorKitMainBindings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace {

void ShowNumber(QLineEdit *edit, int32_t value)
{
    const QString text = QString::number(value);
    if (edit->text() != text)
        edit->setText(text);
}

// The row of the given kind whose control is the sender, or nullptr: the named
// handlers tell their senders apart by identity.
template <typename Row, typename Widget>
const Row *RowOf(const Form &ui, FormMember<Widget> Row::*control, const QObject *sender)
{
    if (!sender)
        return nullptr;
    for (const Binding &binding : Bindings)
        if (const Row *row = std::get_if<Row>(&binding.control))
            if (static_cast<const QObject *>(ui.*((row->*control).pointer)) == sender)
                return row;
    return nullptr;
}

} // namespace

TVexlorKitMainForm::TVexlorKitMainForm(std::string iniPath, std::string ownReadMePath, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      iniPath_(std::move(iniPath)), ownReadMePath_(std::move(ownReadMePath))
{
    setWindowTitle(QStringLiteral("VexlorKit"));
    NameDropDownListsByTheirCaptions();
    BuildShell();
    SettleSize();
    // Enter presses "Launch Vexlor" unless a button has the focus and takes Enter
    // for itself: the outline says which.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        auto *button = qobject_cast<QPushButton *>(now);
        ui.LaunchButton->setDefault(!button || button == ui.LaunchButton || !isAncestorOf(button));
    });
}

// The window's children go after its members, and a child that loses the focus
// as it goes must not reach the buttons that have gone before it.
TVexlorKitMainForm::~TVexlorKitMainForm()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Every event reaches its handler through here: an error is shown in the error
// box, and before start-up has made the record, or after shutdown has ended it,
// there is nothing to handle.
void TVexlorKitMainForm::Handle(const std::function<void()> &handler)
{
    if (Settings)
        RunGuarded(handler);
}

bool TVexlorKitMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (placeOnShow_)
            QTimer::singleShot(0, this, std::exchange(placeOnShow_, {}));
    }
    // A context menu takes the focus only for a moment: the edit is not left.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        Handle([&] {
            StringEditExit(watched);
            EditExit(watched);
            MemoExit(watched);
        });
    }
    return QWidget::eventFilter(watched, event);
}

// Files may have come or gone while the user was in another window.
void TVexlorKitMainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CheckPaths();
    QWidget::changeEvent(event);
}

// Enter presses "Launch Vexlor" from any control that leaves Enter alone, the
// keypad's Enter as well; the memos keep it, and a focused push button has
// already taken it for itself.
void TVexlorKitMainForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPlainTextEdit *>(focusWidget())
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ui.LaunchButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TVexlorKitMainForm::AboutButtonClick(QObject *)
{
    TAboutBox box(this);
    box.exec();
}

void TVexlorKitMainForm::StringEditExit(QObject *Sender)
{
    if (const PathControl *row = RowOf(ui, &PathControl::edit, Sender)) {
        Commit(*row);
        CheckPaths();
    }
}

void TVexlorKitMainForm::EditExit(QObject *Sender)
{
    if (const NumberControl *row = RowOf(ui, &NumberControl::edit, Sender))
        Commit(*row);
}

void TVexlorKitMainForm::MemoExit(QObject *Sender)
{
    if (const MemoControl *row = RowOf(ui, &MemoControl::memo, Sender))
        Commit(*row);
}

void TVexlorKitMainForm::CheckBoxClick(QObject *Sender)
{
    if (const CheckControl *row = RowOf(ui, &CheckControl::box, Sender))
        Commit(*row);
}

void TVexlorKitMainForm::RadioGroupClick(QObject *Sender)
{
    if (const RadioGroupControl *row = RowOf(ui, &RadioGroupControl::group, Sender))
        Commit(*row);
}

void TVexlorKitMainForm::RadioButtonClick(QObject *Sender)
{
    if (const RadioButtonControl *row = RowOf(ui, &RadioButtonControl::button, Sender))
        Commit(*row);
}

void TVexlorKitMainForm::ComboBoxChange(QObject *Sender)
{
    if (const ComboControl *row = RowOf(ui, &ComboControl::box, Sender))
        Commit(*row);
}

// The whole text, as it stands: a value the user did not change keeps its bytes.
void TVexlorKitMainForm::Commit(const PathControl &row)
{
    if (const ByteLineEdit *edit = ui.*row.edit.pointer)
        ((*Settings).*row.set)(edit->Bytes());
}

// The number read from the text, stored clamped and shown as stored.
void TVexlorKitMainForm::Commit(const NumberControl &row)
{
    if (QLineEdit *edit = ui.*row.edit.pointer) {
        ((*Settings).*row.set)(ReadEditNumber(edit->text()));
        ShowNumber(edit, (*Settings).*row.value);
    }
}

void TVexlorKitMainForm::Commit(const MemoControl &row)
{
    if (const ByteMemo *memo = ui.*row.memo.pointer)
        ((*Settings).*row.set)(memo->Bytes());
}

void TVexlorKitMainForm::Commit(const CheckControl &row)
{
    if (const QCheckBox *box = ui.*row.box.pointer)
        ((*Settings).*row.set)(box->isChecked() ? 1 : 0);
}

void TVexlorKitMainForm::Commit(const RadioGroupControl &row)
{
    if (const RadioGroup *group = ui.*row.group.pointer)
        ((*Settings).*row.set)(group->ItemIndex());
}

void TVexlorKitMainForm::Commit(const RadioButtonControl &row)
{
    if (const QRadioButton *button = ui.*row.button.pointer)
        ((*Settings).*row.set)(button->isChecked() ? row.valueWhenChecked : 1 - row.valueWhenChecked);
}

void TVexlorKitMainForm::Commit(const ComboControl &row)
{
    if (const QComboBox *box = ui.*row.box.pointer)
        ((*Settings).*row.set)(row.toSetting(box->currentIndex()));
}

// Number fields first, then path rows, then the user options: the order of the
// page's own commit. A page not built yet holds nothing to commit.
void TVexlorKitMainForm::CommitPage(QWidget *page)
{
    for (const PageRow &row : Pages) {
        if (ui.*row.sheet.pointer != page || !page)
            continue;
        const auto onPage = [&row](const Binding &binding) { return PageOfBox(binding.place.box) == row.page; };
        for (const Binding &binding : Bindings)
            if (const auto *number = std::get_if<NumberControl>(&binding.control); number && onPage(binding))
                Commit(*number);
        for (const Binding &binding : Bindings)
            if (const auto *path = std::get_if<PathControl>(&binding.control); path && onPage(binding))
                Commit(*path);
        for (const Binding &binding : Bindings)
            if (const auto *memo = std::get_if<MemoControl>(&binding.control); memo && onPage(binding))
                Commit(*memo);
    }
}

void TVexlorKitMainForm::CommitAllPages()
{
    for (const PageRow &row : Pages)
        CommitPage(ui.*row.sheet.pointer);
}

void TVexlorKitMainForm::LaunchButtonClick(QObject *)
{
    CommitAllPages();
    // A start that fails says why: with a wrong path the click would otherwise do
    // nothing that the user can see.
    const std::string failure = LaunchFailureText(Settings->Launch(), Settings->VexlorPath);
    if (!failure.empty())
        ShowErrorBox(FromBytes(failure));
}

// Every built page shows the record; a page built later shows it when it is built.
void TVexlorKitMainForm::UpdateControls()
{
    for (const PageRow &row : Pages)
        if (IsBuilt(row.page))
            RefreshPage(row.page);
    UpdateOptionsMemo();
    CheckPaths();
}

void TVexlorKitMainForm::RefreshPage(Page page)
{
    if (!Settings)
        return;
    const TVexlor &record = *Settings;
    VisitPage(page, [&](const auto &row) {
        using Row = std::decay_t<decltype(row)>;
        if constexpr (std::is_same_v<Row, PathControl>)
            (ui.*row.edit.pointer)->SetBytes(record.*row.value);
        else if constexpr (std::is_same_v<Row, NumberControl>)
            ShowNumber(ui.*row.edit.pointer, record.*row.value);
        else if constexpr (std::is_same_v<Row, CheckControl>)
            (ui.*row.box.pointer)->setChecked(record.*row.value != 0);
        else if constexpr (std::is_same_v<Row, RadioGroupControl>)
            (ui.*row.group.pointer)->SetItemIndex(record.*row.value);
        else if constexpr (std::is_same_v<Row, ComboControl>)
            (ui.*row.box.pointer)->setCurrentIndex(row.toIndex(record.*row.value));
        else if constexpr (std::is_same_v<Row, RadioButtonControl>)
            (ui.*row.button.pointer)->setChecked(record.*row.value == row.valueWhenChecked);
        else
            (ui.*row.memo.pointer)->SetBytes(record.*row.value);
    });
}

void TVexlorKitMainForm::UpdateOptionsMemo()
{
    if (!ui.OptionsMemo || !Settings)
        return;
    std::string list;
    Settings->BuildOptionList(list);
    ui.OptionsMemo->setPlainText(
        FromBytes(list).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
}

void TVexlorKitMainForm::MainPageControlChange(QObject *Sender)
{
    auto *pages = static_cast<QTabWidget *>(Sender);
    EnsurePageBuilt(pages->currentIndex());
    if (!PreviousPage)
        PreviousPage = ui.PathsSheet;
    CommitPage(PreviousPage);
    CheckPaths();
    PreviousPage = pages->currentWidget();
    if (PreviousPage == ui.OptionsSheet)
        UpdateOptionsMemo();
    else if (PreviousPage == ui.ReadMeSheet)
        LoadVexlorReadMe();
}

void TVexlorKitMainForm::DefaultButtonClick(QObject *)
{
    Settings->SetDefaults();
    UpdateControls();
}
