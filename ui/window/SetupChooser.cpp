// The set-up chooser of the button strip and its menu.
#include "ui/window/SetupChooser.h"

#include "ui/text/ByteText.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/widgets/MenuButton.h"
#include "ui/dialogs/SetupNameDialog.h"
#include "settings/TIniFile.h"
#include "ui/widgets/PathThreads.h"
#include "ui/window/WindowSettings.h"

#include <QActionGroup>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>


namespace {

// A menu item holds a name of up to this many average characters; a longer one is
// cut in the middle, and its tooltip shows it whole.
constexpr int ItemColumns = 40;

// A name as a menu shows it: '&' as itself, control characters as blanks.
QString MenuText(const std::string &name, const QFontMetrics &metrics)
{
    QString text = FromBytes(name);
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    text = metrics.elidedText(text, Qt::ElideMiddle, metrics.averageCharWidth() * ItemColumns);
    return text.replace(u'&', QStringLiteral("&&"));
}

std::string FileName(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ShowFailure(const std::string &failure)
{
    // The box puts the full stop that ends every failure.
    ShowErrorBox(FromBytes(!failure.empty() && failure.back() == '.' ? failure.substr(0, failure.size() - 1) : failure));
}

// A menu that grew or shrank as it showed keeps the edge that faces its button.
void KeepFacingButton(QMenu &menu, const QRect &before, const QWidget &button)
{
    const QSize size = menu.sizeHint();
    if (size == before.size())
        return;
    const bool above = before.bottom() < button.mapToGlobal(QPoint(0, 0)).y();
    menu.setGeometry(QRect(QPoint(before.left(), above ? before.bottom() + 1 - size.height() : before.top()), size));
}

} // namespace

SetupChooser::SetupChooser(MenuButton *button, QWidget *window, WindowSettings &settings, Hooks hooks)
    : QObject(window), button_(button), window_(window), menu_(new QMenu(button)),
      setupItems_(new QActionGroup(menu_)), settings_(settings), hooks_(std::move(hooks)),
      changes_(new SetupChanges(this))
{
    menu_->setObjectName(QStringLiteral("SetupMenu"));
    menu_->setToolTipsVisible(true);
    button_->setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &SetupChooser::MenuOpens);
    // A change under way leaves nothing to choose until it has ended.
    connect(changes_, &SetupChanges::busyChanged, this, [this] {
        if (menu_->isVisible())
            FillMenu();
    });
    // The menu is filled as it opens: a window that is never asked for set-ups
    // makes none of its items.
    Show(setup_, "");
}

void SetupChooser::SetSetups(const SettingsFile &defaultFile, const std::string &setup, const std::string &file)
{
    defaultFile_ = defaultFile;
    setups_.reset();
    listing_.reset();
    Show(setup, file);
}

void SetupChooser::ShowDefault()
{
    Show(std::string(DefaultSetupName), "");
    hooks_.shown(setup_);
}

// A change stuck on a hung folder does not keep the window from saving what it
// holds and ending.
void SetupChooser::FinishChanges()
{
    changes_->Finish(std::chrono::seconds(2));
}

Setups &SetupChooser::TheSetups()
{
    if (!setups_)
        setups_ = Setups::OfUser(defaultFile_);
    return *setups_;
}

// A set-up's folder is made as the Default file's is, should it go meanwhile.
SettingsFile SetupChooser::FileOf(const std::string &setup)
{
    return {TheSetups().File(setup), defaultFile_.makeFolder};
}

void SetupChooser::Show(const std::string &setup, const std::string &file)
{
    setup_ = setup;
    file_ = setup.empty() ? file : "";
    const QString shown = FromBytes(setup.empty() ? FileName(file) : setup);
    button_->SetWholeText(shown);
    button_->setToolTip(setup.empty() ? QStringLiteral("Editing %1: choose a set-up, or make one of these settings")
                                            .arg(FromBytes(file))
                                      : QStringLiteral("Editing the set-up \"%1\": choose another, or make, rename "
                                                       "or delete one")
                                            .arg(shown));
}

// The menu opens at once with what was read the last time, and the set-ups'
// folder is read again meanwhile, away from the window's thread.
void SetupChooser::MenuOpens()
{
    FillMenu();
    ReadSetups();
}

void SetupChooser::ReadSetups()
{
    if (reading_)
        return;
    reading_ = true;
    const Setups setups = TheSetups();
    const std::string of = setup_;
    AskAway<Listing>(
        this,
        [setups, of] {
            Listing listing;
            listing.failure = setups.List(listing.names);
            listing.of = of;
            listing.inMenu = !of.empty() && setups.HasMenuEntry(of);
            return listing;
        },
        [this](const Listing &listing) { ListRead(listing); });
}

void SetupChooser::ListRead(const Listing &listing)
{
    reading_ = false;
    emit setupsRead(listing.names);
    // Read for a set-up that is no longer the one edited: read again.
    if (listing.of != setup_) {
        if (menu_->isVisible())
            ReadSetups();
        return;
    }
    listing_ = listing;
    if (menu_->isVisible()) {
        const QRect before = menu_->geometry();
        FillMenu();
        KeepFacingButton(*menu_, before, *button_);
    }
}

