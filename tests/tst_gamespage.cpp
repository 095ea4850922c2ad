// The Games page alone: a folder added, the filter, Enter and the context menu ask
// the window to play that image; the page reads nothing until shown, stays free
// while a folder hangs, keeps its view, and is worked by keyboard.
#include "games/GameFilterModel.h"
#include "games/GameLibrary.h"
#include "games/GameListModel.h"
#include "games/GameScanner.h"
#include "games/GameThreads.h"
#include "settings/GameFolders.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/games/GameTableView.h"
#include "ui/games/GamesPage.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the page asked the window for.
struct Asked {
    // The image path as raw bytes; setup stays empty when no set-up was chosen.
    std::string image;
    std::string setup;
};

// A window around the page, which notes an Enter that reaches it: the main window
// takes such an Enter to launch its own settings.
class Window : public QWidget {
public:
    // The tests expect zero: an Enter the page handles must not also reach the window.
    int enters = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ++enters;
        // Passing the key to the base keeps the default handling after the count.
        QWidget::keyPressEvent(event);
    }
};

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Invoked by name, since setUrlHandler is given the slot as the string "open", so the name and
    // its QUrl parameter must match.
    void open(const QUrl &url) { urls << url; }
};

// Walks of one folder wait here until let go, as on a hung mount.
struct HungFolder {
    // Compared byte for byte with the folder each walk is given.
    QByteArray folder;
    // Starts at zero, so every acquire blocks until cleanup releases it.
    QSemaphore gate;
    // Counts the walks now blocked at the gate.
    std::atomic<int> waiting = 0;
};

// Proves the event loop still runs: a zero-delay timer fires only when the main thread gets back
// to its loop, and a blocked thread fails after 5 s.
bool TimerFires()
{
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 5000);
}

// Folders and file made by their bytes: the names need not be UTF-8.
void Put(const QByteArray &path)
{
    // Makes each parent prefix in turn, searching from index 1 so the leading slash of an absolute
    // path is not taken as a prefix; for ".../games/adam/x.ddp" it makes ".../games", then
    // ".../games/adam". mkdir errors such as an existing folder are ignored.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0700);
    FILE *file = std::fopen(path.constData(), "wb");
    // QVERIFY returns from Put on failure; the caller carries on.
    QVERIFY(file);
    std::fputs("image", file);
    std::fclose(file);
}

} // namespace

class tst_GamesPage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addFolderFilterAndEnterPlayThatImage();
    void menuPlaysMakesSetupsAndHandsOverPaths();
    void gameWithItsOwnSetupPlaysWithIt();
    void nothingIsReadUntilThePageShows();
    void hungFolderLeavesThePageFree();
    void viewStateIsKept();
    void typingInTheListJumpsToATitle();
    void everyColumnHasAHeadingForScreenReaders();
    void accessKeysReachEveryField_data();
    void accessKeysReachEveryField();
    void folderThatCannotBeStoredIsSaid();
    void statusShowsWholeAtAnyWidth();

private:
    // A page in its window, on places in the test's folder, shown and active.
    void Show(ScanWork work = SystemScanWork());
    // Waits up to 10 s for the row count and for the scanner to be idle, since the count can be
    // reached while a scan still runs.
    bool Listed(int rows);
    template <typename T>
    T *Find(const char *name) const
    {
        // Searches every descendant of the page by object name.
        T *found = page->findChild<T *>(QString::fromLatin1(name));
        // The warning names the missing widget, so a later null dereference can be traced to it.
        if (!found)
            qWarning("No %s", name);
        return found;
    }
    // Maps a file's source row into the filter model, which is what the view shows.
    QModelIndex RowOf(const QByteArray &path) const;

    std::unique_ptr<QTemporaryDir> root;
    // Settings, cache and database places for the page, all under the test's temporary folder.
    GamePlaces places;
    // The games folder path in the local 8-bit file-name encoding, so paths can be built by bytes.
    QByteArray games;
    std::unique_ptr<Window> window;
    // Owned through its parent window and destroyed when the window is reset.
    GamesPage *page = nullptr;
    std::vector<Asked> plays;
    std::vector<Asked> setups;
    QStringList errors;
    // Shared with the walk function, so the gate outlives the page until cleanup releases it.
    std::shared_ptr<HungFolder> hung;
};

