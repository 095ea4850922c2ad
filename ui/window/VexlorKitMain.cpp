// The main window: its shell, its size, its start-up and shutdown, its handlers
// and its keys.
#include "ui/window/VexlorKitMain.h"

#include "settings/GameImages.h"
#include "settings/PathParts.h"
#include "settings/SetupNames.h"
#include "settings/Setups.h"
#include "games/GameLibrary.h"
#include "ui/dialogs/BrowseDialog.h"
#include "ui/games/GamesPage.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/dialogs/VexlorKitAboutBox.h"
#include "ui/dialogs/VexlorKitReadMe.h"
#include "ui/form/FormMetrics.h"
#include "ui/form/SettingsForm.h"
#include "ui/text/ByteText.h"
#include "ui/widgets/ComboBoxAccessible.h"
#include "ui/window/ButtonStrip.h"
#include "ui/window/ImageDrop.h"
#include "ui/window/LaunchControl.h"
#include "ui/window/PageKeys.h"
#include "ui/window/ReadMeLoader.h"
#include "ui/window/SetupChooser.h"
#include "ui/window/WindowGames.h"
#include "ui/window/WindowPlace.h"
#include "ui/window/WindowSettings.h"
#include "ui/window/WorkingFolder.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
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
// How long start-up waits for the settings file before the window shows with
// its pages saying that they are being read: a healthy disk answers at once.
constexpr std::chrono::milliseconds StartUpPatience{300};

// The most the window may take on its screen, frame included.
QSize Room(const QWidget &window)
{
    return window.screen()->availableGeometry().size() - FrameAllowance;
}

} // namespace

TVexlorKitMainForm::TVexlorKitMainForm(SettingsFile iniFile, std::string ownReadMePath, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      form_(new Form::SettingsForm(this)), buttons_(new ButtonStrip(this)), notice_(new QLabel(this)),
      IniFile(std::move(iniFile)), OwnReadMePath(std::move(ownReadMePath))
{
    setWindowTitle(QStringLiteral("VexlorKit"));
    NameDropDownListsByTheirCaptions();

    notice_->setObjectName(QStringLiteral("SettingsNotice"));
    notice_->setWordWrap(true);
    notice_->setTextFormat(Qt::PlainText);
    notice_->setContentsMargins(8, 2, 8, 2);
    notice_->hide();
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 4, 0, 0);
    window->setSpacing(0);
    window->addWidget(notice_);
    window->addWidget(form_->PageControl(), 1);
    window->addWidget(buttons_);
    AddPageKeys(this, form_->PageControl());
    SettleSize();

    // Made first, so that it goes first: a launch under way at the close gets a
    // moment to start, and counts from a working folder still being entered.
    launch_ = new LaunchControl(pathWork_, this, buttons_->LaunchButton);
    workingFolder_ = new WorkingFolder(pathWork_, this);
    readMeLoader_ = new ReadMeLoader(pathWork_, this);
    settings_ = new WindowSettings(pathWork_, [this] { return StateToStore(); }, this);
    setupChooser_ = new SetupChooser(buttons_->SetupButton, this, *settings_,
                                     {
                                         [this](const std::function<void()> &handler) { Handle(handler); },
                                         [this] { form_->CommitAllPages(); },
                                         [this](const std::string &setup) { ShowSetupInTitle(setup); },
                                     });
    setupChooser_->SetSetups({IniFile.path, false}, std::string(DefaultSetupName), IniFile.path);
    // After Read Me, so that the pages stored before keep their numbers.
    games_ = new WindowGames(GamePlaces::OfUser({IniFile.path, false}), pathWork_, *settings_, *launch_,
                             *setupChooser_, [this] { form_->CommitAllPages(); },
                             [this](const std::function<void()> &handler) { Handle(handler); });
    form_->AddPage(games_->Sheet(), QStringLiteral("&Games"));

    connect(form_->PageControl(), &QTabWidget::currentChanged, this, [this](int index) {
        form_->EnsureBuilt(index);
        if (index == Form::PageCount) {
            games_->ShowPage();
            // "Play With Set-up" lists the set-ups as they are now.
            setupChooser_->ReadSetups();
        }
        Handle([this] { MainPageControlChange(); });
    });
    connect(form_, &Form::SettingsForm::committed, settings_, &WindowSettings::Changed);
    connect(form_, &Form::SettingsForm::browseAsked, this,
            [this](const Form::BrowseRequest &request) { Handle([&] { Browse(request); }); });
    connect(form_, &Form::SettingsForm::fullWindowAsked, this,
            [this](Form::ReadMe which, const QString &text) { Handle([&] { ReadMeButtonClick(which, text); }); });
    connect(form_, &Form::SettingsForm::pageNeedsMore, this, &TVexlorKitMainForm::GrowToFit);
    connect(form_, &Form::SettingsForm::folderPicked, workingFolder_, &WorkingFolder::EnterPicked);
    connect(workingFolder_, &WorkingFolder::changed, this, [this] {
        form_->SetWorkingFolder(workingFolder_->Changing() ? std::optional(workingFolder_->Folder()) : std::nullopt);
        form_->CheckPaths();
    });
    connect(readMeLoader_, &ReadMeLoader::shown, form_, &Form::SettingsForm::ShowReadMe);
    // A path row takes a drop of its own; elsewhere the window takes images.
    setAcceptDrops(true);
    new ImageDrop(this, [this](const std::vector<std::string> &images) { Handle([&] { PickImages(images); }); });

    connect(settings_, &WindowSettings::loaded, this,
            [this](const StoredWindow &stored, const QString &unreadable) { Loaded(stored, unreadable); });
    connect(settings_, &WindowSettings::loadingChanged, this, [this](bool loading) {
        form_->PageControl()->setEnabled(!loading);
        notice_->setText(QStringLiteral("Reading the settings file %1…").arg(FromBytes(settings_->Reading().path)));
        notice_->setVisible(loading);
    });
    connect(settings_, &WindowSettings::saveProblem, this, [this](const QString &problem) {
        notice_->setText(problem);
        notice_->setVisible(!problem.isEmpty());
    });
    // Another copy changed a setting that this window had left alone.
    connect(settings_, &WindowSettings::recordTook, this, [this] {
        form_->CommitAllPages();
        form_->UpdateControls();
    });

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
}

