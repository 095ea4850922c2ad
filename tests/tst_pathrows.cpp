// Path rows at a glance: a mark on a path that cannot serve, files dropped from a
// file manager, and every field named by its caption for screen readers.
#include "MainWindowFixture.h"
#include "launch/PathCheck.h"
#include "settings/TVexlor.h"
#include "ui/widgets/UpDownSpinner.h"
#include "ui/window/VexlorKitMain.h"
#include "support/TimeLimit.h"
#include "ui/form/Bindings.h"
#include "ui/form/FormMetrics.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>
#include <sys/stat.h>

namespace {

// The edits, lists and memos that take the focus, as the form's table builds
// them row by row, apart from its pages: every one of them must be on a page.
QStringList FieldsOfTheTable()
{
    const Form::FormMetrics metrics(QApplication::font());
    QStringList fields;
    for (const Form::Binding &binding : Form::Bindings) {
        const std::unique_ptr<Form::BoundControl> control = binding.control->Build(0, metrics);
        const std::unique_ptr<QWidget> holder(control->Holder());
        std::vector<QWidget *> focusOrder;
        control->AddToFocusOrder(focusOrder);
        for (QWidget *widget : focusOrder)
            if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
                || qobject_cast<QPlainTextEdit *>(widget))
                fields << widget->objectName();
    }
    fields.sort();
    return fields;
}

} // namespace

class tst_PathRows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void markSaysWhyAPathCannotServe_data();
    void markSaysWhyAPathCannotServe();
    void marksFollowTheFilesAndTheStartupFolder();
    void slowCheckLeavesTheWindowFreeAndTheNewestAnswerShows();
    void hungStartupFolderHoldsOnlyTheRowsThatCountFromIt();
    void droppedFileIsPickedAsWithBrowse_data();
    void droppedFileIsPickedAsWithBrowse();
    void imagesDroppedOutsideTheRowsGoToTheirRows_data();
    void imagesDroppedOutsideTheRowsGoToTheirRows();
    void everyFieldIsNamedByItsCaption();

private:
    // @root in a text stands for the test's own folder.
    QString Path(const QString &text) const { return QString(text).replace("@root", root->path()); }
    void StartWindow(const QByteArray &vexlorSection);
    template <typename Widget>
    Widget *Shown(const char *name);
    QAction *Mark(QLineEdit *edit) const;

    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<TVexlorKitMainForm> form;
    QString savedFolder;
};