// Each test starts from a new folder holding the same four images: two at the top, one in a
// subfolder, and one whose folder and file names are not UTF-8.
void tst_GamesPage::init()
{
    root = std::make_unique<QTemporaryDir>();
    // The cache and database sit in subfolders that are not made here, so their files exist only
    // if the page writes them.
    places = {{root->filePath("VexlorKit.ini").toStdString()}, root->filePath("cache/games.cache"),
              root->filePath("data/played.sqlite")};
    games = QFile::encodeName(root->filePath("games"));
    Put(games + "/Zaxxon (1983)(Coleco).rom");
    Put(games + "/Donkey Kong (USA, Europe).col");
    Put(games + "/adam/SmartBASIC (1983)(Coleco).ddp");
    Put(games + "/d\xe9j\xe0 vu/Frogger \xe9t\xe9 (USA).dsk");
    plays.clear();
    setups.clear();
    errors.clear();
    // Error texts are collected instead of being shown in a box that would wait for the user.
    SetErrorBoxHandler([this](const QString &text) { errors << text; });
}

// The window, and with it the page, goes first; then any blocked walk is let go; then the store
// thread must finish before the folder it writes into is removed.
void tst_GamesPage::cleanup()
{
    window.reset();
    // 1000 permits free every walk waiting at the gate.
    if (hung)
        hung->gate.release(1000);
    hung.reset();
    QVERIFY(StoreThread().waitForDone(10000));
    // QTemporaryDir cannot remove names that are not UTF-8.
    ::unlink(games + "/d\xe9j\xe0 vu/Frogger \xe9t\xe9 (USA).dsk");
    ::rmdir(games + "/d\xe9j\xe0 vu");
    root.reset();
    // An empty handler restores the normal error box.
    SetErrorBoxHandler({});
}

void tst_GamesPage::Show(ScanWork work)
{
    // Each call builds a new window, so a test may call Show twice with the page restored in
    // between.
    window = std::make_unique<Window>();
    page = new GamesPage(places, window.get(), std::move(work));
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(page);
    window->resize(700, 500);
    // The picker returns the games folder at once instead of opening a dialog.
    page->SetFolderPicker([this](QWidget *) { return std::optional<QByteArray>(games); });
    // The second name holds an ampersand, which must reach playAsked unchanged.
    page->SetSetupNames({"Donkey Kong", "Cart & Co"});
    connect(page, &GamesPage::playAsked, this,
            [this](const std::string &image, const std::string &setup) { plays.push_back({image, setup}); });
    connect(page, &GamesPage::setupAsked, this,
            [this](const std::string &image, const QString &title) { setups.push_back({image, title.toStdString()}); });
    window->show();
    window->activateWindow();
    // A failure returns only from Show; the test then goes on with an inactive window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

bool tst_GamesPage::Listed(int rows)
{
    return QTest::qWaitFor([&] { return page->Library().Model()->rowCount() == rows && !page->Library().Scanner().Running(); },
                           10000);
}

QModelIndex tst_GamesPage::RowOf(const QByteArray &path) const
{
    const GameFilterModel *filter = page->Library().Filter();
    // The model's RowOf gives the source row for the path, which the filter then maps to the row
    // the view shows.
    return filter->mapFromSource(page->Library().Model()->index(page->Library().Model()->RowOf(path), 0));
}

void tst_GamesPage::addFolderFilterAndEnterPlayThatImage()
{
    Show();
    // The library must be open before the folder is added.
    QVERIFY(QTest::qWaitFor([this] { return page->Library().IsOpen(); }, 10000));
    std::vector<std::string> stored;
    connect(page, &GamesPage::foldersChanged, this, [&stored](const std::vector<std::string> &f) { stored = f; });
    // The Add button takes the folder from the picker set in Show, with no dialog.
    QTest::mouseClick(Find<QPushButton>("AddGameFolderButton"), Qt::LeftButton);
    QVERIFY(Listed(4));
    // QTRY, since the stored list may arrive after the rows.
    QTRY_COMPARE(stored, std::vector<std::string>{games.toStdString()});
    QCOMPARE(Find<QListView>("GameFolderList")->model()->index(0, 0).data().toString(), QFile::decodeName(games));
    QTRY_COMPARE(Find<QLabel>("GameScanStatus")->text(), QStringLiteral("4 games"));

    // Words in any order, without regard to case, in the title or the file name.
    auto *filter = Find<QLineEdit>("GameFilterEdit");
    filter->setFocus();
    // Both words must match, in either order and whatever their case; "ROM" matches the file
    // extension and "zax" the title, leaving one row.
    QTest::keyClicks(filter, "ROM zax");
    QCOMPARE(page->Library().Filter()->rowCount(), 1);
    QTRY_COMPARE(Find<QLabel>("GameScanStatus")->text(), QStringLiteral("1 of 4 games"));
    // Enter in the filter plays the only row left, with no set-up.
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(plays.size(), std::size_t(1));
    QCOMPARE(plays[0].image, games.toStdString() + "/Zaxxon (1983)(Coleco).rom");
    QCOMPARE(plays[0].setup, std::string());

    // A name that is no UTF-8 plays by its bytes, from the list with Enter.
    filter->clear();
    QTest::keyClicks(filter, "frogger");
    // Down moves focus from the filter into the list.
    QTest::keyClick(filter, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), Find<GameTableView>("GameList"));
    // A keypad Enter carries KeypadModifier; the window's count staying 0 shows the page took the
    // key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(plays.size(), std::size_t(2));
    QCOMPARE(plays[1].image, games.toStdString() + "/d\xe9j\xe0 vu/Frogger \xe9t\xe9 (USA).dsk");
    QCOMPARE(window->enters, 0);
}

