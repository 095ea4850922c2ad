// The fixed-size main window at any desktop font: its designed size or larger in
// proportion, always the desktop's font, within the screen with pages that scroll
// where the screen is too small, every caption whole, pages that need no more
// room than was worked out for them before they were built, and a focus chain
// that does not depend on the order they were built.
#include "ui/text/AccessKey.h"
#include "ui/form/FormMetrics.h"
#include "MainWindowFixture.h"
#include "ui/form/PageGrid.h"
#include "ui/form/SettingsForm.h"
#include "ui/window/WindowPlace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr QSize DesignedSize(592, 459);

// A row for each size of the desktop's font.
void AddFontRows(std::initializer_list<double> sizes)
{
    QTest::addColumn<double>("desktopPoints");
    for (const double points : sizes)
        QTest::addRow("%g pt", points) << points;
}

// The Tab stops from the tabs round to them again, each by its name, a radio
// group under the group's name: its items are one stop.
QStringList FocusChain(const TVexlorKitMainForm &form, const QWidget *within = nullptr)
{
    QWidget *tabs = Find<QTabWidget>(form, "MainPageControl")->tabBar();
    QStringList chain;
    QWidget *widget = tabs;
    do {
        widget = widget->nextInFocusChain();
        if ((within && !within->isAncestorOf(widget)) || !(widget->focusPolicy() & Qt::TabFocus) || widget->isHidden())
            continue;
        QString name = widget->objectName();
        if (qobject_cast<QRadioButton *>(widget) && name.isEmpty())
            name = widget->parentWidget()->objectName();
        if (chain.isEmpty() || chain.last() != name)
            chain << name;
    } while (widget != tabs);
    return chain;
}

} // namespace

class tst_Layout : public QObject {
    Q_OBJECT

private slots:
    void init() { cwd = std::make_unique<WorkingFolderGuard>(); }
    void cleanup() { cwd.reset(); }
    void everyCaptionIsWhole_data();
    void everyCaptionIsWhole();
    void pagesScrollOnlyWhereTheScreenIsTooSmall_data();
    void pagesScrollOnlyWhereTheScreenIsTooSmall();
    void pageNeedsHoldTheBuiltPages_data();
    void pageNeedsHoldTheBuiltPages();
    void shortEstimateGrowsTheWindowInsteadOfCutting();
    void firstFrameIsTheFinalOne_data();
    void firstFrameIsTheFinalOne();
    void explanationWrapsToTheWidthItHas_data();
    void explanationWrapsToTheWidthItHas();
    void memosShowTheirScrollBars_data();
    void memosShowTheirScrollBars();
    void pagesButtonsAndHelpReadAsWritten();
    void tabOrderFollowsThePages_data();
    void tabOrderFollowsThePages();
    void focusChainIsTheSameWhateverTheBuildOrder();

private:
    std::unique_ptr<TVexlorKitMainForm> start(const QByteArray &page = "0");

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
};

std::unique_ptr<TVexlorKitMainForm> tst_Layout::start(const QByteArray &page)
{
    folder = std::make_unique<ProgramFolder>();
    folder->writeIni(VexlorKitSection(QDir::currentPath(), page));
    return StartWindow(*folder);
}

void tst_Layout::everyCaptionIsWhole_data()
{
    AddFontRows({7, 9, 12, 14});
}

