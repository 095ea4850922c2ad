// The Games page: built at its first showing, over the game library.
#include "ui/games/GamesPage.h"

#include "games/GameFilterModel.h"
#include "games/GameLibrary.h"
#include "games/GameListModel.h"
#include "games/GameScanner.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/games/GameTableView.h"
#include "ui/games/GameViewState.h"
#include "ui/text/AccessKey.h"
#include "settings/SetupNames.h"
#include "ui/text/ByteText.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A file URL that keeps the path's bytes, UTF-8 or not.
QUrl FileUrl(const QByteArray &path)
{
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "/games/x.iso" gives "/games". "/x.iso" (slash at 0) and a name with no slash (-1) both give
    // "/".
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

std::optional<QByteArray> AskForFolder(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Add Folder"));
    // Qt's own dialog behaves the same on every desktop, as Browse's does.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // cleanPath drops a trailing slash and resolves "..", so the same folder always yields the
    // same bytes. encodeName turns them into the file system's bytes.
    return QFile::encodeName(QDir::cleanPath(dialog.selectedFiles().first()));
}

QPushButton *Button(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses a focused button, not the window's launch.
    button->setAutoDefault(true);
    return button;
}

QLabel *Caption(const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption);
    label->setBuddy(buddy);
    // A list's name is its own, not its caption's, to a screen reader.
    if (qobject_cast<QAbstractItemView *>(buddy))
        buddy->setAccessibleName(ShownCaption(caption));
    return label;
}

} // namespace

// The library's parent is the page, so Qt deletes it with the page. pickFolder_ starts as the real
// dialog, and any failure the library reports opens an error box.
GamesPage::GamesPage(GamePlaces places, QWidget *parent, ScanWork work)
    : QWidget(parent), library_(new GameLibrary(std::move(places), std::move(work), this)), pickFolder_(AskForFolder)
{
    library_->setObjectName(QStringLiteral("GameLibrary"));
    connect(library_, &GameLibrary::failed, this, [](const QString &message) { ShowErrorBox(message); });
}

void GamesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing builds the page; every later one rescans instead.
    if (!built_) {
        // The rows are read in the order kept, while the page builds itself.
        if (const std::optional<GameViewState> view = DecodeGameViewState(pendingState_))
            library_->Model()->sort(view->sortColumn, view->sortOrder);
        library_->Open();
        Build();
    } else {
        // Files may have come or gone since the page last showed.
        library_->Rescan();
    }
}