void tst_GamesPage::menuPlaysMakesSetupsAndHandsOverPaths()
{
    // Folders written to the settings before Show are read on their own, with no Add.
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    Show();
    QVERIFY(Listed(4));
    auto *table = Find<GameTableView>("GameList");
    const QByteArray zaxxon = games + "/Zaxxon (1983)(Coleco).rom";
    const QModelIndex row = RowOf(zaxxon);
    // A widget's double click in Qt Test comes without its first click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(row).center());
    // Only one play after the click and the double click shows that a single click does not play.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(row).center());
    QCOMPARE(plays.size(), std::size_t(1));
    QCOMPARE(plays[0].image, zaxxon.toStdString());

    UrlCatcher desktop;
    // File URLs go to the catcher, so nothing is opened on the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    // Opens the context menu by a keyboard event on the current row, then follows the path of item
    // texts, entering submenus and triggering the last item; every & is dropped on both sides, so
    // mnemonic markers do not stop a match.
    const auto menuItem = [&](const QString &path) {
        table->setFocus();
        table->setCurrentIndex(row);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QApplication::sendEvent(table, &event);
        QMenu *menu = Find<QMenu>("GameMenu");
        const QStringList steps = path.split(u'/');
        for (const QString &step : steps)
            for (QAction *action : menu->actions())
                if (action->text().remove(u'&') == QString(step).remove(u'&')) {
                    if (action->menu())
                        menu = action->menu();
                    else {
                        action->trigger();
                        menu->close();
                    }
                    // The break leaves only the inner loop; the next step then searches the
                    // submenu it entered.
                    break;
                }
        Find<QMenu>("GameMenu")->close();
        // Lets queued signals from the triggered action arrive before the checks.
        QApplication::processEvents();
    };
    menuItem(QStringLiteral("Play"));
    menuItem(QStringLiteral("Play With Set-up/Cart & Co"));
    // "Default" is a choice in the same submenu, and its text is passed on as the set-up.
    menuItem(QStringLiteral("Play With Set-up/Default"));
    QCOMPARE(plays.size(), std::size_t(4));
    QCOMPARE(plays[1].setup, std::string());
    QCOMPARE(plays[2].setup, std::string("Cart & Co"));
    QCOMPARE(plays[3].setup, std::string("Default"));
    // The settings item asks with the title read from the file name, without the year and maker
    // groups.
    menuItem(QStringLiteral("Settings for This Game…"));
    QCOMPARE(setups.size(), std::size_t(1));
    QCOMPARE(setups[0].image, zaxxon.toStdString());
    QCOMPARE(setups[0].setup, std::string("Zaxxon"));

    // The paths handed to the desktop keep their bytes.
    const QByteArray frogger = games + "/d\xe9j\xe0 vu/Frogger \xe9t\xe9 (USA).dsk";
    table->setCurrentIndex(RowOf(frogger));
    table->setFocus();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QApplication::sendEvent(table, &event);
    // One menu, both items: the copy and the folder opening are checked below.
    for (QAction *action : Find<QMenu>("GameMenu")->actions())
        if (action->text() == u"&Copy Path" || action->text() == u"&Open Containing Folder")
            action->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(desktop.urls.size(), 1);
    QCOMPARE(QByteArray::fromPercentEncoding(desktop.urls[0].toEncoded().mid(7)), games + "/d\xe9j\xe0 vu");
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasUrls());
    QCOMPARE(QByteArray::fromPercentEncoding(copied->urls().value(0).toEncoded().mid(7)), frogger);
    // The clipboard text is the path decoded by the local file-name encoding.
    QCOMPARE(copied->text(), QFile::decodeName(frogger));
}