// The window is its designed size, or larger with its sides in the same ratio,
// as far as the screen has room; its font is the desktop's, never smaller; and
// nothing is cut off.
void tst_Layout::everyCaptionIsWhole()
{
    QFETCH(double, desktopPoints);
    const DesktopFont desktop(desktopPoints);
    auto form = start();
    QVERIFY(ShowWindow(*form));

    QCOMPARE(form->font().pointSizeF(), desktopPoints);
    const QSize size = form->size();
    const QString shown = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const QSize room = form->screen()->availableGeometry().size() - FrameAllowance;
    QVERIFY2(size.width() <= room.width() && size.height() <= room.height(), qPrintable(shown));
    if (size.width() < room.width() && size.height() < room.height()) {
        QVERIFY2(size.width() >= DesignedSize.width() && size.height() >= DesignedSize.height(), qPrintable(shown));
        QVERIFY2(qAbs(size.height() - size.width() * double(DesignedSize.height()) / DesignedSize.width()) <= 1,
                 qPrintable(shown));
    }

    QTabWidget *pages = Find<QTabWidget>(*form, "MainPageControl");
    // Every tab whole; or, on a screen too narrow for them all, arrows that reach
    // the ones that are not.
    QTabBar *bar = pages->tabBar();
    int tabsWidth = 0;
    for (int tab = 0; tab < bar->count(); ++tab)
        tabsWidth += bar->tabRect(tab).width();
    if (tabsWidth <= bar->width()) {
        for (int tab = 0; tab < bar->count(); ++tab)
            QVERIFY2(bar->rect().contains(bar->tabRect(tab)), qPrintable(ShownCaption(bar->tabText(tab))));
    } else {
        QVERIFY2(size.width() == room.width(), qPrintable(shown));
        const QList<QToolButton *> arrows = bar->findChildren<QToolButton *>();
        QVERIFY(std::any_of(arrows.begin(), arrows.end(), [](QToolButton *arrow) { return arrow->isVisible(); }));
    }
    for (int page = 0; page < pages->count(); ++page) {
        ShowPage(*form, page);
        QWidget *sheet = PageSheet(*form, page);
        for (QWidget *widget : sheet->findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            const QString where = ShownCaption(pages->tabText(page)) + ": " + widget->objectName() + " "
                                  + widget->metaObject()->className();
            const auto *label = qobject_cast<QLabel *>(widget);
            const auto *button = qobject_cast<QAbstractButton *>(widget);
            const bool captioned = (label && !label->wordWrap()) || (button && !button->text().isEmpty())
                                   || qobject_cast<QGroupBox *>(widget) || qobject_cast<QComboBox *>(widget);
            if (captioned)
                QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(where));
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(where));
            if (const auto *box = qobject_cast<QComboBox *>(widget)) {
                // The field the style leaves for the item holds the longest item.
                QStyleOptionComboBox option;
                option.initFrom(box);
                option.frame = true;
                const QRect field =
                    box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
                for (int item = 0; item < box->count(); ++item)
                    QVERIFY2(field.width() >= box->fontMetrics().horizontalAdvance(box->itemText(item)),
                             qPrintable(where + ": " + box->itemText(item)));
            }
            if (const auto *text = qobject_cast<QPlainTextEdit *>(widget); text && text->objectName() == "Memo2") {
                // The explanation shows every line, the first at the top.
                QTextCursor end(text->document());
                end.movePosition(QTextCursor::End);
                QCOMPARE(text->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
                QVERIFY2(text->cursorRect(end).bottom() < text->viewport()->height(), qPrintable(where));
            }
        }
    }
}

void tst_Layout::explanationWrapsToTheWidthItHas_data()
{
    AddFontRows({9, 14});
}