void GamesPage::Build()
{
    // Set first, so that RestoreState and ShowStatus, called near the end of Build, apply their
    // work instead of storing it or returning.
    built_ = true;
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("GameFilterEdit"));
    filter_->setPlaceholderText(QStringLiteral("Words of a title or file name"));
    filter_->setClearButtonEnabled(true);
    // The page's eventFilter takes Enter and Down from the filter field before the field sees
    // them.
    filter_->installEventFilter(this);
    stop_ = Button("GameScanStopButton", QStringLiteral("S&top"));
    // Hidden until ShowStatus finds a scan running.
    stop_->hide();
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("GameScanStatus"));
    status_->setWordWrap(true);
    // Plain text, so a folder name or a problem that holds '<' shows as written.
    status_->setTextFormat(Qt::PlainText);

    table_ = new GameTableView;
    // The table sees the filter model, not the library's model. Its indices must therefore go
    // through mapToSource before Row is called.
    table_->setModel(library_->Filter());
    QHeaderView *header = table_->horizontalHeader();
    header->setStretchLastSection(true);
    const QFontMetrics metrics = table_->fontMetrics();
    // Each column gets the wider of a sample text and its heading, plus two average characters: an
    // 80 px sample, a 50 px heading and a 7 px character give 94 px.
    const auto fit = [&](int column, const QString &widest) {
        const QString heading = library_->Model()->headerData(column, Qt::Horizontal).toString();
        header->resizeSection(column, std::max(metrics.horizontalAdvance(widest), metrics.horizontalAdvance(heading))
                                          + 2 * metrics.averageCharWidth());
    };
    // Room for a usual title; the played time shows without scrolling where the
    // page is as wide as the window makes it.
    fit(GameListModel::Title, QString(24, u'n'));
    fit(GameListModel::Kind, GameListModel::KindText(ImageKind::Cartridge));
    fit(GameListModel::Year, QStringLiteral("0000"));
    fit(GameListModel::MakerOrRegion, QString(10, u'n'));
    fit(GameListModel::LastPlayed, GameListModel::LastPlayedText(QDateTime(QDate(2000, 12, 28), QTime(23, 58)).toMSecsSinceEpoch()));
    // 99 hours 59 minutes is 99 × 3600000 + 59 × 60000 = 359940000 ms.
    fit(GameListModel::TimePlayed, GameListModel::PlayedText(99 * 3600000 + 59 * 60000));
    // One fixed height for every row: the font's height plus 6 px.
    table_->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Title ascending is the default sort, which RestoreState replaces when a readable state was
    // kept.
    table_->sortByColumn(GameListModel::Title, Qt::AscendingOrder);

    folderItems_ = new QStandardItemModel(this);
    folders_ = new QListView;
    folders_->setObjectName(QStringLiteral("GameFolderList"));
    folders_->setModel(folderItems_);
    folders_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Three lines of text plus both frames and 4 px: a 16 px line with a 1 px frame gives 48 + 2 +
    // 4 = 54 px.
    folders_->setMaximumHeight(metrics.height() * 3 + 2 * folders_->frameWidth() + 4);
    add_ = Button("AddGameFolderButton", QStringLiteral("A&dd Folder…"));
    remove_ = Button("RemoveGameFolderButton", QStringLiteral("R&emove Folder"));
    // Enabled only while a folder is current; the currentChanged connection below keeps it in
    // step.
    remove_->setEnabled(false);
    // Folders are added to the list as read, once it has been.
    add_->setEnabled(false);

    auto *top = new QHBoxLayout;
    top->addWidget(Caption(QStringLiteral("&Filter:"), filter_));
    top->addWidget(filter_, 1);
    auto *list = new QHBoxLayout;
    list->addWidget(Caption(QStringLiteral("&Your games:"), table_));
    // The whole room beside the caption, its text to the right: a long problem
    // wraps there rather than being cut.
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list->addWidget(status_, 1);
    list->addWidget(stop_);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto *folders = new QGridLayout;
    // The caption spans both columns, over the list and its buttons.
    folders->addWidget(Caption(QStringLiteral("Folders &with games:"), folders_), 0, 0, 1, 2);
    folders->addWidget(folders_, 1, 0);
    folders->addLayout(buttons, 1, 1);
    // Only the list's column widens; the buttons keep their own width.
    folders->setColumnStretch(0, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(list);
    page->addWidget(table_, 1);
    page->addLayout(folders);
    // The page's stops follow the tabs, as those of the settings pages do.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(up)) {
            setTabOrder(tabs->tabBar(), filter_);
            break;
        }
    setTabOrder(filter_, stop_);
    setTabOrder(stop_, table_);
    setTabOrder(table_, folders_);
    setTabOrder(folders_, add_);
    setTabOrder(add_, remove_);

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Each keystroke refilters at once, but the count waits for the timer, since a refilter
        // arrives as many row removals and insertions.
        library_->Filter()->SetFilterText(text);
        statusDue_.start();
    });
    connect(stop_, &QPushButton::clicked, library_, &GameLibrary::StopScan);
    connect(table_, &GameTableView::playAsked, this, &GamesPage::Play);
    connect(table_, &GameTableView::menuAsked, this, &GamesPage::ShowMenu);
    connect(add_, &QPushButton::clicked, this, &GamesPage::AddFolder);
    connect(remove_, &QPushButton::clicked, this, &GamesPage::RemoveFolder);
    // The remove button follows whether any folder is current in the list.
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { remove_->setEnabled(current.isValid()); });
    connect(library_, &GameLibrary::opened, &statusDue_, qOverload<>(&QTimer::start));
    connect(library_, &GameLibrary::opened, add_, [this] { add_->setEnabled(true); });
    connect(library_, &GameLibrary::scanChanged, &statusDue_, qOverload<>(&QTimer::start));
    connect(library_, &GameLibrary::foldersChanged, this, &GamesPage::ShowFolders);
    // foldersChanged redraws the list, while foldersStored tells the window, as std::string paths,
    // once the change is kept.
    connect(library_, &GameLibrary::foldersStored, this, [this] {
        std::vector<std::string> folders;
        for (const QByteArray &folder : library_->Folders())
            folders.push_back(folder.toStdString());
        emit foldersChanged(folders);
    });
    // Each insertion, removal or reset only restarts the single-shot timer, so a burst of them
    // ends in one ShowStatus.
    connect(library_->Filter(), &QAbstractItemModel::rowsInserted, &statusDue_, qOverload<>(&QTimer::start));
    connect(library_->Filter(), &QAbstractItemModel::rowsRemoved, &statusDue_, qOverload<>(&QTimer::start));
    connect(library_->Filter(), &QAbstractItemModel::modelReset, &statusDue_, qOverload<>(&QTimer::start));

    // A change of the list comes in many pieces (a filter removes rows range by
    // range): the count is shown once they are all in.
    statusDue_.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, after every piece of the
    // current change.
    statusDue_.setInterval(0);
    connect(&statusDue_, &QTimer::timeout, this, &GamesPage::ShowStatus);
    // The filter is set here, and its textChanged then filters the rows through the connection
    // above.
    RestoreState(pendingState_);
    // Shows a status at once, rather than an empty label until the timer's first run.
    ShowStatus();
    // Built as it shows: its widgets show now, not at the next turn of the event
    // loop, so that the keys that turn to the page find its first stop.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != stop_)
            child->show();
}

