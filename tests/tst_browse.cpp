// Browsing for files and the read-me viewer: each Browse button's filter and
// default extension, where a pick lands, a cancel, and the full-window read-mes.
#include "ui/dialogs/BrowseDialog.h"
#include "ui/widgets/ByteLineEdit.h"
#include "MainWindowFixture.h"
#include "ui/dialogs/VexlorKitReadMe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Each test function gets a fresh working-folder guard, program folder and shown main window from
// init, and cleanup drops them in the reverse order of their creation, so no test sees another's
// files, working folder or dialog state.
class tst_Browse : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pickLandsInItsRowOnly_data();
    void pickLandsInItsRowOnly();
    void cancelChangesNothingAndFilterComesBack();
    void emulatorTypeListsPrograms_data();
    void emulatorTypeListsPrograms();
    void missingFolderIsRefused();
    void startupDirectoryInTheRoot();
    void newEmulatorShowsItsReadMe();
    void viewerShowsThePageText_data();
    void viewerShowsThePageText();
    void dialogOpensWithAnEmptyName();
    void nothingOfTheDialogOutlivesIt();

private:
    QStringList savedLines();

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<TVexlorKitMainForm> form;
};

namespace {

// Creates a one-byte file and sets its permissions. The default gives no execute bit to anyone. A
// failed QVERIFY here returns from this helper only; the failure is still recorded against the
// running test.
void Touch(const QString &path, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    QVERIFY(file.setPermissions(permissions));
}

// The names the dialog lists in the folder it shows, in order of name.
QStringList Listed(QWidget *dialog)
{
    // The rows under the view's root index are the entries of the folder the dialog shows. They
    // are sorted so a comparison does not depend on the model's own order. The model can fill
    // after the dialog opens, so callers compare with QTRY_COMPARE.
    const auto *view = dialog->findChild<QListView *>("listView");
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// Types a name into the dialog's file-name field and presses its Open button.
void TypeAndOpen(QWidget *dialog, const QString &name)
{
    // Sets the field directly instead of typing and calls the dialog's own accept, so the dialog's
    // checks on the name still run. A refused name leaves it open, as missingFolderIsRefused
    // relies on. The static_cast assumes the dialog is a BrowseDialog.
    dialog->findChild<QLineEdit *>("fileNameEdit")->setText(name);
    static_cast<BrowseDialog *>(dialog)->accept();
}

// Keys as the window system delivers them to a window: to its open popup, if
// any, else to its focused control.
void TypeKeys(QWidget *window, const QString &typed)
{
    // Characters outside Latin-1 become 0 under toLatin1; the tests type only ASCII names.
    for (const QChar c : typed)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

void PressEnter(QWidget *window)
{
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
}

QString FileNameShown(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>("fileNameEdit")->text();
}

} // namespace

// The window is started only after the current folder is the program folder and the ini names that
// folder. pickLandsInItsRowOnly depends on this when it expects the dialog to start there with
// that one folder as its whole history.
void tst_Browse::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
    QDir::setCurrent(folder->path());
    folder->writeIni(VexlorKitSection(folder->path()));
    form = StartWindow(*folder);
    QVERIFY(ShowWindow(*form));
}

void tst_Browse::cleanup()
{
    // The window goes first, while the folder it was started from still exists; the folder goes
    // before the working-folder guard.
    form.reset();
    folder.reset();
    cwd.reset();
}

QStringList tst_Browse::savedLines()
{
    // The settings record is split into lines so a test can tell exactly which keys a browse
    // changed.
    return QString::fromUtf8(SettingsOf(*form->SettingsRecord())).split('\n');
}

// Worked rows: "new cassette" types "tape", no such file exists, and "tape.cas" is stored, so a
// new name gets the row's extension. "extension of its own" keeps "lpt.txt" as typed. An existing
// "vexlor" is stored without an extension. The startup row types "games/start.dsk" and stores only
// "games/". An empty ownFilter means the dialog offers only "All files (*)".
void tst_Browse::pickLandsInItsRowOnly_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("ownFilter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::newRow("emulator, no extension")
        << "VexlorPathButton" << "VexlorPathEdit" << "Applications (*.exe)" << "vexlor" << true << "vexlor"
        << "VexlorPath";
    QTest::newRow("rom image") << "WPButton" << "WPEdit" << "ROM images (*.rom)" << "wp.rom" << true << "wp.rom"
                               << "WPImage";
    QTest::newRow("new cassette") << "CassetteBButton" << "CassetteBEdit" << "Cassette images (*.cas)" << "tape"
                                  << false << "tape.cas" << "CassetteB";
    QTest::newRow("disk") << "DiskCButton" << "DiskCEdit" << "Disk images (*.dsk)" << "game.dsk" << true
                          << "game.dsk" << "DiskC";
    QTest::newRow("new cartridge") << "CartridgeButton" << "CartridgeEdit" << "ROM images (*.rom)" << "cart" << false
                                   << "cart.rom" << "Cartridge";
    QTest::newRow("new snapshot") << "SnapButton" << "SnapEdit" << "Snapshots (*.snp)" << "state" << false
                                  << "state.snp" << "Snapshot";
    QTest::newRow("new sound log") << "SoundLogButton" << "SoundLogEdit" << "Sound log files (*.snd)" << "music"
                                   << false << "music.snd" << "SoundLog";
    QTest::newRow("new printer log") << "PrinterLogButton" << "PrinterLogEdit" << "Raw printer data (*.prn)" << "out"
                                     << false << "out.prn" << "PrinterLog";
    QTest::newRow("extension of its own") << "ParallelLogButton" << "ParallelLogEdit" << "Raw printer data (*.prn)"
                                          << "lpt.txt" << false << "lpt.txt" << "ParallelLog";
    QTest::newRow("startup directory") << "StartupDirectoryButton" << "StartupDirectoryEdit" << ""
                                       << "games/start.dsk" << true << "games/" << "StartupDirectory";
}

void tst_Browse::pickLandsInItsRowOnly()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, ownFilter);
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(QString, stored);
    QFETCH(QString, key);
    // Every row gets the games folder, though only the startup-directory row's pick lies inside
    // it.
    QDir(folder->path()).mkdir("games");
    if (exists)
        Touch(folder->path() + "/" + typed);
    const QStringList before = savedLines();

    QStringList filters, history;
    QString title, selectedFilter, shownName, startFolder;
    // The answer records what the dialog shows at opening, before TypeAndOpen changes its field.
    const ModalAnswer pick([&](QWidget *dialog) {
        auto *files = static_cast<QFileDialog *>(dialog);
        title = files->windowTitle();
        filters = files->nameFilters();
        selectedFilter = files->selectedNameFilter();
        history = files->history();
        shownName = files->findChild<QLineEdit *>("fileNameEdit")->text();
        startFolder = files->directory().absolutePath();
        TypeAndOpen(dialog, typed);
    });
    ShowControl(*form, button);
    QTest::mouseClick(form->findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(pick.answered());

    QCOMPARE(title, "Browse");
    // The row's own filter comes first and is the one selected; the catch-all filter always
    // follows it.
    const QStringList expected = ownFilter.isEmpty() ? QStringList{"All files (*)"}
                                                     : QStringList{ownFilter, "All files (*)"};
    QCOMPARE(filters, expected);
    QCOMPARE(selectedFilter, expected.first());
    QCOMPARE(history, QStringList{folder->path()}); // no earlier places, only this one
    QVERIFY(shownName.isEmpty());
    QCOMPARE(startFolder, folder->path());

    const QString path = folder->path() + "/" + stored;
    QCOMPARE(form->findChild<QLineEdit *>(edit)->text(), path);
    // before.value(i) yields an empty string past the end of the old lines, so a line the pick
    // added also counts as changed. Exactly one line may differ: the row's key with the full path.
    QStringList changed;
    const QStringList after = savedLines();
    for (int i = 0; i < after.size(); ++i)
        if (after[i] != before.value(i))
            changed << after[i];
    QCOMPARE(changed, QStringList{key + "=" + path});
    // The next browse, and the next run, start where this pick was made.
    QTRY_COMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());
}

