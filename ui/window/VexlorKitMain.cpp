// The main window: its shell, its size, its handlers and its keys.
#include "ui/window/VexlorKitMain.h"

#include "ui/window/BackgroundLaunch.h"
#include "ui/dialogs/BrowseDialog.h"
#include "ui/window/ButtonStrip.h"
#include "ui/text/ByteText.h"
#include "ui/widgets/ComboBoxAccessible.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/form/FormMetrics.h"
#include "launch/LaunchFailure.h"
#include "ui/window/PageKeys.h"
#include "ui/window/ReadMeLoader.h"
#include "ui/text/ReadMeText.h"
#include "ui/form/SettingsForm.h"
#include "ui/dialogs/VexlorKitAboutBox.h"
#include "ui/dialogs/VexlorKitReadMe.h"
#include "ui/window/WindowPlace.h"
#include "ui/window/WorkingFolder.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace {

// The window's size at the font its pages were designed for; it grows in
// proportion where the desktop's font needs more room.
constexpr QSize DesignedSize(592, 459);
constexpr int ButtonStripHeight = 35;

// The most the window may take on its screen, frame included.
QSize Room(const QWidget &window)
{
    return window.screen()->availableGeometry().size() - FrameAllowance;
}

} // namespace

TVexlorKitMainForm::TVexlorKitMainForm(std::string iniPath, std::string ownReadMePath, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      form_(new Form::SettingsForm(this)), buttons_(new ButtonStrip(this)), IniPath(std::move(iniPath)),
      OwnReadMePath(std::move(ownReadMePath))
{
    setWindowTitle(QStringLiteral("VexlorKit"));
    NameDropDownListsByTheirCaptions();

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 4, 0, 0);
    window->setSpacing(0);
    window->addWidget(form_->PageControl(), 1);
    window->addWidget(buttons_);
    AddPageKeys(this, form_->PageControl());
    SettleSize();
    MakeSetupChooser();

    connect(form_->PageControl(), &QTabWidget::currentChanged, this, [this](int index) {
        form_->EnsureBuilt(index);
        Handle([this] { MainPageControlChange(); });
    });
    connect(form_, &Form::SettingsForm::browseAsked, this,
            [this](const Form::BrowseRequest &request) { Handle([&] { Browse(request); }); });
    connect(form_, &Form::SettingsForm::fullWindowAsked, this,
            [this](Form::ReadMe which, const QString &text) { Handle([&] { ReadMeButtonClick(which, text); }); });
    connect(form_, &Form::SettingsForm::pageNeedsMore, this, &TVexlorKitMainForm::GrowToFit);
    connect(buttons_->LaunchButton, &QPushButton::clicked, this, [this] { Handle([this] { LaunchButtonClick(); }); });
    connect(buttons_->CloseButton, &QPushButton::clicked, this, &QWidget::close);
    connect(buttons_->DefaultButton, &QPushButton::clicked, this,
            [this] { Handle([this] { DefaultButtonClick(); }); });
    connect(buttons_->AboutButton, &QPushButton::clicked, this, [this] { Handle([this] { AboutButtonClick(); }); });
    // Enter presses "Launch Vexlor" unless a button has the focus and takes Enter
    // for itself: the outline says which.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        auto *button = qobject_cast<QPushButton *>(now);
        buttons_->LaunchButton->setDefault(!button || button == buttons_->LaunchButton || !isAncestorOf(button));
    });
    WireBackgroundWork();
}

// The window's children go after its members, and a child that loses the focus
// as it goes must reach neither the record nor the buttons that have gone before it.
TVexlorKitMainForm::~TVexlorKitMainForm()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    form_->SetRecord(nullptr);
}

void TVexlorKitMainForm::SetPathChecker(Form::PathChecker checker)
{
    form_->SetPathChecker(std::move(checker));
}

// Every event reaches its handler through here: an error is shown in the error
// box, and before start-up has made the record, or after shutdown has ended it,
// there is nothing to handle.
void TVexlorKitMainForm::Handle(const std::function<void()> &handler)
{
    if (Settings)
        RunGuarded(handler);
}