void tst_GamesPage::gameWithItsOwnSetupPlaysWithIt()
{
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    Show();
    QVERIFY(Listed(4));
    const QByteArray kong = games + "/Donkey Kong (USA, Europe).col";
    // The Setup column must show the set-up given, and Return then plays with it.
    page->SetGameSetup(kong.toStdString(), "Donkey Kong");
    QTRY_COMPARE(RowOf(kong).siblingAtColumn(GameListModel::Setup).data().toString(), QStringLiteral("Donkey Kong"));
    auto *table = Find<GameTableView>("GameList");
    table->setFocus();
    table->setCurrentIndex(RowOf(kong));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(plays.size(), std::size_t(1));
    QCOMPARE(plays[0].setup, std::string("Donkey Kong"));

    // Played time lands in its row.
    page->GamePlayed(kong.toStdString(), std::chrono::system_clock::now(), std::chrono::minutes(90));
    QTRY_COMPARE(RowOf(kong).siblingAtColumn(GameListModel::TimePlayed).data().toString(),
                 QStringLiteral("1 h 30 min"));
}

void tst_GamesPage::nothingIsReadUntilThePageShows()
{
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    auto walks = std::make_shared<std::atomic<int>>(0);
    ScanWork work = SystemScanWork();
    // The wrapper counts each walk and then calls the original walk, which it holds by copy.
    work.walk = [walks, walk = work.walk](const QByteArray &folder, const std::atomic<bool> &stop,
                                          const std::function<void(FoundFile &&)> &found) {
        ++*walks;
        return walk(folder, stop, found);
    };
    // A page of tabs, another shown, as the window has it.
    QTabWidget pages;
    pages.addTab(new QWidget, QStringLiteral("Read Me"));
    // Created without a parent and handed to the tab widget, which owns it.
    auto &notShown = *new GamesPage(places, nullptr, work);
    pages.addTab(&notShown, QStringLiteral("Games"));
    // A state given before the page is shown must come back unchanged from State.
    notShown.RestoreState("1 2 1 AAAA AAAA");
    pages.show();
    // Gives any deferred start 300 ms to happen before the checks.
    QTest::qWait(300);
    QVERIFY(!notShown.isVisible());
    QVERIFY(!notShown.Library().IsOpen());
    QCOMPARE(walks->load(), 0);
    // No child widget is built until the page is first shown.
    QVERIFY(notShown.findChildren<QWidget *>().isEmpty());
    QCOMPARE(notShown.State(), std::string("1 2 1 AAAA AAAA"));
    // Neither the cache nor the database file is made while the page stays hidden.
    QVERIFY(!QFile::exists(places.cacheFile));
    QVERIFY(!QFile::exists(places.databaseFile));
}