// The User page's explanation takes the width the page gives it and wraps there,
// also on a screen too small for the window at a large font: nothing of it runs
// off to the side, and every line shows.
void tst_Layout::explanationWrapsToTheWidthItHas()
{
    QFETCH(double, desktopPoints);
    const DesktopFont desktop(desktopPoints);
    auto form = start("4");
    QVERIFY(ShowWindow(*form));
    auto *text = ShowControl<QPlainTextEdit>(*form, "Memo2");
    QVERIFY(text);
    QApplication::processEvents();
    auto *scroller = qobject_cast<QScrollArea *>(PageSheet(*form, 4)->parentWidget()->parentWidget());
    QVERIFY(scroller);
    QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    const QPoint at = text->mapTo(scroller->viewport(), QPoint());
    QVERIFY(at.x() >= 0 && at.x() + text->width() <= scroller->viewport()->width());

    const qreal margin = text->document()->documentMargin();
    const QTextLayout *lines = text->document()->firstBlock().layout();
    QVERIFY(lines->lineCount() > 1);
    for (int line = 0; line < lines->lineCount(); ++line)
        QVERIFY2(lines->lineAt(line).naturalTextWidth() <= text->viewport()->width() - 2 * margin,
                 qPrintable(QString::number(line)));
    QTextCursor end(text->document());
    end.movePosition(QTextCursor::End);
    QCOMPARE(text->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
    QVERIFY(text->cursorRect(end).bottom() < text->viewport()->height());
}

void tst_Layout::pagesScrollOnlyWhereTheScreenIsTooSmall_data()
{
    QTest::addColumn<double>("desktopPoints");
    // Pages that scroll, and pages that do not, on every screen the tests run on:
    // 800 by 800 and larger.
    QTest::addColumn<QList<int>>("scrolling");
    QTest::addColumn<QList<int>>("still");
    QTest::newRow("9 pt, room for every page") << 9.0 << QList<int>() << QList<int>({0, 1, 2, 3, 4, 5, 6});
    QTest::newRow("14 pt") << 14.0 << QList<int>() << QList<int>();
    QTest::newRow("28 pt, too large for the screen") << 28.0 << QList<int>({3}) << QList<int>({6});
}

// The text stays at the desktop's size. A page scrolls where it needs more room
// than its tab has, and only then; every control of a page that scrolls comes
// into view when it takes the focus.
void tst_Layout::pagesScrollOnlyWhereTheScreenIsTooSmall()
{
    QFETCH(double, desktopPoints);
    QFETCH(QList<int>, scrolling);
    QFETCH(QList<int>, still);
    const DesktopFont desktop(desktopPoints);
    auto form = start();
    QVERIFY(ShowWindow(*form));
    QCOMPARE(form->font().pointSizeF(), desktopPoints);
    const QSize room = form->screen()->availableGeometry().size() - FrameAllowance;
    QVERIFY(form->width() <= room.width() && form->height() <= room.height());

    QTabWidget *pages = Find<QTabWidget>(*form, "MainPageControl");
    QList<int> scrolled;
    for (int page = 0; page < pages->count(); ++page) {
        ShowPage(*form, page);
        auto *scroller = pages->widget(page)->findChild<QScrollArea *>();
        QVERIFY(scroller);
        QWidget *sheet = PageSheet(*form, page);
        const QSize least = sheet->minimumSizeHint();
        const QSize tab = scroller->maximumViewportSize();
        const bool wide = least.width() > tab.width();
        const bool tall = least.height() > tab.height();
        const bool horizontal = scroller->horizontalScrollBar()->isVisible();
        const bool vertical = scroller->verticalScrollBar()->isVisible();
        const QString where = QStringLiteral("%1: needs %2x%3, has %4x%5")
                                  .arg(pages->tabText(page))
                                  .arg(least.width())
                                  .arg(least.height())
                                  .arg(tab.width())
                                  .arg(tab.height());
        if (!wide && !tall) {
            QVERIFY2(!horizontal && !vertical, qPrintable(where));
            QCOMPARE(sheet->size(), tab);
            continue;
        }
        scrolled << page;
        QVERIFY2(horizontal == wide || (horizontal && tall), qPrintable(where));
        QVERIFY2(vertical == tall || (vertical && wide), qPrintable(where));
        QVERIFY2(sheet->width() >= least.width() && sheet->height() >= least.height(), qPrintable(where));
        for (QWidget *control : sheet->findChildren<QWidget *>()) {
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(sheet))
                continue;
            control->setFocus();
            const QRect shown(control->mapTo(scroller->viewport(), QPoint()), control->size());
            const QRect view = scroller->viewport()->rect();
            QVERIFY2(control->width() > view.width() || control->height() > view.height() ? view.intersects(shown)
                                                                                             : view.contains(shown),
                     qPrintable(where + ": " + control->objectName()));
        }
    }
    for (const int page : scrolling)
        QVERIFY2(scrolled.contains(page), qPrintable(pages->tabText(page)));
    for (const int page : still)
        QVERIFY2(!scrolled.contains(page), qPrintable(pages->tabText(page)));
}

void tst_Layout::pageNeedsHoldTheBuiltPages_data()
{
    QTest::addColumn<double>("desktopPoints");
    QTest::addColumn<int>("page");
    const QStringList pages = {"Paths", "Images", "Video/Sound", "Miscellanious", "User", "Options", "Read Me"};
    for (const double points : {7.0, 9.0, 12.0, 14.0})
        for (int page = 0; page < pages.size(); ++page)
            QTest::addRow("%s, %g pt", qPrintable(pages[page]), points) << points << page;
}

// The window's size is worked out before any page exists, from what each page
// will need: that must hold the page as built, without much room to spare.
void tst_Layout::pageNeedsHoldTheBuiltPages()
{
    QFETCH(double, desktopPoints);
    QFETCH(int, page);
    const DesktopFont desktop(desktopPoints);
    auto form = start(QByteArray::number(page));
    const QSize need = Form::PageNeed(Form::Page(page), Form::FormMetrics(form->font()));
    const QSize built = PageSheet(*form, page)->layout()->totalMinimumSize();
    const QString sizes =
        QStringLiteral("worked out %1x%2, built %3x%4").arg(need.width()).arg(need.height()).arg(built.width()).arg(built.height());
    qInfo("%s", qPrintable(sizes));
    QVERIFY2(need.width() >= built.width() && need.height() >= built.height(), qPrintable(sizes));
    QVERIFY2(need.width() - built.width() <= 32 && need.height() - built.height() <= 32, qPrintable(sizes));
}