// The size is settled before any page is built, from what the pages will need at
// the window's font, which is the desktop's: the window is its designed size, or
// larger in proportion where the font needs more room. Where that would not fit
// on the screen, the window takes the room there is and the pages that need more
// scroll.
void TVexlorKitMainForm::SettleSize()
{
    const Form::FormMetrics &metrics = form_->Measure(font());
    buttons_->setFixedHeight(std::max(ButtonStripHeight, metrics.RowHeight() + 8));
    layout()->invalidate();
    const QSize wanted = layout()->totalSizeHint();
    const double scale = std::max(
        {1.0, double(wanted.width()) / DesignedSize.width(), double(wanted.height()) / DesignedSize.height()});
    const QSize size(int(std::ceil(DesignedSize.width() * scale)), int(std::ceil(DesignedSize.height() * scale)));
    setFixedSize(size.boundedTo(Room(*this)));
}

void TVexlorKitMainForm::GrowToFit()
{
    layout()->invalidate();
    const QSize grown = size().expandedTo(layout()->totalSizeHint()).boundedTo(Room(*this));
    if (grown != size()) {
        qDebug("The window grows from %dx%d to %dx%d.", width(), height(), grown.width(), grown.height());
        setFixedSize(grown);
    }
}

void TVexlorKitMainForm::showEvent(QShowEvent *event)
{
    form_->EnsureBuilt(form_->PageControl()->currentIndex());
    QWidget::showEvent(event);
    // Typing goes somewhere from the start: the focus is on the first control of
    // the page, as one Tab from the tabs would take it.
    if (!focusWidget()) {
        form_->PageControl()->tabBar()->setFocus();
        focusNextPrevChild(true);
    }
    // The window system places the window before it first shows it on the screen.
    if (placeOnShow_)
        windowHandle()->installEventFilter(this);
}

bool TVexlorKitMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (placeOnShow_)
            QTimer::singleShot(0, this, std::exchange(placeOnShow_, {}));
    }
    return QWidget::eventFilter(watched, event);
}

// Files may have come or gone while the user was in another window.
void TVexlorKitMainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        form_->CheckPaths();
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
        buttons_->LaunchButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TVexlorKitMainForm::AboutButtonClick()
{
    TAboutBox box(this);
    box.exec();
}

void TVexlorKitMainForm::MainPageControlChange()
{
    form_->PageChange();
    if (form_->ShownPage() == Form::Page::ReadMe)
        LoadVexlorReadMe();
}

void TVexlorKitMainForm::DefaultButtonClick()
{
    Settings->SetDefaults();
    form_->UpdateControls();
}

void TVexlorKitMainForm::LaunchButtonClick()
{
    form_->CommitAllPages();
    ShowLaunching(true);
    launch_->Start(*Settings);
}

void TVexlorKitMainForm::Browse(const Form::BrowseRequest &request)
{
    // Made at the first Browse rather than with the window: it is slow to build
    // (it reads and watches folders), and most runs never browse.
    if (!OpenDialogue) {
        OpenDialogue = new BrowseDialog(this);
        OpenDialogue->setObjectName(QStringLiteral("OpenDialogue"));
    }
    OpenDialogue->setNameFilters(request.filters);
    OpenDialogue->selectNameFilter(request.filters.first());
    OpenDialogue->SetFirstTypeListsPrograms(request.programs);
    OpenDialogue->SetDefaultExtension(request.defaultExtension);
    // It opens where the last pick left the program, as the saved working folder
    // does, with no list of earlier places and no name in its file-name field.
    OpenDialogue->setDirectory(QFile::decodeName(QByteArray::fromStdString(workingFolder_->Entered())));
    OpenDialogue->setHistory({});
    OpenDialogue->ClearFileName();
    if (OpenDialogue->exec() == QDialog::Accepted)
        request.pick(OpenDialogue->ChosenFile());
}

void TVexlorKitMainForm::ReadMeButtonClick(Form::ReadMe which, const QString &text)
{
    TReadMeForm viewer(this);
    viewer.setWindowTitle(which == Form::ReadMe::Own ? QStringLiteral("VexlorKit Read Me")
                                                     : QStringLiteral("Vexlor Read Me"));
    viewer.ReadMeMemo->setPlainText(text);
    viewer.exec();
}

void TVexlorKitMainForm::LoadVexlorReadMe()
{
    readMeLoader_->Load(Form::ReadMe::Emulator, workingFolder_->Resolve(Settings->ReadMePath),
                        QStringLiteral("Cannot find Vexlor.txt"));
}
