// Where the keyboard's focus is always shows: every control that can take it looks
// different with it and without it, in the styles a desktop may give, a dark
// theme's included; the window starts with the focus on a field; and text that
// can only be read takes the keys of a viewer, with a caret that shows where.
#include "launch/EarlyStop.h"
#include "ui/dialogs/EarlyStopBox.h"
#include "ui/dialogs/SetupNameDialog.h"
#include "ui/dialogs/VexlorKitAboutBox.h"
#include "ui/dialogs/VexlorKitReadMe.h"
#include "ui/widgets/VisibleMarksStyle.h"
#include "MainWindowFixture.h"
#include "support/ThemePalettes.h"
#include "support/VisibleDifference.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class tst_FocusVisible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyControlShowsItsFocus_data();
    void everyControlShowsItsFocus();
    void focusedListDrawsItsItems_data();
    void focusedListDrawsItsItems();
    void windowStartsOnTheFirstControlOfItsPage_data();
    void windowStartsOnTheFirstControlOfItsPage();
    void readOnlyTextTakesAViewersKeys_data();
    void readOnlyTextTakesAViewersKeys();
};

namespace {

QImage Picture(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString NameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Goes once round the focus chain of the active window with Tab, from the control
// that has the focus, and names each control new to seen that looks the same with
// the focus and without it. A window of one control loses the focus to nothing.
QStringList Unmarked(const QString &where, QSet<QWidget *> &seen)
{
    QStringList unmarked;
    QWidget *start = QApplication::focusWidget();
    if (!start)
        return {where + ": nothing has the focus"};
    QWidget *focused = start;
    for (int step = 0; step < 200; ++step) {
        const QImage with = Picture(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        const bool alone = next == focused;
        if (alone)
            focused->clearFocus();
        const QImage without = Picture(focused);
        if (!seen.contains(focused)) {
            seen.insert(focused);
            if (!VisiblyDifferent(with, without))
                unmarked << where + ": " + NameOf(focused);
        }
        if (alone) {
            focused->setFocus(Qt::TabFocusReason);
            break;
        }
        focused = next;
        if (!focused || focused == start)
            break;
    }
    return unmarked;
}

// A dialog shown beside the window, with the focus where it opens.
QStringList UnmarkedIn(QWidget &dialog, const QString &where, QSet<QWidget *> &seen)
{
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }))
        return {where + ": did not take the focus"};
    QStringList unmarked = Unmarked(where, seen);
    dialog.hide();
    return unmarked;
}

} // namespace

void tst_FocusVisible::initTestCase()
{
    // A caret that blinks would be caught as often off as on.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    cleanup();
}

// The style the program uses on this desktop.
void tst_FocusVisible::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    UseVisibleMarks();
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void tst_FocusVisible::everyControlShowsItsFocus_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::newRow("Fusion") << "Fusion" << false;
    // The desktop themes of GTK give Qt their colours under Fusion: a dark one.
    QTest::newRow("Fusion, dark theme") << "Fusion" << true;
    QTest::newRow("Windows") << "Windows" << false;
}

void tst_FocusVisible::everyControlShowsItsFocus()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QApplication::setStyle(QStyleFactory::create(style));
    UseVisibleMarks();
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());

    const ProgramFolder folder;
    folder.writeIni(VexlorKitSection(folder.path()));
    const WorkingFolderGuard workingFolder;
    auto form = StartWindow(folder);
    QVERIFY(ShowWindow(*form));
    QTabWidget *pages = Find<QTabWidget>(*form, "MainPageControl");
    QSet<QWidget *> seen;
    QStringList unmarked;
    // Each page from its tab, round its controls and the buttons below them.
    for (int page = 0; page < pages->count(); ++page) {
        ShowPage(*form, page);
        pages->tabBar()->setFocus(Qt::TabFocusReason);
        if (page > 0)
            seen.insert(pages->tabBar());
        unmarked << Unmarked(pages->tabText(page), seen);
    }
    QVERIFY(seen.size() > pages->count());

    TReadMeForm viewer(form.get());
    viewer.ReadMeMemo->setPlainText(QStringLiteral("Read me\nwith two lines"));
    unmarked << UnmarkedIn(viewer, QStringLiteral("Read-me viewer"), seen);
    TAboutBox about(form.get());
    unmarked << UnmarkedIn(about, QStringLiteral("About box"), seen);
    SetupNameDialog name(form.get(), QStringLiteral("New Set-up"), "Pac",
                         [](const std::string &) { return QtFuture::makeReadyFuture(std::string()); });
    unmarked << UnmarkedIn(name, QStringLiteral("Set-up name"), seen);
    EarlyStop stop;
    stop.summary = "\"/opt/vexlor\" stopped after 0.4 seconds with exit status 3.";
    stop.lastLines = "cannot open cart.rom\nnot a cartridge";
    stop.logPath = "/home/u/.local/state/VexlorKit/vexlor.log";
    EarlyStopBox early(stop, form.get());
    unmarked << UnmarkedIn(early, QStringLiteral("Vexlor Stopped"), seen);
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u'\n')));
    form->FormDestroy();
}