void tst_Browse::cancelChangesNothingAndFilterComesBack()
{
    QDir(folder->path()).mkdir("elsewhere");
    auto *eos = ShowControl<QLineEdit>(*form, "EOSEdit");
    // Typed and left with Tab, so the record already holds "/kept.rom" before the cancelled
    // browse.
    Retype(eos, "/kept.rom");
    QTest::keyClick(eos, Qt::Key_Tab);
    auto *browse = form->findChild<QPushButton *>("EOSButton");
    {
        // This answer is held in a block, so it ends before the second answer is set up for the
        // next click. It moves to another filter and folder and then cancels. None of that may
        // reach the record, the edit or the working folder.
        const ModalAnswer wander([&](QWidget *dialog) {
            auto *files = static_cast<QFileDialog *>(dialog);
            files->selectNameFilter("All files (*)");
            files->setDirectory(folder->path() + "/elsewhere");
            files->reject();
        });
        browse->click();
        QVERIFY(wander.answered());
    }
    QCOMPARE(form->SettingsRecord()->EOSImage, std::string("/kept.rom"));
    QCOMPARE(eos->text(), "/kept.rom");
    QCOMPARE(QDir::currentPath(), folder->path());

    QString selected;
    const ModalAnswer look([&](QWidget *dialog) {
        selected = static_cast<QFileDialog *>(dialog)->selectedNameFilter();
        static_cast<QFileDialog *>(dialog)->reject();
    });
    // The filter chosen before the cancel must not carry over: the ROM row opens on its own filter
    // again.
    browse->click();
    QCOMPARE(selected, "ROM images (*.rom)");
}