void tst_PathRows::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    savedFolder = QDir::currentPath();
    QVERIFY(QDir(root->path()).mkpath("emu/games") && QDir(root->path()).mkpath("roms")
            && QDir(root->path()).mkpath("logs") && QDir(root->path()).mkpath("work"));
    for (const char *file : {"roms/eos.rom", "emu/games/adventure.dsk", "emu/games/kong.col", "emu/games/b.dsk",
                             "emu/games/tape.cas", "emu/notes.txt"}) {
        QFile made(root->filePath(file));
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    QFile program(root->filePath("emu/vexlor"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    QVERIFY(program.setPermissions(program.permissions() | QFile::ExeOwner));
}

void tst_PathRows::cleanup()
{
    form.reset();
    QDir::setCurrent(savedFolder);
    root.reset();
}

// A window as the program starts it, its working folder @root/work.
void tst_PathRows::StartWindow(const QByteArray &vexlorSection)
{
    QFile ini(root->filePath("VexlorKit.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Vexlor]\n" + Path(QString::fromUtf8(vexlorSection)).toUtf8() + "[VexlorKit]\ncwd="
              + QFile::encodeName(root->filePath("work")) + "\nPage=0\n");
    ini.close();
    form = std::make_unique<TVexlorKitMainForm>(SettingsFile{QFile::encodeName(ini.fileName()).toStdString()},
                                                QFile::encodeName(root->filePath("VexlorKit.txt")).toStdString());
    form->FormCreate();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

// A control, after its page has been shown, which builds it.
template <typename Widget>
Widget *tst_PathRows::Shown(const char *name)
{
    QTabWidget *pages = Find<QTabWidget>(*form, "MainPageControl");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        if (auto *widget = pages->widget(page)->findChild<Widget *>(QString::fromLatin1(name)))
            return widget;
    }
    return nullptr;
}

QAction *tst_PathRows::Mark(QLineEdit *edit) const
{
    return edit->actions().isEmpty() ? nullptr : edit->actions().first();
}

void tst_PathRows::markSaysWhyAPathCannotServe_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("tip"); // "" for no mark

    QTest::newRow("emulator, a program") << QByteArray("VexlorPath=@root/emu/vexlor\n") << "VexlorPathEdit" << "";
    QTest::newRow("emulator, no program") << QByteArray("VexlorPath=@root/emu/notes.txt\n") << "VexlorPathEdit"
                                          << "Cannot start \"@root/emu/notes.txt\": Permission denied";
    QTest::newRow("emulator, missing") << QByteArray("VexlorPath=@root/emu/gone\n") << "VexlorPathEdit"
                                       << "Cannot start \"@root/emu/gone\": No such file or directory";
    QTest::newRow("emulator, empty") << QByteArray("VexlorPath=\n") << "VexlorPathEdit" << "";
    QTest::newRow("ROM image, there") << QByteArray("EOSImage=@root/roms/eos.rom\n") << "EOSEdit" << "";
    QTest::newRow("ROM image, missing")
        << QByteArray("WPImage=@root/roms/wp.rom\n") << "WPEdit" << "No such file: @root/roms/wp.rom";
    QTest::newRow("disk, a folder") << QByteArray("DiskB=@root/roms\n") << "DiskBEdit" << "No such file: @root/roms";
    QTest::newRow("disk, relative to the start-up folder")
        << QByteArray("StartupDirectory=@root/emu/games/\nDiskA=adventure.dsk\n") << "DiskAEdit" << "";
    QTest::newRow("disk, relative, where the emulator runs")
        << QByteArray("StartupDirectory=@root/emu/games/\nDiskA=notes.txt\n") << "DiskAEdit"
        << "No such file: @root/emu/games/notes.txt";
    QTest::newRow("start-up folder, there") << QByteArray("StartupDirectory=@root/emu/\n") << "StartupDirectoryEdit"
                                            << "";
    QTest::newRow("start-up folder, missing")
        << QByteArray("StartupDirectory=@root/nowhere/\n") << "StartupDirectoryEdit" << "No such folder: @root/nowhere/";
    QTest::newRow("log, its folder there") << QByteArray("SoundLog=@root/logs/new.snd\n") << "SoundLogEdit" << "";
    QTest::newRow("log, its folder missing")
        << QByteArray("PrinterLog=@root/gone/out.prn\n") << "PrinterLogEdit" << "No such folder: @root/gone/";
}

void tst_PathRows::markSaysWhyAPathCannotServe()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, edit);
    QFETCH(QString, tip);
    StartWindow(settings);
    auto *field = Shown<QLineEdit>(edit.toLatin1().constData());
    QVERIFY(field);
    QAction *mark = Mark(field);
    QVERIFY(mark);
    QTRY_COMPARE(mark->isVisible(), !tip.isEmpty());
    QTRY_COMPARE(mark->toolTip(), Path(tip));
    // The mark takes nothing from the row: its text stays as stored.
    QVERIFY(!field->text().contains("No such"));
}

// A mark follows what changes: a file that appears while the user is elsewhere,
// and a start-up folder that moves relative paths.
void tst_PathRows::marksFollowTheFilesAndTheStartupFolder()
{
    StartWindow("StartupDirectory=@root/emu/\nDiskA=adventure.dsk\n");
    auto *disk = Shown<QLineEdit>("DiskAEdit");
    QTRY_VERIFY(Mark(disk)->isVisible());

    auto *startup = Shown<QLineEdit>("StartupDirectoryEdit");
    startup->setFocus();
    startup->setText(root->filePath("emu/games/"));
    Shown<QLineEdit>("DiskAEdit");
    QTRY_VERIFY(!Mark(disk)->isVisible());

    auto *rom = Shown<QLineEdit>("OS7Edit");
    rom->setFocus();
    rom->setText(root->filePath("roms/os7.rom"));
    rom->clearFocus();
    QTRY_VERIFY(Mark(rom)->isVisible());
    QFile appeared(root->filePath("roms/os7.rom"));
    QVERIFY(appeared.open(QIODevice::WriteOnly));
    QEvent activated(QEvent::ActivationChange);
    QApplication::sendEvent(form.get(), &activated);
    QTRY_VERIFY(!Mark(rom)->isVisible());

    // Reset All empties the paths, and no empty path is marked.
    QTest::mouseClick(Find<QPushButton>(*form, "DefaultButton"), Qt::LeftButton);
    QVERIFY(!Mark(rom)->isVisible());
}