// The walk of the second folder blocks at the gate; the four images of the first must still list,
// and the page must keep taking input.
void tst_GamesPage::hungFolderLeavesThePageFree()
{
    const QByteArray network = QFile::encodeName(root->filePath("network"));
    Put(network + "/Pitfall! (1983)(Activision).rom");
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString(), network.toStdString()}), std::string());
    hung = std::make_shared<HungFolder>();
    hung->folder = network;
    ScanWork work = SystemScanWork();
    work.walk = [hung = hung, walk = work.walk](const QByteArray &folder, const std::atomic<bool> &stop,
                                                const std::function<void(FoundFile &&)> &found) {
        if (folder == hung->folder) {
            ++hung->waiting;
            // Blocks this walk's thread until cleanup releases the gate.
            hung->gate.acquire();
        }
        return walk(folder, stop, found);
    };
    Show(work);
    QVERIFY(QTest::qWaitFor([this] { return page->Library().Model()->rowCount() == 4; }, 10000));
    // Exactly one walk has reached the blocked folder.
    QVERIFY(QTest::qWaitFor([this] { return hung->waiting == 1; }, 10000));
    auto *stop = Find<QPushButton>("GameScanStopButton");
    QTRY_COMPARE(Find<QLabel>("GameScanStatus")->text(), QStringLiteral("Scanning: 4 images found"));
    QTRY_VERIFY(stop->isVisible());
    // The page takes input meanwhile.
    auto *filter = Find<QLineEdit>("GameFilterEdit");
    QTest::keyClicks(filter, "kong");
    QCOMPARE(page->Library().Filter()->rowCount(), 1);
    // The main loop still runs while a walk is blocked.
    QVERIFY(TimerFires());
    QTest::mouseClick(stop, Qt::LeftButton);
    // Checked right after the click: stopping does not wait for the blocked walk to return.
    QVERIFY(!page->Library().Scanner().Running());
    QTRY_VERIFY(!stop->isVisible());
    // After the stop, the status counts only the four images found, one of them matching the
    // filter.
    QTRY_COMPARE(Find<QLabel>("GameScanStatus")->text(), QStringLiteral("1 of 4 games"));
}

// Sort column and order, a column width and the filter text must survive a new page through State
// and RestoreState.
void tst_GamesPage::viewStateIsKept()
{
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    Show();
    QVERIFY(Listed(4));
    auto *table = Find<GameTableView>("GameList");
    table->sortByColumn(GameListModel::Year, Qt::DescendingOrder);
    table->horizontalHeader()->resizeSection(GameListModel::Kind, 123);
    Find<QLineEdit>("GameFilterEdit")->setText(QStringLiteral("coleco"));
    const std::string state = page->State();
    // The state must fit on one line, with no CR or LF.
    QVERIFY(state.find_first_of("\r\n") == std::string::npos);
    // Destroys the page before a new one is shown.
    window.reset();

    Show();
    // Bytes it cannot read change nothing.
    page->RestoreState("2 something else");
    page->RestoreState(state);
    page->RestoreState("1 0 0 !!! ???");
    page->RestoreState("1 0 7 AAAA AAAA");
    QVERIFY(Listed(4));
    table = Find<GameTableView>("GameList");
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), int(GameListModel::Year));
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(table->horizontalHeader()->sectionSize(GameListModel::Kind), 123);
    QCOMPARE(Find<QLineEdit>("GameFilterEdit")->text(), QStringLiteral("coleco"));
    // Two of the four names hold the filter word.
    QCOMPARE(page->Library().Filter()->rowCount(), 2);
    // Saving again gives back the same string.
    QCOMPARE(page->State(), state);
}

void tst_GamesPage::typingInTheListJumpsToATitle()
{
    QCOMPARE(WriteGameFolders(places.settingsFile, {games.toStdString()}), std::string());
    Show();
    QVERIFY(Listed(4));
    auto *table = Find<GameTableView>("GameList");
    table->setFocus();
    // From another column, as after a click on a year.
    table->setCurrentIndex(page->Library().Filter()->index(0, GameListModel::Year));
    QTest::keyClicks(table, "sma");
    QCOMPARE(table->currentIndex().siblingAtColumn(GameListModel::Title).data().toString(),
             QStringLiteral("SmartBASIC"));
}