// typeKeys go to the file-type list: Down moves to "All files (*)", Up returns to the row's own
// type. "VexlorKit.ini" appears only in the all-files list; it is the ini that init wrote.
void tst_Browse::emulatorTypeListsPrograms_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("typeKeys"); // pressed on the file type list
    QTest::addColumn<QStringList>("listed");
    const QStringList programs{"emu", "old.EXE", "program", "script"};
    const QStringList all{"VexlorKit.ini", "emu", "game.rom", "notes.txt", "old.EXE", "program", "script"};
    QTest::newRow("emulator row") << "VexlorPathButton" << QList<int>{} << programs;
    QTest::newRow("emulator row, all files") << "VexlorPathButton" << QList<int>{Qt::Key_Down} << all;
    QTest::newRow("emulator row, all files and back")
        << "VexlorPathButton" << QList<int>{Qt::Key_Down, Qt::Key_Up} << programs;
    QTest::newRow("ROM row") << "EOSButton" << QList<int>{} << QStringList{"emu", "game.rom"};
}

// A program here has no extension: the emulator row's own type lists programs
// (an execute bit for anyone), and folders to find them in.
void tst_Browse::emulatorTypeListsPrograms()
{
    QFETCH(QString, button);
    QFETCH(QList<int>, typeKeys);
    QFETCH(QStringList, listed);
    // Among the expected programs, "old.EXE" has no execute bit but is still listed, so the
    // emulator's own type matches ".exe" in any case. "notes.txt" and "game.rom" are never listed
    // as programs.
    QDir(folder->path()).mkdir("emu");
    Touch(folder->path() + "/program", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Touch(folder->path() + "/script", QFile::ReadOwner | QFile::ReadOther | QFile::ExeOther);
    Touch(folder->path() + "/old.EXE");
    Touch(folder->path() + "/notes.txt");
    Touch(folder->path() + "/game.rom");

    // The flag is set only after the listing matched; a failed QTRY_COMPARE returns from the
    // lambda early, so the failure also shows here as seen being false.
    bool seen = false;
    const ModalAnswer look([&](QWidget *dialog) {
        auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
        for (const int key : typeKeys)
            QTest::keyClick(types, Qt::Key(key));
        QTRY_COMPARE(Listed(dialog), listed);
        seen = true;
        static_cast<QFileDialog *>(dialog)->reject();
    });
    form->findChild<QPushButton *>(button)->click();
    QVERIFY(look.answered());
    QVERIFY(seen);
}

// A second answer, for the "QMessageBox" class, handles the warning that accept raises inside the
// browse dialog. It closes the warning; the browse dialog must still be open afterwards and is
// then cancelled.
void tst_Browse::missingFolderIsRefused()
{
    QString warning;
    bool stillOpen = false;
    const ModalAnswer pick([&](QWidget *dialog) {
        const ModalAnswer refuse([&](QWidget *box) {
            warning = box->findChild<QLabel *>("qt_msgbox_label")->text();
            box->close();
        }, "QMessageBox");
        TypeAndOpen(dialog, "nofolder/x.rom");
        stillOpen = dialog->isVisible();
        static_cast<QFileDialog *>(dialog)->reject();
    });
    ShowControl<QPushButton>(*form, "OS7Button")->click();
    // The relative name "nofolder/x.rom" is resolved against the shown folder, so the warning
    // names the absolute missing folder.
    QCOMPARE(warning, "The folder \"" + folder->path() + "/nofolder\" does not exist.");
    QVERIFY(stillOpen);
    // The refused pick leaves OS7Image as empty as init's ini left it.
    QVERIFY(form->SettingsRecord()->OS7Image.empty());
}

// A file that does not exist, directly under the root: only its folder is kept, and that folder is
// stored as a single "/".
void tst_Browse::startupDirectoryInTheRoot()
{
    const ModalAnswer pick([](QWidget *dialog) { TypeAndOpen(dialog, "/vexlorkit-no-such-file.dsk"); });
    ShowControl<QPushButton>(*form, "StartupDirectoryButton")->click();
    QCOMPARE(form->SettingsRecord()->StartupDirectory, std::string("/"));
    QCOMPARE(Find<QLineEdit>(*form, "StartupDirectoryEdit")->text(), "/");
}

// A new emulator is picked beside its read-me file. The read-me page (page 6) must then show that
// file's text. It appears after the pick, so QTRY_COMPARE waits for it.
void tst_Browse::newEmulatorShowsItsReadMe()
{
    QDir(folder->path()).mkdir("emu");
    Touch(folder->path() + "/emu/vexlor");
    QFile readMe(folder->path() + "/emu/Vexlor.txt");
    QVERIFY(readMe.open(QIODevice::WriteOnly));
    readMe.write("Vexlor\nmanual\n");
    readMe.close();
    const ModalAnswer pick([](QWidget *dialog) { TypeAndOpen(dialog, "emu/vexlor"); });
    ShowControl<QPushButton>(*form, "VexlorPathButton")->click();
    ShowPage(*form, 6);
    QTRY_COMPARE(Find<QPlainTextEdit>(*form, "VexlorReadMeMemo")->toPlainText(), "Vexlor\nmanual\n");
}

// The program folder holds no read-me files, so both page memos and viewers show the "Cannot find"
// text.
void tst_Browse::viewerShowsThePageText_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("own read-me") << "VexlorKitReadMeButton" << "VexlorKit Read Me" << "Cannot find VexlorKit.txt";
    QTest::newRow("emulator's read-me") << "VexlorReadMeButton" << "Vexlor Read Me" << "Cannot find Vexlor.txt";
}