void SetupChooser::FillMenu()
{
    menu_->clear();
    const bool idle = !changes_->Busy();
    const QFontMetrics metrics = menu_->fontMetrics();
    const auto addSetup = [&](const std::string &name, const QString &text) {
        QAction *item = menu_->addAction(text);
        item->setObjectName(QStringLiteral("SetupItem"));
        item->setData(QByteArray::fromStdString(name));
        item->setToolTip(FromBytes(name));
        item->setCheckable(true);
        item->setChecked(name == setup_);
        item->setEnabled(idle);
        setupItems_->addAction(item);
        // Once the menu has closed: a switch may ask the user, and save and read.
        connect(item, &QAction::triggered, this, [this, name] { Handle([&] { Choose(name); }); }, Qt::QueuedConnection);
    };
    if (setup_.empty()) {
        QAction *file = menu_->addAction(MenuText(FileName(file_), metrics));
        file->setToolTip(FromBytes(file_));
        file->setCheckable(true);
        file->setChecked(true);
        file->setEnabled(false);
    }
    addSetup(std::string(DefaultSetupName), MenuText(std::string(DefaultSetupName), metrics));
    if (!listing_) {
        QAction *reading = menu_->addAction(QStringLiteral("Reading the set-ups…"));
        reading->setObjectName(QStringLiteral("ReadingSetupsItem"));
        reading->setEnabled(false);
    } else {
        for (const std::string &name : listing_->names)
            addSetup(name, MenuText(name, metrics));
        if (!listing_->failure.empty()) {
            QAction *failure = menu_->addAction(QStringLiteral("Cannot read the set-ups"));
            failure->setToolTip(FromBytes(listing_->failure));
            failure->setEnabled(false);
        }
    }

    menu_->addSeparator();
    const auto addCommand = [&](const char *name, const QString &text, void (SetupChooser::*command)()) {
        QAction *item = menu_->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        item->setEnabled(idle);
        connect(item, &QAction::triggered, this, [this, command] { Handle([&] { (this->*command)(); }); },
                Qt::QueuedConnection);
        return item;
    };
    addCommand("NewSetupItem", QStringLiteral("&New Set-up…"), &SetupChooser::New);
    // "Default" is the usual settings file, which stays where it is.
    const bool named = !setup_.empty() && setup_ != DefaultSetupName;
    if (named) {
        addCommand("RenameSetupItem", QStringLiteral("&Rename Set-up…"), &SetupChooser::Rename);
        addCommand("DeleteSetupItem", QStringLiteral("&Delete Set-up…"), &SetupChooser::Delete);
    }
    // Unknown until the applications folder has been read.
    const bool known = listing_ && listing_->of == setup_;
    // "Default" is in the applications menu as the program itself; an entry that an
    // earlier version gave it is offered for taking out.
    if (named || (setup_ == DefaultSetupName && known && listing_->inMenu)) {
        menu_->addSeparator();
        QAction *show = menu_->addAction(QStringLiteral("Show in &Applications Menu"));
        show->setObjectName(QStringLiteral("ShowInMenuItem"));
        show->setCheckable(true);
        show->setChecked(known && listing_->inMenu);
        show->setEnabled(idle && known);
        connect(show, &QAction::triggered, this, [this](bool on) { Handle([&] { ShowInMenu(on); }); },
                Qt::QueuedConnection);
    }
}

void SetupChooser::Choose(const std::string &setup)
{
    if (setup == setup_ || changes_->Busy())
        return;
    // The set-up may have gone since the menu was read.
    const Setups setups = TheSetups();
    changes_->Start(
        [setups, setup] {
            return setups.Find(setup) ? SetupChangeEnd{}
                                      : SetupChangeEnd{"There is no set-up named \"" + setup + "\".", false};
        },
        [this, setup](const SetupChangeEnd &end) {
            Handle([&] {
                if (end.made)
                    SwitchTo(setup, true);
                else
                    ShowFailure(end.failure);
            });
        });
}

// The set-up left is saved as at the close, unless it has gone; the one chosen is
// read as at start-up, and is the one the window opens with next time.
void SetupChooser::SwitchTo(const std::string &setup, bool leave)
{
    hooks_.commit();
    settings_.SwitchTo(FileOf(setup), leave);
    Show(setup, "");
    hooks_.shown(setup);
    if (listing_)
        listing_->of.clear();
    // Written in turn with the saves of the Default file, which it changes too.
    const Setups setups = TheSetups();
    RunBeside(
        SettingsFileThread(defaultFile_.path), this,
        [setups, setup] {
            try {
                setups.StoreChoice(setup);
            } catch (const IniWriteError &failure) {
                return std::string(failure.what()) + ".";
            }
            return std::string();
        },
        [this](const std::string &failure) {
            Handle([&] {
                if (!failure.empty())
                    ShowFailure(failure);
            });
        });
}