// Every column needs a description that is not empty and unlike all the others, and each field
// needs an accessible name.
void tst_GamesPage::everyColumnHasAHeadingForScreenReaders()
{
    Show();
    auto *table = Find<GameTableView>("GameList");
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(table);
    QVERIFY(list && list->tableInterface());
    QAccessibleTableInterface *cells = list->tableInterface();
    QCOMPARE(cells->columnCount(), int(GameListModel::ColumnCount));
    QStringList headings;
    for (int column = 0; column < cells->columnCount(); ++column) {
        const QString heading = cells->columnDescription(column);
        QVERIFY2(!heading.isEmpty(), qPrintable(QString::number(column)));
        headings << heading;
    }
    // The set drops duplicate headings, so equal sizes mean every heading is unique.
    QCOMPARE(headings.size(), QSet<QString>(headings.begin(), headings.end()).size());
    // Every field is named by its caption.
    for (const char *field : {"GameFilterEdit", "GameList", "GameFolderList"}) {
        QAccessibleInterface *named = QAccessible::queryAccessibleInterface(Find<QWidget>(field));
        QVERIFY2(named && !named->text(QAccessible::Name).isEmpty(), field);
    }
}

void tst_GamesPage::accessKeysReachEveryField_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("field");
    QTest::newRow("filter") << 'F' << "GameFilterEdit";
    QTest::newRow("list") << 'Y' << "GameList";
    QTest::newRow("folders") << 'W' << "GameFolderList";
}

// Each mnemonic letter on the page's labels and buttons must be distinct, and Alt with a row's
// letter must move focus to that row's field.
void tst_GamesPage::accessKeysReachEveryField()
{
    QFETCH(char, key);
    QFETCH(QString, field);
    Show();
    // Each letter once on the page.
    QList<QChar> letters;
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (const QKeySequence shortcut = QKeySequence::mnemonic(label->text()); !shortcut.isEmpty())
            letters << QChar(shortcut[0].key());
    for (const QPushButton *button : page->findChildren<QPushButton *>())
        letters << QChar(QKeySequence::mnemonic(button->text())[0].key());
    QCOMPARE(QSet<QChar>(letters.begin(), letters.end()).size(), letters.size());

    // Qt::Key values of the uppercase ASCII letters equal their character codes, so the cast gives
    // the right key.
    QTest::keyClick(window.get(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Find<QWidget>(field.toLatin1().constData()));
}

void tst_GamesPage::folderThatCannotBeStoredIsSaid()
{
    // Root may write anywhere: the settings file's folder is missing, and is not
    // one that the program makes.
    places.settingsFile = {root->filePath("missing/VexlorKit.ini").toStdString(), false};
    // The failure must show as exactly one error text, and the folder must not stay in the list.
    Show();
    QVERIFY(QTest::qWaitFor([this] { return page->Library().IsOpen(); }, 10000));
    QTest::mouseClick(Find<QPushButton>("AddGameFolderButton"), Qt::LeftButton);
    QTRY_COMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("Unable to write to ")), qPrintable(errors[0]));
    QTRY_COMPARE(Find<QListView>("GameFolderList")->model()->rowCount(), 0);
}

// The line beside "Your games:" wraps where the page is narrow, and is never cut.
void tst_GamesPage::statusShowsWholeAtAnyWidth()
{
    Show();
    // Once the library is open with no folders, the status shows the hint to add one.
    QVERIFY(QTest::qWaitFor([this] { return page->Library().IsOpen(); }, 10000));
    auto *status = Find<QLabel>("GameScanStatus");
    QTRY_COMPARE(status->text(), QStringLiteral("Add a folder that holds your game images."));
    for (const int width : {700, 420, 300}) {
        window->resize(width, 500);
        // QTRY, since the layout settles after the resize; a height at least heightForWidth means
        // every wrapped line fits.
        QTRY_VERIFY2(status->height() >= status->heightForWidth(status->width()), qPrintable(QString::number(width)));
        QVERIFY(status->width() >= status->minimumSizeHint().width());
    }
}

// The page is made of widgets, so a full QApplication is needed.
QTEST_MAIN(tst_GamesPage)
#include "tst_gamespage.moc"