// A page that needs more than was worked out for it grows the window once it is
// built, as far as the screen has room, and scrolls beyond that: nothing is cut.
void tst_Layout::shortEstimateGrowsTheWindowInsteadOfCutting()
{
    const DesktopFont desktop(14);
    Form::SettingsForm::SetEstimateShortfall(QSize(150, 120));
    auto form = start("3");
    Form::SettingsForm::SetEstimateShortfall(QSize(0, 0));
    const QSize estimated = form->size();
    QVERIFY(ShowWindow(*form));
    VisitEveryPage(*form);
    // Where the screen has room for more.
    const QSize room = form->screen()->availableGeometry().size() - FrameAllowance;
    if (estimated.width() < room.width() && estimated.height() < room.height())
        QVERIFY2(form->width() > estimated.width() || form->height() > estimated.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(form->width()).arg(form->height())));
    QTabWidget *pages = Find<QTabWidget>(*form, "MainPageControl");
    for (int page = 0; page < pages->count(); ++page) {
        ShowPage(*form, page);
        const QWidget *sheet = PageSheet(*form, page);
        const QSize least = sheet->layout()->totalMinimumSize();
        QVERIFY2(sheet->width() >= least.width() && sheet->height() >= least.height(),
                 qPrintable(ShownCaption(pages->tabText(page))));
    }
}

void tst_Layout::firstFrameIsTheFinalOne_data()
{
    AddFontRows({9, 14});
}

// The window shows at its final size and fonts: building the other pages later
// changes neither, and every control of every page has the window's font.
void tst_Layout::firstFrameIsTheFinalOne()
{
    QFETCH(double, desktopPoints);
    const DesktopFont desktop(desktopPoints);
    auto form = start();
    QVERIFY(ShowWindow(*form));
    const QSize size = form->size();
    const QFont font = form->font();
    QHash<const QWidget *, QFont> fonts;
    for (const QWidget *widget : form->findChildren<QWidget *>())
        fonts[widget] = widget->font();

    VisitEveryPage(*form);
    QCOMPARE(form->size(), size);
    QCOMPARE(form->font(), font);
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        if (fonts.contains(widget))
            QCOMPARE(widget->font(), fonts[widget]);
        const bool captioned = qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget)
                               || qobject_cast<const QGroupBox *>(widget) || qobject_cast<const QComboBox *>(widget)
                               || qobject_cast<const QLineEdit *>(widget);
        if (captioned)
            QVERIFY2(widget->font() == font, qPrintable(widget->objectName()));
    }
}

void tst_Layout::memosShowTheirScrollBars_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("user options") << "UserOptionsMemo" << false;
    QTest::newRow("options") << "OptionsMemo" << true;
    QTest::newRow("own read-me") << "VexlorKitReadMeMemo" << true;
    QTest::newRow("emulator's read-me") << "VexlorReadMeMemo" << true;
}

// The memos that show text line for line have both scroll bars always; the user
// options wrap at the memo's width and keep their vertical one.
void tst_Layout::memosShowTheirScrollBars()
{
    QFETCH(QString, memo);
    QFETCH(bool, horizontal);
    auto form = start();
    QVERIFY(ShowWindow(*form));
    auto *shown = ShowControl<QPlainTextEdit>(*form, memo);
    QVERIFY(shown);
    QCOMPARE(shown->horizontalScrollBar()->isVisible(), horizontal);
    QVERIFY(shown->verticalScrollBar()->isVisible());
}