void GamesPage::ShowFolders()
{
    // The current folder is remembered by its raw bytes in UserRole, since the decoded text shown
    // may not convert back to the same bytes.
    const QByteArray current = folders_->currentIndex().data(Qt::UserRole).toByteArray();
    folderItems_->clear();
    for (const QByteArray &folder : library_->Folders()) {
        auto *item = new QStandardItem(QFile::decodeName(folder));
        item->setData(folder, Qt::UserRole);
        // The tooltip shows the whole path when the narrow list cuts it.
        item->setToolTip(item->text());
        folderItems_->appendRow(item);
        if (folder == current)
            folders_->setCurrentIndex(item->index());
    }
    // When the current folder is gone from the new list, nothing is current and Remove is
    // disabled.
    remove_->setEnabled(folders_->currentIndex().isValid());
}

void GamesPage::ShowStatus()
{
    // The widgets exist only after Build, and before it there is nothing to update.
    if (!built_)
        return;
    const GameScanner &scanner = library_->Scanner();
    stop_->setVisible(scanner.Running());
    const QLocale locale;
    QString text;
    // Reading comes first, then scanning, then having no folders; the counts show only when none
    // of these holds.
    if (!library_->IsOpen()) {
        text = QStringLiteral("Reading the list…");
    } else if (scanner.Running()) {
        text = QStringLiteral("Scanning: %1 images found").arg(locale.toString(scanner.Found()));
    } else if (library_->Folders().empty()) {
        text = QStringLiteral("Add a folder that holds your game images.");
    } else {
        const int all = library_->Model()->rowCount();
        const int shown = library_->Filter()->rowCount();
        // With 120 games and 7 matching the filter, this gives "7 of 120 games"; with no filter it
        // gives "120 games". The locale adds group separators, as in "1,234".
        text = shown == all ? QStringLiteral("%1 games").arg(locale.toString(all))
                            : QStringLiteral("%1 of %2 games").arg(locale.toString(shown), locale.toString(all));
        // Each folder's problem follows the count after "; ", with the folder's decoded name
        // before it.
        for (const auto &[folder, problem] : library_->Problems())
            text += QStringLiteral("; %1: %2").arg(QFile::decodeName(folder), problem);
    }
    status_->setText(text);
}

void GamesPage::AddFolder()
{
    // A cancelled dialog gives nothing and adds nothing.
    if (const std::optional<QByteArray> folder = pickFolder_(this))
        library_->AddFolder(*folder);
}

void GamesPage::RemoveFolder()
{
    const QModelIndex current = folders_->currentIndex();
    // With no current folder, nothing is removed.
    if (current.isValid())
        library_->RemoveFolder(current.data(Qt::UserRole).toByteArray());
}

QByteArray GamesPage::PathOf(const QModelIndex &index) const
{
    return index.data(GameListModel::PathRole).toByteArray();
}

void GamesPage::Play(const QModelIndex &index)
{
    // The index belongs to the filter model. Mapping it gives the row that Model()->Row expects,
    // and a stale index maps to an invalid one.
    const QModelIndex source = library_->Filter()->mapToSource(index);
    if (!source.isValid())
        return;
    const GameRow &row = library_->Model()->Row(source.row());
    // The game's own set-up goes out as is. By the signal's contract, "" means the set-up shown in
    // the window.
    emit playAsked(row.path.toStdString(), row.play.setup.toStdString());
}

// Enter in the filter plays the game chosen in the list, or the first one shown.
void GamesPage::PlayCurrent()
{
    QModelIndex index = table_->currentIndex();
    if (!index.isValid())
        index = library_->Filter()->index(0, 0);
    if (index.isValid())
        Play(index);
}