void SetupChooser::StartHeld(std::function<SetupChangeEnd()> work, std::function<void(const SetupChangeEnd &)> done)
{
    settings_.WhenIdle([this, work = std::move(work), done = std::move(done)] {
        // Another change began meanwhile: this one is not made.
        if (changes_->Busy()) {
            settings_.Release();
            return;
        }
        changes_->Start(work, [this, done](const SetupChangeEnd &end) {
            settings_.Release();
            done(end);
        });
    });
}

void SetupChooser::New()
{
    NewFromWindow(QStringLiteral("New Set-up"), "", {}, {});
}

void SetupChooser::NewFromWindow(const QString &title, const std::string &suggested,
                                 const std::function<void(TVexlor &)> &adjust,
                                 const std::function<void(const std::string &)> &made)
{
    if (changes_->Busy())
        return;
    const Setups setups = TheSetups();
    SetupNameDialog dialog(
        window_, title, suggested,
        [setups](const std::string &name) {
            return StartSetupWork<std::string>([setups, name] { return setups.NameFault(name); });
        },
        SetupNameDialog::StartName::Suggested);
    if (dialog.exec() != QDialog::Accepted || changes_->Busy())
        return;
    const std::string name = dialog.Name();
    // The settings as they are now, away from the window's thread.
    hooks_.commit();
    const std::function<void(const std::string &)> write = settings_.CopyWriter(adjust);
    changes_->Start(
        [setups, name, write] {
            const std::string failure = setups.Create(name, write);
            return SetupChangeEnd{failure, failure.empty()};
        },
        [this, name, made](const SetupChangeEnd &end) {
            Handle([&] {
                if (!end.made) {
                    ShowFailure(end.failure);
                    return;
                }
                if (made)
                    made(name);
                SwitchTo(name, true);
            });
        });
}

void SetupChooser::Rename()
{
    const std::string old = setup_;
    if (changes_->Busy() || old.empty() || old == DefaultSetupName)
        return;
    const Setups setups = TheSetups();
    SetupNameDialog dialog(window_, QStringLiteral("Rename Set-up"), old,
                           [setups, old](const std::string &name) {
                               return StartSetupWork<std::string>(
                                   [setups, name, old] { return setups.NameFault(name, old); });
                           });
    if (dialog.exec() != QDialog::Accepted || changes_->Busy() || setup_ != old)
        return;
    const std::string name = dialog.Name();
    StartHeld(
        [setups, old, name] {
            const std::string failure = setups.Rename(old, name);
            // Made where the file has moved, whatever of its entry and of the
            // stored choice could not follow it.
            const bool made = !setups.Find(old) || (SameSetupName(old, name) && setups.Find(name));
            return SetupChangeEnd{failure, made};
        },
        [this, name](const SetupChangeEnd &end) {
            Handle([&] {
                if (end.made) {
                    settings_.Moved(FileOf(name));
                    Show(name, "");
                    hooks_.shown(name);
                    if (listing_)
                        listing_->of.clear();
                }
                if (!end.failure.empty())
                    ShowFailure(end.failure);
            });
        });
}

void SetupChooser::Delete()
{
    const std::string name = setup_;
    if (changes_->Busy() || name.empty() || name == DefaultSetupName)
        return;
    const SettingsFile file = FileOf(name);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Delete Set-up"),
                    QStringLiteral("Delete the set-up \"%1\"?").arg(FromBytes(name)), QMessageBox::NoButton, window_);
    // Names and paths may hold anything, markup included: shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QStringLiteral("Its settings file %1 is deleted, and its entry in the applications menu "
                                          "with it. The window then shows the set-up \"Default\".")
                               .arg(FromBytes(file.path)));
    QPushButton *remove = box.addButton(QStringLiteral("&Delete"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("DeleteSetupButton"));
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    if (box.clickedButton() != remove || changes_->Busy() || setup_ != name)
        return;
    const Setups setups = TheSetups();
    StartHeld(
        [setups, name] {
            const std::string failure = setups.Delete(name);
            return SetupChangeEnd{failure, !setups.Find(name)};
        },
        [this](const SetupChangeEnd &end) {
            Handle([&] {
                // What the window held of the set-up goes with it.
                if (end.made)
                    SwitchTo(std::string(DefaultSetupName), false);
                if (!end.failure.empty())
                    ShowFailure(end.failure);
            });
        });
}

void SetupChooser::ShowInMenu(bool show)
{
    const std::string name = setup_;
    if (changes_->Busy() || name.empty())
        return;
    // What the entry starts is what the window shows.
    settings_.SaveSoon();
    const Setups setups = TheSetups();
    StartHeld(
        [setups, name, show] {
            const std::string failure = setups.ShowInMenu(name, show);
            return SetupChangeEnd{failure, failure.empty()};
        },
        [this, name, show](const SetupChangeEnd &end) {
            Handle([&] {
                if (end.made && listing_ && listing_->of == name)
                    listing_->inMenu = show;
                if (!end.failure.empty())
                    ShowFailure(end.failure);
            });
        });
}