void tst_Layout::pagesButtonsAndHelpReadAsWritten()
{
    auto form = start();
    auto *pages = Find<QTabWidget>(*form, "MainPageControl");
    QStringList tabs;
    for (int page = 0; page < pages->count(); ++page)
        tabs << ShownCaption(pages->tabText(page));
    QCOMPARE(tabs,
             QStringList({"Paths", "Images", "Video/Sound", "Miscellanious", "User", "Options", "Read Me", "Games"}));

    QStringList strip;
    for (const char *name : {"LaunchButton", "CloseButton", "DefaultButton", "AboutButton"}) {
        const auto *button = Find<QPushButton>(*form, name);
        strip << ShownCaption(button->text()) + " | " + button->toolTip();
    }
    QCOMPARE(strip, QStringList({"Launch Vexlor | Start the emulator", "Close | Quit this program",
                                 "Reset All | Set all options to their default values",
                                 "About... | Show the way-cool about box"}));

    // One paragraph, which wraps to the width it has.
    QCOMPARE(ShowControl<QPlainTextEdit>(*form, "Memo2")->toPlainText(),
             "Here you can type any options not currently supported by VexlorKit. The options you type here will be "
             "passed to the emulator after all other options have been passed to it, so you can  overwrite almost all "
             "options set in the other tabs, e.g. If you select ColecoVision emulation and you  type \"-adam\" here, "
             "the emulator will start in Coleco ADAM mode.");
    QCOMPARE(ShowControl<QComboBox>(*form, "SoundComboBox")->count(), 8);
    QCOMPARE(ShowControl<QComboBox>(*form, "ExpansionModuleComboBox")->count(), 6);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

void tst_Layout::tabOrderFollowsThePages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("video/sound") << "VideoSoundSheet"
                                 << QStringList{"VideoModeRadioGroup", "OverscanCheckBox", "ShowAllSpritesCheckBox",
                                                "UPeriodEdit", "PaletteRadioGroup", "TDOSRadioGroup", "SoundComboBox",
                                                "VolumeEdit", "SoundQualityEdit", "PanningLevelEdit",
                                                "ReverbLevelEdit", "ChorusLevelEdit", "SpeakerChannelAEdit",
                                                "SpeakerChannelBEdit", "SpeakerChannelCEdit", "SpeakerChannelDEdit",
                                                "SoundLogEdit", "SoundLogButton"};
    // The two radio buttons under "With:" are one stop, at the checked one.
    QTest::newRow("miscellanious")
        << "MiscSheet"
        << QStringList{"EmulationModeRadioGroup", "IFreqEdit", "CPUSpeedEdit", "ExpansionModuleComboBox",
                       "ExpansionMouseRadioButton", "SensitivityEdit",
                       "CalibrateCheckBox", "VerboseCheckBox", "SyncCheckBox", "AutoSnapCheckBox",
                       "PrinterTypeRadioGroup", "JoystickRadioGroup", "SwapJoystickButtonsCheckBox",
                       "SwapKeyboardButtonsCheckBox", "SwapMouseButtonsCheckBox", "ReverseKeypadCheckBox",
                       "PrinterLogEdit", "PrinterLogButton", "ParallelLogEdit", "ParallelLogButton",
                       "ExpansionRAMEdit"};
    QTest::newRow("read me") << "ReadMeSheet"
                             << QStringList{"VexlorKitReadMeButton", "VexlorKitReadMeMemo", "VexlorReadMeButton",
                                            "VexlorReadMeMemo"};
}

// The focus chain through a page, a radio group's items counted once as the group.
void tst_Layout::tabOrderFollowsThePages()
{
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    auto form = start();
    VisitEveryPage(*form);
    QCOMPARE(FocusChain(*form, form->findChild<QWidget *>(page)), order);
}

// The pages in the order of their tabs, then the button strip, whichever page
// showed first and in whatever order the others were opened.
void tst_Layout::focusChainIsTheSameWhateverTheBuildOrder()
{
    QStringList forward;
    for (const QList<int> &order : {QList<int>{0, 1, 2, 3, 4, 5, 6}, QList<int>{6, 5, 4, 3, 2, 1, 0},
                                    QList<int>{3, 0, 6, 1, 5, 2, 4}}) {
        auto form = start(QByteArray::number(order.first()));
        for (int page : order)
            ShowPage(*form, page);
        const QStringList chain = FocusChain(*form);
        if (forward.isEmpty())
            forward = chain;
        QCOMPARE(chain, forward);
    }
    QCOMPARE(forward.mid(0, 3), QStringList({"VexlorPathEdit", "VexlorPathButton", "EOSEdit"}));
    QCOMPARE(forward.mid(forward.size() - 9),
             QStringList({"VexlorReadMeButton", "VexlorReadMeMemo", "LaunchButton", "CloseButton", "DefaultButton",
                          "SetupButton", "AboutButton", "MainPageControl", "qt_tabwidget_tabbar"}));
}

QTEST_MAIN(tst_Layout)
#include "tst_layout.moc"