void tst_PathRows::slowCheckLeavesTheWindowFreeAndTheNewestAnswerShows()
{
    StartWindow("");
    auto *rom = Shown<QLineEdit>("EOSEdit");
    // The first check of the old path is held back until the newer one has shown.
    auto heldBack = std::make_shared<QSemaphore>();
    form->SetPathChecker([heldBack](PathRole, const std::string &path, const PathContext &) {
        if (path == "/old.rom") {
            heldBack->acquire();
            return std::optional<std::string>("old answer");
        }
        return path.empty() ? std::nullopt : std::optional<std::string>("new answer");
    });
    rom->setFocus();
    rom->setText("/old.rom");
    rom->clearFocus();
    // The window goes on taking input while the check waits.
    QTest::mouseClick(Find<QTabWidget>(*form, "MainPageControl")->tabBar(), Qt::LeftButton, {},
                      Find<QTabWidget>(*form, "MainPageControl")->tabBar()->tabRect(1).center());
    QCOMPARE(Find<QTabWidget>(*form, "MainPageControl")->currentIndex(), 1);
    Find<QTabWidget>(*form, "MainPageControl")->setCurrentIndex(0);
    rom->setFocus();
    rom->setText("/new.rom");
    rom->clearFocus();
    QTRY_COMPARE(Mark(rom)->toolTip(), QString("new answer"));
    heldBack->release(8);
    QTest::qWait(100);
    QCOMPARE(Mark(rom)->toolTip(), QString("new answer"));
}

// Every relative path counts from the start-up folder, whose mount hangs: each of
// their checks holds a thread until it answers. The absolute paths are marked all
// the same, however many rows wait.
void tst_PathRows::hungStartupFolderHoldsOnlyTheRowsThatCountFromIt()
{
    const TimeLimit limit(20);
    StartWindow("StartupDirectory=/mnt/hung/\nVexlorPath=vx\nEOSImage=@root/roms/gone.rom\nOS7Image=os7.rom\n"
                "CassetteA=a.cas\nCassetteB=b.cas\nDiskA=a.dsk\nDiskB=b.dsk\nDiskC=c.dsk\nDiskD=d.dsk\n"
                "Cartridge=c.rom\nSnapshot=s.snp\nPrinterLog=@root/gone/out.prn\n");
    auto hung = std::make_shared<QSemaphore>();
    form->SetPathChecker([hung](PathRole role, const std::string &path, const PathContext &context) {
        if (role != PathRole::StartupDirectory && !path.empty() && path.front() != '/') {
            hung->acquire();
            return std::optional<std::string>("answered late");
        }
        return PathProblem(role, path, context);
    });
    VisitEveryPage(*form);
    QTRY_COMPARE(Mark(Shown<QLineEdit>("EOSEdit"))->toolTip(), Path("No such file: @root/roms/gone.rom"));
    QTRY_COMPARE(Mark(Shown<QLineEdit>("PrinterLogEdit"))->toolTip(), Path("No such folder: @root/gone/"));
    QTRY_COMPARE(Mark(Shown<QLineEdit>("StartupDirectoryEdit"))->toolTip(), QString("No such folder: /mnt/hung/"));
    QVERIFY(!Mark(Shown<QLineEdit>("DiskDEdit"))->isVisible());
    hung->release(1000);
    QTRY_COMPARE(Mark(Shown<QLineEdit>("DiskDEdit"))->toolTip(), QString("answered late"));
}