void tst_FocusVisible::focusedListDrawsItsItems_data()
{
    everyControlShowsItsFocus_data();
}

// A list with the focus (the Browse dialog's) draws its items as it does without
// it: the mark goes round the current item and leaves what is inside alone.
void tst_FocusVisible::focusedListDrawsItsItems()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QApplication::setStyle(QStyleFactory::create(style));
    UseVisibleMarks();
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    QWidget window;
    auto *list = new QListWidget(&window);
    list->addItems({QStringLiteral("Donkey Kong.ini"), QStringLiteral("Pac.ini")});
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    auto *other = new QLineEdit(&window);
    other->move(0, list->height());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(list->hasFocus());
    const QImage with = Picture(list);
    other->setFocus(Qt::TabFocusReason);
    const QImage without = Picture(list);
    const QRect inside = list->visualItemRect(list->item(0)).adjusted(2, 2, -2, -2).translated(list->viewport()->pos());
    QCOMPARE(with.copy(inside), without.copy(inside));
    QVERIFY(VisiblyDifferent(with, without));
}

void tst_FocusVisible::windowStartsOnTheFirstControlOfItsPage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("first");
    QTest::newRow("Paths") << QByteArray("0") << "VexlorPathEdit";
    QTest::newRow("User") << QByteArray("4") << "UserOptionsMemo";
    QTest::newRow("Options") << QByteArray("5") << "OptionsMemo";
    QTest::newRow("Read Me") << QByteArray("6") << "VexlorKitReadMeButton";
}

// Typing goes into the page at once, and the mark shows where, as after a Tab.
void tst_FocusVisible::windowStartsOnTheFirstControlOfItsPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, first);
    const ProgramFolder folder;
    folder.writeIni(VexlorKitSection(folder.path(), page));
    const WorkingFolderGuard workingFolder;
    auto form = StartWindow(folder);
    QVERIFY(ShowWindow(*form));
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), first);
    const QImage with = Picture(focused);
    focused->clearFocus();
    QVERIFY(VisiblyDifferent(with, Picture(focused)));
    form->FormDestroy();
}

void tst_FocusVisible::readOnlyTextTakesAViewersKeys_data()
{
    QTest::addColumn<QString>("memo");
    QTest::newRow("option list") << "OptionsMemo";
    QTest::newRow("program's read-me") << "VexlorKitReadMeMemo";
    QTest::newRow("emulator's read-me") << "VexlorReadMeMemo";
    QTest::newRow("read-me viewer") << "ReadMeMemo";
}

// Ctrl+End and Ctrl+Home, the arrows, Shift to select and Ctrl+C, as in any viewer;
// what is read is never changed.
void tst_FocusVisible::readOnlyTextTakesAViewersKeys()
{
    QFETCH(QString, memo);
    const ProgramFolder folder;
    folder.writeIni(VexlorKitSection(folder.path()) + "[Vexlor]\nVexlorPath=" + QFile::encodeName(folder.path())
                    + "/vexlor\n");
    {
        QFile readMe(folder.path() + "/VexlorKit.txt");
        QVERIFY(readMe.open(QIODevice::WriteOnly));
        readMe.write("First line\nSecond line\nLast line\n");
    }
    {
        QFile readMe(folder.path() + "/Vexlor.txt");
        QVERIFY(readMe.open(QIODevice::WriteOnly));
        readMe.write("Emulator\nread-me\n");
    }
    const WorkingFolderGuard workingFolder;
    auto form = StartWindow(folder);
    QVERIFY(ShowWindow(*form));
    TReadMeForm viewer(form.get());
    QPlainTextEdit *text = nullptr;
    if (memo == "ReadMeMemo") {
        viewer.ReadMeMemo->setPlainText(QStringLiteral("First line\nSecond line\nLast line"));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        text = viewer.ReadMeMemo;
    } else {
        text = ShowControl<QPlainTextEdit>(*form, memo);
    }
    QVERIFY(text);
    // The emulator's read-me is read beside the window.
    QTRY_VERIFY(text->document()->lineCount() > 1 && !text->toPlainText().startsWith("Reading"));
    text->setFocus(Qt::ShortcutFocusReason);
    QTRY_VERIFY(text->hasFocus());
    const QString shown = text->toPlainText();

    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->textCursor().position(), shown.size());
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(text->textCursor().position(), 0);
    QTest::keyClick(text, Qt::Key_Down);
    QCOMPARE(text->textCursor().blockNumber(), 1);
    QTest::keyClick(text, Qt::Key_Right);
    QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
    const QString second = shown.section(u'\n', 1, 1);
    QCOMPARE(text->textCursor().selectedText(), second.mid(1));
    QApplication::clipboard()->clear();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), second.mid(1));
    QTest::keyClick(text, Qt::Key_X);
    QTest::keyClick(text, Qt::Key_Delete);
    QCOMPARE(text->toPlainText(), shown);
    viewer.hide();
    form->FormDestroy();
}

QTEST_MAIN(tst_FocusVisible)
#include "tst_focusvisible.moc"