// The window's children go after its members, and a child that loses the focus
// as it goes must reach neither the record nor the buttons that have gone before it.
TVexlorKitMainForm::~TVexlorKitMainForm()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    form_->SetRecord(nullptr);
}

const TVexlor *TVexlorKitMainForm::SettingsRecord() const
{
    return open_ ? &settings_->Record() : nullptr;
}

std::string TVexlorKitMainForm::ResponseFile() const
{
    return launch_->ResponseFile();
}

void TVexlorKitMainForm::SetPathChecker(Form::PathChecker checker)
{
    form_->SetPathChecker(std::move(checker));
}

void TVexlorKitMainForm::SetSetups(const Setups &setups, const std::string &setup)
{
    setupChooser_->SetSetups(setups.DefaultFile(), setup, IniFile.path);
    games_->SetPlaces(GamePlaces::OfUser(setups.DefaultFile()));
    ShowSetupInTitle(setup);
}

void TVexlorKitMainForm::ShowSetupInTitle(const std::string &setup)
{
    setWindowTitle(setup.empty() || setup == DefaultSetupName ? QStringLiteral("VexlorKit")
                                                              : QStringLiteral("VexlorKit — ") + FromBytes(setup));
}

// Every event reaches its handler through here: an error is shown in the error
// box, and before start-up, or after shutdown, there is nothing to handle.
void TVexlorKitMainForm::Handle(const std::function<void()> &handler)
{
    if (open_)
        RunGuarded(handler);
}

void TVexlorKitMainForm::FormCreate()
{
    readMeLoader_->Load(Form::ReadMe::Own, workingFolder_->Resolve(OwnReadMePath),
                        QStringLiteral("Cannot find VexlorKit.txt"));
    open_ = true;
    form_->SetRecord(&settings_->Record());
    settings_->Open(IniFile, StartUpPatience);
}