void tst_PathRows::droppedFileIsPickedAsWithBrowse_data()
{
    QTest::addColumn<QString>("row"); // the edit of the row
    QTest::addColumn<bool>("ontoEdit"); // else onto the row's frame, as its caption and button pass it on
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("stored"); // "" when the drop is refused

    const QString disk = "file://@root/emu/games/adventure.dsk";
    QTest::newRow("file onto the edit") << "DiskAEdit" << true << QStringList{disk} << "@root/emu/games/adventure.dsk";
    QTest::newRow("file onto the row") << "DiskAEdit" << false << QStringList{disk} << "@root/emu/games/adventure.dsk";
    QTest::newRow("folder onto the start-up row")
        << "StartupDirectoryEdit" << false << QStringList{"file://@root/emu"} << "@root/emu/";
    QTest::newRow("file onto the start-up row") << "StartupDirectoryEdit" << true << QStringList{disk}
                                                << "@root/emu/games/";
    // Images the window would take elsewhere: on a row, the row refuses them.
    QTest::newRow("several files") << "DiskAEdit" << false << QStringList{disk, "file://@root/roms/eos.rom"} << "";
    QTest::newRow("remote file") << "DiskAEdit" << true << QStringList{"https://example.org/adventure.dsk"} << "";
    QTest::newRow("folder onto a file row") << "DiskAEdit" << true << QStringList{"file://@root/emu"} << "";
    QTest::newRow("missing file") << "DiskAEdit" << true << QStringList{"file://@root/emu/gone.dsk"} << "";
}

void tst_PathRows::droppedFileIsPickedAsWithBrowse()
{
    QFETCH(QString, row);
    QFETCH(bool, ontoEdit);
    QFETCH(QStringList, urls);
    QFETCH(QString, stored);
    StartWindow("");
    auto *edit = Shown<QLineEdit>(row.toLatin1().constData());
    QWidget *target = ontoEdit ? static_cast<QWidget *>(edit) : edit->parentWidget();
    QVERIFY(target->acceptDrops());
    QMimeData data;
    QList<QUrl> list;
    for (const QString &url : urls)
        list << QUrl(Path(url));
    data.setUrls(list);
    const QPoint at = target->rect().center();

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // What the data alone rules out is refused at once; what the file system
    // says comes as the drag moves on.
    if (list.size() != 1 || !list.first().isLocalFile())
        QVERIFY(!enter.isAccepted());
    const auto moveTaken = [&] {
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        return move.isAccepted();
    };
    QTRY_COMPARE(moveTaken(), !stored.isEmpty());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);

    const bool startup = row == "StartupDirectoryEdit";
    const auto setting = [&] {
        return QString::fromStdString(startup ? form->SettingsRecord()->StartupDirectory
                                              : form->SettingsRecord()->DiskA);
    };
    QTRY_COMPARE(setting(), Path(stored));
    QCOMPARE(edit->text(), Path(stored));
    if (stored.isEmpty())
        return;
    // As a pick with Browse: the working folder goes to the file's folder, and
    // the Options page shows the new path.
    QTRY_COMPARE(QDir::currentPath(), QFileInfo(Path(stored)).absolutePath());
    if (!startup)
        QVERIFY(Shown<QPlainTextEdit>("OptionsMemo")->toPlainText().contains(Path(stored)));
}

void tst_PathRows::imagesDroppedOutsideTheRowsGoToTheirRows_data()
{
    QTest::addColumn<QStringList>("files"); // under @root/emu/games
    // Each row's setting after the drop, as Browse would leave it; empty when refused.
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("one of each kind") << QStringList{"kong.col", "adventure.dsk", "tape.cas"}
                                      << QStringList{"Cartridge=kong.col", "DiskA=adventure.dsk", "CassetteA=tape.cas"};
    QTest::newRow("two disks in the order given")
        << QStringList{"b.dsk", "adventure.dsk"} << QStringList{"DiskA=b.dsk", "DiskB=adventure.dsk"};
    QTest::newRow("a file no row takes") << QStringList{"kong.col", "../notes.txt"} << QStringList{};
    QTest::newRow("more disks than rows") << QStringList(5, "b.dsk") << QStringList{};
    QTest::newRow("a file that has gone") << QStringList{"gone.rom"} << QStringList{};
}