void tst_Browse::viewerShowsThePageText()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    // The page's memo is named after its button: "VexlorReadMeButton" gives "VexlorReadMeMemo".
    ShowPage(*form, 6);
    // The read-me is read beside the window.
    QTRY_COMPARE(form->findChild<QPlainTextEdit *>(QString(button).replace("Button", "Memo"))->toPlainText(), text);
    QString shownCaption, shownText;
    bool wraps = false;
    // Answers the next dialog of class TReadMeForm. It records the dialog's caption, text and wrap
    // mode, then clicks BitBtn1.
    const ModalAnswer look([&](QWidget *dialog) {
        auto *viewer = static_cast<TReadMeForm *>(dialog);
        shownCaption = viewer->windowTitle();
        shownText = viewer->ReadMeMemo->toPlainText();
        wraps = viewer->ReadMeMemo->lineWrapMode() == QPlainTextEdit::WidgetWidth;
        viewer->BitBtn1->click();
    }, "TReadMeForm");
    form->findChild<QPushButton *>(button)->click();
    QVERIFY(look.answered());
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownText, text);
    QVERIFY(wraps);
}

// One dialog serves every row: the name picked on one row must not wait in its
// file-name field to be picked again, with one Enter, on the next.
void tst_Browse::dialogOpensWithAnEmptyName()
{
    Touch(folder->path() + "/wp.rom");
    QStringList shown;
    const auto browse = [&](const char *button, const QString &typed) {
        const ModalAnswer answer([&](QWidget *dialog) {
            // Keys are sent only once the file-name field has focus, so they reach that field and
            // not another control.
            QTRY_COMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit *>("fileNameEdit"));
            shown << FileNameShown(dialog);
            TypeKeys(dialog, typed);
            PressEnter(dialog);
            // A dialog that did not take the Enter is left as a user leaves it.
            if (dialog->isVisible())
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        });
        ShowControl<QPushButton>(*form, button)->click();
        QVERIFY(answer.answered());
    };
    browse("WPButton", "wp.rom");
    // An empty string types nothing, so this browse presses Enter on a field that must be empty.
    browse("EOSButton", "");
    QCOMPARE(shown, QStringList({"", ""}));
    QCOMPARE(form->SettingsRecord()->WPImage, (folder->path() + "/wp.rom").toStdString());
    // EOSImage stays empty: Enter on the empty field picked nothing, and Escape closed the dialog.
    QCOMPARE(QByteArray::fromStdString(form->SettingsRecord()->EOSImage), QByteArray());
}