bool GamesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter is recognised by the same rule as in the table: the keypad's Enter counts, other
        // modifiers do not.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            PlayCurrent();
            // Returning true consumes the key, so the line edit never sees it.
            return true;
        }
        // From the filter down into the list, as in a search field.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && library_->Filter()->rowCount() > 0) {
            table_->setFocus(Qt::OtherFocusReason);
            // A row already current in the table is kept; otherwise the first row becomes current.
            if (!table_->currentIndex().isValid())
                table_->setCurrentIndex(library_->Filter()->index(0, 0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GamesPage::ShowMenu(const QModelIndex &index, const QPoint &global)
{
    const QModelIndex source = library_->Filter()->mapToSource(index);
    if (!source.isValid())
        return;
    const GameRow &row = library_->Model()->Row(source.row());
    // The actions' lambdas hold their own copies of the path, title and set-up, so they do not
    // depend on the row after the menu has opened.
    const std::string image = row.path.toStdString();
    const QString title = row.name.title;

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("GameMenu"));
    // popup does not block, so ShowMenu returns at once. The menu deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *play = menu->addAction(QStringLiteral("&Play"), this, [this, image, setup = row.play.setup.toStdString()] {
        emit playAsked(image, setup);
    });
    menu->setDefaultAction(play);
    QMenu *with = menu->addMenu(QStringLiteral("Play &With Set-up"));
    with->setObjectName(QStringLiteral("PlayWithSetupMenu"));
    // "Default" always comes first, followed by the names last given to SetSetupNames.
    std::vector<std::string> setups{std::string(DefaultSetupName)};
    setups.insert(setups.end(), setupNames_.begin(), setupNames_.end());
    for (const std::string &setup : setups) {
        // A set-up's name may hold '&', which a menu would take for an access key.
        QString caption = FromBytes(setup);
        // "R&D" becomes "R&&D", which the menu shows as "R&D".
        caption.replace(u'&', QStringLiteral("&&"));
        with->addAction(caption, this, [this, image, setup] { emit playAsked(image, setup); });
    }
    menu->addAction(QStringLiteral("&Settings for This Game…"), this,
                    [this, image, title] { emit setupAsked(image, title); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Open Containing Folder"), this, [path = row.path] {
        const QByteArray folder = FolderOf(path);
        // A failure to open the folder shows an error box naming it.
        if (!QDesktopServices::openUrl(FileUrl(folder)))
            ShowErrorBox(QStringLiteral("Unable to open the folder %1").arg(QFile::decodeName(folder)));
    });
    menu->addAction(QStringLiteral("&Copy Path"), this, [path = row.path] {
        // The clipboard takes ownership of the mime data. It offers both decoded text and a URL
        // that keeps the raw bytes.
        auto *data = new QMimeData;
        data->setText(QFile::decodeName(path));
        data->setUrls({FileUrl(path)});
        QGuiApplication::clipboard()->setMimeData(data);
    });
    menu->popup(global);
}

void GamesPage::GamePlayed(const std::string &image, std::chrono::system_clock::time_point start,
                           std::chrono::milliseconds duration)
{
    // The call is passed to the library, with the image as bytes.
    library_->GamePlayed(QByteArray::fromStdString(image), start, duration);
}

void GamesPage::SetGameSetup(const std::string &image, const std::string &setup)
{
    library_->SetGameSetup(QByteArray::fromStdString(image), QByteArray::fromStdString(setup));
}

std::string GamesPage::State() const
{
    // Before the page is built, the stored line goes back unchanged, so saving before the first
    // showing keeps the old state.
    if (!built_)
        return pendingState_;
    QHeaderView *header = table_->horizontalHeader();
    return EncodeGameViewState(
        {header->sortIndicatorSection(), header->sortIndicatorOrder(), header->saveState(), filter_->text()});
}

void GamesPage::RestoreState(const std::string &state)
{
    if (!built_) {
        // Kept for showEvent, which uses the sort, and for Build, which applies the rest.
        pendingState_ = state;
        return;
    }
    const std::optional<GameViewState> view = DecodeGameViewState(state);
    // An unreadable line leaves the widths, sort and filter as they were.
    if (!view)
        return;
    // The widths come first, then the sort, which also reorders the rows. The filter is set last,
    // and its textChanged refilters them.
    table_->horizontalHeader()->restoreState(view->header);
    table_->sortByColumn(view->sortColumn, view->sortOrder);
    filter_->setText(view->filter);
}