// The settings are read into the record the controls show; the window stays where
// it is, on the page it shows, unless this is start-up's file, whose window's
// place and page it takes. The working folder is the one stored there, entered
// beside the window's thread.
void TVexlorKitMainForm::Loaded(const StoredWindow &stored, const QString &unreadable)
{
    const bool startUp = !std::exchange(startedUp_, true);
    // A set-up whose file has gone since it was chosen: the window opens the
    // Default file, as it would have with none chosen.
    if (startUp && settings_->FileWasMissing() && !setupChooser_->Setup().empty()
        && setupChooser_->Setup() != DefaultSetupName) {
        startedUp_ = false;
        setupChooser_->ShowDefault();
        settings_->Open(setupChooser_->DefaultFile(), StartUpPatience);
        return;
    }
    // Said once, here: saves leave such a file as it is.
    if (!unreadable.isEmpty())
        ShowErrorBox(unreadable);
    if (!stored.workingFolder.empty())
        workingFolder_->EnterStored(stored.workingFolder);
    if (startUp) {
        // The first run: nothing stored yet.
        if (stored.workingFolder.empty() && unreadable.isEmpty())
            AboutButtonClick();
        PlaceAsStored(stored);
        games_->RestoreState(stored.gamesView);
        PickImages(images_);
    }
    form_->UpdateControls();
    MainPageControlChange();
}

// Images named on the command line or dropped on the window, as Browse would pick
// them: each into its row, the program's working folder that of the last.
void TVexlorKitMainForm::PickImages(const std::vector<std::string> &images)
{
    if (images.empty())
        return;
    (void)PlaceImages(settings_->Record(), images, ImagePlacement::Add);
    workingFolder_->EnterPicked(DirectoryPart(images.back()));
    form_->UpdateControls();
    settings_->Changed();
}

void TVexlorKitMainForm::PlaceAsStored(const StoredWindow &stored)
{
    // A window already shown, whose file came late, stays where it is.
    if (!isVisible()) {
        // Each coordinate that is not stored stays where the window system puts the
        // window, which it does only once the window shows. Either way the window
        // stays whole on a screen that is there now.
        const std::optional<int> left = stored.left;
        const std::optional<int> top = stored.top;
        if (left && top)
            move(KeptOnScreen({*left, *top}, size() + FrameAllowance, AvailableAreas()));
        else if (left || top)
            placeOnShow_ = [this, left, top] {
                move(KeptOnScreen({left.value_or(x()), top.value_or(y())}, frameGeometry().size(),
                                  AvailableAreas()));
            };
    }
    if (stored.page >= 0 && stored.page < form_->PageControl()->count()) {
        const QSignalBlocker noPageChange(form_->PageControl());
        form_->PageControl()->setCurrentIndex(stored.page);
        form_->EnsureBuilt(stored.page);
    }
}

void TVexlorKitMainForm::FormDestroy()
{
    // A change of set-ups under way may move the file saved here: it ends first,
    // unless it is stuck on a hung folder.
    setupChooser_->FinishChanges();
    form_->CommitAllPages();
    form_->SetRecord(nullptr);
    // The last response file goes however the save ends, and the record with it.
    launch_->Close();
    try {
        settings_->SaveNow();
    } catch (...) {
        open_ = false;
        throw;
    }
    open_ = false;
}

void TVexlorKitMainForm::SaveAndGoOn()
{
    if (!open_)
        return;
    setupChooser_->FinishChanges();
    form_->CommitAllPages();
    RunGuarded([this] { settings_->SaveNow(); });
}

// Nothing of the close runs when the display goes: what the window holds is saved
// as the close saves it.
void TVexlorKitMainForm::SaveBeforeExit()
{
    if (!open_)
        return;
    form_->CommitAllPages();
    settings_->SaveNow();
}

WindowState TVexlorKitMainForm::StateToStore() const
{
    return {workingFolder_->ToStore(), WindowSystemTellsPlace(QGuiApplication::platformName()), x(), y(),
            std::max(0, form_->PageControl()->currentIndex()), games_->State()};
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
    if (form_->ShownPage() == std::optional(Form::Page::ReadMe))
        LoadVexlorReadMe();
}

void TVexlorKitMainForm::DefaultButtonClick()
{
    settings_->Record().SetDefaults();
    form_->UpdateControls();
    settings_->Changed();
}

void TVexlorKitMainForm::LaunchButtonClick()
{
    form_->CommitAllPages();
    launch_->Launch(settings_->Record());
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
    readMeLoader_->Load(Form::ReadMe::Emulator, workingFolder_->Resolve(settings_->Record().ReadMePath),
                        QStringLiteral("Cannot find Vexlor.txt"));
}