// A name picked with Enter while the file-name field offers completions: the
// list of completions is a window of its own and must close with the dialog.
void tst_Browse::nothingOfTheDialogOutlivesIt()
{
    // With these files, typing "disk1" has a completion to offer, which opens the popup list.
    Touch(folder->path() + "/disk1.dsk");
    Touch(folder->path() + "/disk2.dsk");
    bool offered = false;
    const ModalAnswer answer([&](QWidget *dialog) {
        QTRY_COMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit *>("fileNameEdit"));
        TypeKeys(dialog, "disk1");
        // The folder's files are read by a thread of the dialog's own.
        offered = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
        TypeKeys(dialog, ".dsk");
        PressEnter(dialog);
        // The first Enter can be taken by the still-open completion popup, so a second Enter is
        // sent to the dialog.
        if (dialog->isVisible())
            PressEnter(dialog);
    });
    ShowControl<QPushButton>(*form, "DiskAButton")->click();
    QVERIFY(answer.answered());
    QVERIFY(offered);
    QCOMPARE(form->SettingsRecord()->DiskA, (folder->path() + "/disk1.dsk").toStdString());
    // Pending events run first, so a window being hidden is no longer counted as visible.
    QApplication::processEvents();
    QStringList shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window->metaObject()->className();
    // The main window is the only visible top-level window left.
    QCOMPARE(shown, QStringList{"TVexlorKitMainForm"});
}

// One application object serves every test function of this class, so each test starts its own
// window in init.
QTEST_MAIN(tst_Browse)
#include "tst_browse.moc"