// A drop on the window away from any path row: the images go into their rows by
// kind, the other rows as they were, and the change is saved as any edit is.
void tst_PathRows::imagesDroppedOutsideTheRowsGoToTheirRows()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, rows);
    StartWindow("DiskC=@root/old.dsk\nCartridge=@root/old.rom\n");
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(Path("@root/emu/games/" + file));
    data.setUrls(urls);
    // Over the tabs, away from every row.
    const QTabBar *tabs = Find<QTabWidget>(*form, "MainPageControl")->tabBar();
    const QPoint at = tabs->mapTo(form.get(), tabs->rect().center());

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    // The data alone rules out what no row can take; a missing file is found on the drop.
    QCOMPARE(enter.isAccepted(), !rows.isEmpty() || QTest::currentDataTag() == QByteArray("a file that has gone"));
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);

    if (rows.isEmpty()) {
        // Given time to arrive, nothing changed.
        QTest::qWait(200);
        QCOMPARE(QString::fromStdString(form->SettingsRecord()->Cartridge), Path("@root/old.rom"));
        QCOMPARE(QString::fromStdString(form->SettingsRecord()->DiskA), QString());
        return;
    }
    QTRY_COMPARE(QDir::currentPath(), Path("@root/emu/games"));
    const auto saved = [this] {
        QFile ini(root->filePath("VexlorKit.ini"));
        return ini.open(QIODevice::ReadOnly) ? QString::fromUtf8(ini.readAll()) : QString();
    };
    for (const QString &row : rows) {
        const QString name = row.section('=', 0, 0);
        const QString expected = Path("@root/emu/games/" + row.section('=', 1));
        QCOMPARE(Shown<QLineEdit>((name + "Edit").toLatin1().constData())->text(), expected);
        QTRY_VERIFY2(saved().contains("\n" + name + "=" + expected + "\n"), qPrintable(name));
    }
    // Rows the images do not take keep what they held.
    QCOMPARE(Shown<QLineEdit>("DiskCEdit")->text(), Path("@root/old.dsk"));
    if (!rows.join(' ').contains("Cartridge"))
        QCOMPARE(Shown<QLineEdit>("CartridgeEdit")->text(), Path("@root/old.rom"));
}

// Read as a screen reader reads them: each field by its caption, the caption tied
// to it, a list by its caption rather than its item, and the arrows of a number.
void tst_PathRows::everyFieldIsNamedByItsCaption()
{
    StartWindow("SoundDevice=3\n");
    const auto name = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(Shown<QLineEdit>("VolumeEdit")), QString("Initial volume:"));
    QCOMPARE(name(Shown<QComboBox>("SoundComboBox")), QString("Device:"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Find<QComboBox>(*form, "SoundComboBox"))->text(QAccessible::Value),
             QString("Adlib+SoundBlaster"));
    QCOMPARE(name(Shown<QComboBox>("ExpansionModuleComboBox")), QString("Expansion module emulation:"));
    QCOMPARE(name(Shown<QPlainTextEdit>("UserOptionsMemo")), QString("User-defined options:"));

    QStringList fields;
    QTabWidget *pages = Find<QTabWidget>(*form, "MainPageControl");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        for (QWidget *field : pages->widget(page)->findChildren<QWidget *>()) {
            const bool edit = qobject_cast<QLineEdit *>(field);
            const bool list = qobject_cast<QComboBox *>(field);
            const bool memo = qobject_cast<QPlainTextEdit *>(field) && field->focusPolicy() != Qt::NoFocus;
            if (!edit && !list && !memo)
                continue;
            const QString where = field->objectName();
            fields << where;
            QVERIFY2(!name(field).isEmpty(), qPrintable(where));
            if (field == Find<QComboBox>(*form, "ExpansionModuleComboBox"))
                continue; // named by its group, the only caption it has
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(field);
            const auto labels = reader->relations(QAccessible::Label);
            QVERIFY2(labels.size() == 1, qPrintable(where));
            QCOMPARE(labels.first().first->text(QAccessible::Name), name(field));
        }
        for (auto *spinner : pages->widget(page)->findChildren<UpDownSpinner *>()) {
            const auto arrows = spinner->findChildren<QToolButton *>();
            QCOMPARE(arrows.size(), 2);
            const QString field = name(spinner->Associate());
            QCOMPARE(QStringList({name(arrows[0]), name(arrows[1])}), QStringList({"Increase", "Decrease"}));
            for (QToolButton *arrow : arrows)
                QCOMPARE(QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Description) + ":", field);
        }
    }
    // The form's fields, and the Games page's filter.
    fields.sort();
    QStringList expected = FieldsOfTheTable() << "GameFilterEdit";
    expected.sort();
    QCOMPARE(fields, expected);
}

QTEST_MAIN(tst_PathRows)
#include "tst_pathrows.moc"
