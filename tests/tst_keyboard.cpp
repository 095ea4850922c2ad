// The main window from the keyboard: every access key is the only one of its
// letter where it shows and leads to its control, a group of radio buttons is one
// Tab stop at its checked button whose arrow keys move the check and store it, and
// the page keys turn the pages wherever the focus is.
#include "ui/text/AccessKey.h"
#include "ui/form/FormMetrics.h"
#include "MainWindowFixture.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/TitledBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The settings the window starts with: no radio button checked is the first of
// its group, and the volume is not its default.
const QByteArray Settings = "[Vexlor]\nVideoMode=2\nPalette=1\nTDOSVideoMode=1\nEmuMode=1\nPrinterType=2\n"
                            "Joystick=3\nExpansionModuleDevice=1\nVolume=4\n";

// An access key of a page: the letter, the control it leads to (a radio group by
// its name, for its checked button), and whether it also clicks the control.
struct PageKey {
    int page;
    char key;
    const char *control;
    bool clicks;
};

const std::vector<PageKey> PageKeys = {
    {0, 'T', "VexlorPathEdit", false},
    {0, 'E', "EOSEdit", false},
    {0, 'W', "WPEdit", false},
    {0, '7', "OS7Edit", false},
    {0, 'D', "StartupDirectoryEdit", false},
    {1, 'E', "DiskAEdit", false},
    {1, 'B', "DiskBEdit", false},
    {1, 'K', "DiskCEdit", false},
    {1, 'D', "DiskDEdit", false},
    {1, 'T', "CartridgeEdit", false},
    {1, 'F', "SnapEdit", false},
    {2, 'E', "VideoModeRadioGroup", false},
    {2, 'W', "ShowAllSpritesCheckBox", true},
    {2, 'X', "UPeriodEdit", false},
    {2, 'D', "SoundComboBox", false},
    {2, 'T', "VolumeEdit", false},
    {2, 'Q', "SoundQualityEdit", false},
    {2, 'B', "ReverbLevelEdit", false},
    {2, 'H', "ChorusLevelEdit", false},
    {2, 'K', "SpeakerChannelAEdit", false}, // the group's title
    {2, 'F', "SoundLogEdit", false},
    {3, 'E', "EmulationModeRadioGroup", false},
    {3, 'Q', "IFreqEdit", false},
    {3, 'K', "CPUSpeedEdit", false},
    {3, 'X', "ExpansionModuleComboBox", false}, // the group's title, its only caption
    {3, 'W', "ExpansionJoystickRadioButton", false}, // "With:", the checked one of the two
    {3, 'F', "CalibrateCheckBox", true},
    {3, 'Y', "SyncCheckBox", true},
    {3, 'H', "AutoSnapCheckBox", true},
    {3, 'T', "PrinterTypeRadioGroup", false},
    {3, 'J', "JoystickRadioGroup", false},
    {3, 'B', "SwapJoystickButtonsCheckBox", false}, // the group's title
    {3, 'D', "ReverseKeypadCheckBox", true},
    {4, 'D', "UserOptionsMemo", false},
    {5, 'T', "OptionsMemo", false},
    {6, 'K', "VexlorKitReadMeMemo", false},
    {6, 'D', "VexlorReadMeMemo", false},
    {7, 'F', "GameFilterEdit", false},
    {7, 'Y', "GameList", false},
    {7, 'W', "GameFolderList", false},
};

// Buttons of a page with keys of their own, which press them (tst_gamespage
// presses them, with their dialogs answered).
const std::vector<std::pair<int, char>> PageButtonKeys = {{7, 'D'}, {7, 'E'}};

const QStringList PageNames = {"Paths", "Images", "Video/Sound", "Miscellanious", "User", "Options", "Read Me", "Games"};

// The tabs' keys and the button strip's, which show whatever page does.
const QString TabKeys = QStringLiteral("PIVNUOMG");
// "Set-up:", the caption of the strip's set-up button.
const QString StripLabelKeys = QStringLiteral("S");
const std::vector<std::pair<char, const char *>> ButtonKeys = {
    {'L', "LaunchButton"}, {'C', "CloseButton"}, {'R', "DefaultButton"}, {'A', "AboutButton"}};

QTabWidget *Pages(const TVexlorKitMainForm &form)
{
    return Find<QTabWidget>(form, "MainPageControl");
}

// A control by the name the table gives it: a radio group's button by the group's.
QString NameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    if (widget->objectName().isEmpty() && qobject_cast<const QRadioButton *>(widget))
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

// Where Tab stops for a control of that name: a radio group's checked button, the
// tabs for none.
QWidget *StopOf(const TVexlorKitMainForm &form, const QString &name)
{
    if (name.isEmpty())
        return Pages(form)->tabBar();
    if (auto *group = form.findChild<RadioGroup *>(name))
        return group->Item(group->ItemIndex());
    return form.findChild<QWidget *>(name);
}

// The radio buttons that one is checked of: a radio group's, or the two of "With:".
QList<QRadioButton *> SetOf(const TVexlorKitMainForm &form, const QString &name)
{
    if (auto *group = form.findChild<RadioGroup *>(name))
        return group->findChildren<QRadioButton *>();
    return {Find<QRadioButton>(form, "ExpansionMouseRadioButton"),
            Find<QRadioButton>(form, "ExpansionJoystickRadioButton")};
}

QChar KeyOf(const QString &caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QChar() : QChar(key[0].key());
}

// Presses a key where the focus is, as the keyboard does.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void PressAlt(char key)
{
    Press(Qt::Key(key), Qt::AltModifier);
}

// A clicked button comes up a moment after its key: then the click has run.
void WaitForClick(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QTRY_VERIFY(!button->isDown());
}

// The access keys showing, each with where it is: the tabs', the strip's and those
// of the page showing.
QMultiMap<QChar, QString> KeysShowing(const TVexlorKitMainForm &form)
{
    QMultiMap<QChar, QString> keys;
    QTabWidget *pages = Pages(form);
    for (int page = 0; page < pages->count(); ++page)
        keys.insert(KeyOf(pages->tabText(page)), QStringLiteral("tab ") + pages->tabText(page));
    for (const auto &[key, name] : ButtonKeys)
        keys.insert(KeyOf(Find<QPushButton>(form, name)->text()), QString::fromLatin1(name));
    for (const QLabel *label : Find<QWidget>(form, "ButtonPanel")->findChildren<QLabel *>())
        if (const QChar key = KeyOf(label->text()); !key.isNull())
            keys.insert(key, label->text());
    for (QWidget *widget : pages->currentWidget()->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString caption;
        if (const auto *label = qobject_cast<QLabel *>(widget))
            caption = label->text();
        else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
            caption = button->text();
        else if (const auto *box = qobject_cast<QGroupBox *>(widget))
            caption = box->title();
        if (const QChar key = KeyOf(caption); !key.isNull())
            keys.insert(key, caption);
    }
    return keys;
}

} // namespace

class tst_Keyboard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysAreUniqueWhereTheyShow();
    void accessKeyLeadsToItsControl_data();
    void accessKeyLeadsToItsControl();
    void groupKeysLeadToTheFirstStopWhateverHadTheFocus();
    void keysOfOtherPagesDoNothing();
    void tabKeysShowTheirPages();
    void buttonKeysPressTheirButtons_data();
    void buttonKeysPressTheirButtons();
    void markTakesNoRoom();
    void tabEntersRadioButtonsAtTheCheckedOne_data();
    void tabEntersRadioButtonsAtTheCheckedOne();
    void arrowKeysMoveTheCheckAndStoreIt_data();
    void arrowKeysMoveTheCheckAndStoreIt();
    void headingKeyThenArrowKeepsTheArrowsCheck();
    void pageKeysTurnThePagesFromAnywhere_data();
    void pageKeysTurnThePagesFromAnywhere();

private:
    const TVexlor &record() const { return *form->SettingsRecord(); }
    QByteArray setting(const QByteArray &key) const;

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<TemporaryFolderGuard> temporary;
    std::unique_ptr<ErrorBoxes> errors;
    std::unique_ptr<TVexlorKitMainForm> form;
};

void tst_Keyboard::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
    temporary = std::make_unique<TemporaryFolderGuard>(folder->path());
    folder->writeIni(Settings + VexlorKitSection(QDir::currentPath()));
    errors = std::make_unique<ErrorBoxes>();
    form = StartWindow(*folder);
    QVERIFY(ShowWindow(*form));
}

void tst_Keyboard::cleanup()
{
    form.reset();
    errors.reset();
    temporary.reset();
    folder.reset();
    cwd.reset();
}

QByteArray tst_Keyboard::setting(const QByteArray &key) const
{
    for (const QByteArray &line : SettingsOf(record()).split('\n'))
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    return {};
}

// On every page, no letter leads to two places: the page's keys are those of the
// table, the tabs' and the strip's keys are the same on every page, and a label
// that shows a key has a control to lead to.
void tst_Keyboard::keysAreUniqueWhereTheyShow()
{
    QTabWidget *pages = Pages(*form);
    for (int page = 0; page < pages->count(); ++page) {
        ShowPage(*form, page);
        const QMultiMap<QChar, QString> keys = KeysShowing(*form);
        for (const QChar key : keys.uniqueKeys())
            QVERIFY2(keys.count(key) == 1, qPrintable(QStringList(keys.values(key)).join(" | ")));

        QString expected = TabKeys + StripLabelKeys;
        for (const auto &[key, name] : ButtonKeys)
            expected += QLatin1Char(key);
        for (const PageKey &row : PageKeys)
            if (row.page == page)
                expected += QLatin1Char(row.key);
        for (const auto &[onPage, key] : PageButtonKeys)
            if (onPage == page)
                expected += QLatin1Char(key);
        QString shown;
        for (const QChar key : keys.keys())
            shown += key;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(shown, expected);

        for (const QLabel *label : pages->widget(page)->findChildren<QLabel *>())
            if (!KeyOf(label->text()).isNull())
                QVERIFY2(label->buddy(), qPrintable(label->text()));
    }
}

void tst_Keyboard::accessKeyLeadsToItsControl_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("clicks");
    for (const PageKey &row : PageKeys)
        QTest::addRow("%s: Alt+%c", qPrintable(PageNames[row.page]), row.key)
            << row.page << row.key << QString::fromLatin1(row.control) << row.clicks;
}

// Each key takes the focus to its control from wherever it was; a check box's
// key also clicks it, which stores at once. Any other key stores nothing: a
// radio group's key lands on its checked button and leaves it checked.
void tst_Keyboard::accessKeyLeadsToItsControl()
{
    QFETCH(int, page);
    QFETCH(char, key);
    QFETCH(QString, control);
    QFETCH(bool, clicks);
    ShowPage(*form, page);
    Pages(*form)->tabBar()->setFocus();
    const QByteArray before = SettingsOf(record());

    PressAlt(key);
    QWidget *focus = QApplication::focusWidget();
    QCOMPARE(NameOf(focus), control);
    if (auto *radio = qobject_cast<QRadioButton *>(focus))
        QVERIFY(radio->isChecked());
    WaitForClick(focus);
    if (clicks)
        QVERIFY(SettingsOf(record()) != before);
    else
        QCOMPARE(SettingsOf(record()), before);
    QCOMPARE(Pages(*form)->currentIndex(), page);
}

// A group's key leads to its first stop, not back to the control that had the
// focus in it last; for radio buttons, to the one checked now.
void tst_Keyboard::groupKeysLeadToTheFirstStopWhateverHadTheFocus()
{
    ShowControl(*form, "SensitivityEdit")->setFocus();
    PressAlt('X');
    QCOMPARE(NameOf(QApplication::focusWidget()), "ExpansionModuleComboBox");

    auto *printer = Find<RadioGroup>(*form, "PrinterTypeRadioGroup");
    printer->Item(2)->setFocus();
    Find<QRadioButton>(*form, "ExpansionJoystickRadioButton")->setFocus();
    Find<QPushButton>(*form, "DefaultButton")->click(); // printer type 1, the mouse
    Find<QWidget>(*form, "IFreqEdit")->setFocus();
    PressAlt('T');
    QCOMPARE(QApplication::focusWidget(), printer->Item(1));
    PressAlt('W');
    QCOMPARE(NameOf(QApplication::focusWidget()), "ExpansionMouseRadioButton");
    WaitForClick(QApplication::focusWidget());
    QCOMPARE(record().ExpansionModuleDevice, 0);
    QCOMPARE(record().PrinterType, 1);
}

// A page that does not show takes no keys: its letters may serve on other pages.
void tst_Keyboard::keysOfOtherPagesDoNothing()
{
    VisitEveryPage(*form);
    ShowPage(*form, 0);
    QWidget *edit = ShowControl(*form, "EOSEdit");
    edit->setFocus();
    for (const char key : {'Q', 'H', 'J', 'Y', 'X'}) {
        PressAlt(key);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(Pages(*form)->currentIndex(), 0);
    }
}

// A tab's key shows its page, from the tabs or from a control of another page.
void tst_Keyboard::tabKeysShowTheirPages()
{
    for (int page = 0; page < TabKeys.size(); ++page) {
        const int from = (page + 3) % TabKeys.size();
        ShowPage(*form, from);
        if (from == 0)
            ShowControl(*form, "WPEdit")->setFocus();
        else
            Pages(*form)->tabBar()->setFocus();
        PressAlt(TabKeys[page].toLatin1());
        QCOMPARE(Pages(*form)->currentIndex(), page);
        QCOMPARE(KeyOf(Pages(*form)->tabText(page)), TabKeys[page]);
    }
}

void tst_Keyboard::buttonKeysPressTheirButtons_data()
{
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("button");
    for (const auto &[key, name] : ButtonKeys)
        QTest::addRow("%s", name) << key << QString::fromLatin1(name);
}

// The strip's keys press its buttons from any page, the focus in a field.
void tst_Keyboard::buttonKeysPressTheirButtons()
{
    QFETCH(char, key);
    QFETCH(QString, button);
    ShowControl(*form, "SensitivityEdit")->setFocus();
    QCOMPARE(KeyOf(Find<QPushButton>(*form, button.toLatin1())->text()), QLatin1Char(key));
    const ModalAnswer closeAbout([](QWidget *dialog) { dialog->close(); }, "TAboutBox");

    PressAlt(key);
    if (button == "LaunchButton") // no emulator is set: the launch says so
        QTRY_COMPARE(errors->texts.size(), 1);
    else if (button == "CloseButton")
        QTRY_VERIFY(!form->isVisible());
    else if (button == "DefaultButton")
        QTRY_COMPARE(record().Volume, 10);
    else
        QTRY_VERIFY(closeAbout.answered());
    if (button != "LaunchButton")
        QVERIFY(errors->texts.isEmpty());
}

// A key's mark takes no room: a caption measures as the text it shows, to the
// window's metrics and to its widget, a group's title too.
void tst_Keyboard::markTakesNoRoom()
{
    VisitEveryPage(*form);
    const Form::FormMetrics metrics(form->font());
    int captions = 0;
    for (QWidget *widget : Pages(*form)->findChildren<QWidget *>()) {
        // The Games page is laid out by its layouts, which measure the text shown.
        if (Pages(*form)->widget(Form::PageCount)->isAncestorOf(widget))
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        const auto *box = qobject_cast<TitledBox *>(widget);
        const QString caption = label ? label->text() : button ? button->text() : box ? box->title() : QString();
        if (KeyOf(caption).isNull())
            continue;
        ++captions;
        const QString shown = ShownCaption(caption);
        QCOMPARE(metrics.LabelWidth(caption), metrics.LabelWidth(shown));
        if (label) {
            // The captions of a column share the width of the widest.
            QLabel plain(shown);
            plain.setFont(label->font());
            plain.setMinimumWidth(label->minimumWidth());
            QCOMPARE(label->sizeHint(), plain.sizeHint());
        } else if (button) {
            // On the pages only check boxes carry keys of their own.
            QVERIFY2(qobject_cast<const QCheckBox *>(button), qPrintable(caption));
            QCheckBox plain(shown);
            plain.setFont(button->font());
            QCOMPARE(metrics.CheckBoxSize(caption), metrics.CheckBoxSize(shown));
            QCOMPARE(button->sizeHint(), plain.sizeHint());
        } else {
            TitledBox marked(caption);
            QGroupBox plain(shown);
            marked.setFont(box->font());
            plain.setFont(box->font());
            QCOMPARE(marked.minimumSizeHint(), plain.minimumSizeHint());
            QCOMPARE(metrics.GroupTitleWidth(caption), metrics.GroupTitleWidth(shown));
        }
    }
    QCOMPARE(captions, int(std::count_if(PageKeys.begin(), PageKeys.end(),
                                         [](const PageKey &row) { return row.page < Form::PageCount; })));
}

void tst_Keyboard::tabEntersRadioButtonsAtTheCheckedOne_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QString>("after");
    QTest::newRow("Video mode") << 2 << "" << "VideoModeRadioGroup" << 2 << "OverscanCheckBox";
    QTest::newRow("Palette") << 2 << "UPeriodEdit" << "PaletteRadioGroup" << 1 << "TDOSRadioGroup";
    QTest::newRow("TDOS video mode") << 2 << "PaletteRadioGroup" << "TDOSRadioGroup" << 1 << "SoundComboBox";
    QTest::newRow("Emulation mode") << 3 << "" << "EmulationModeRadioGroup" << 1 << "IFreqEdit";
    QTest::newRow("With:") << 3 << "ExpansionModuleComboBox" << "ExpansionJoystickRadioButton" << -1
                           << "SensitivityEdit";
    QTest::newRow("Printer type") << 3 << "AutoSnapCheckBox" << "PrinterTypeRadioGroup" << 2 << "JoystickRadioGroup";
    QTest::newRow("Joystick") << 3 << "PrinterTypeRadioGroup" << "JoystickRadioGroup" << 3
                              << "SwapJoystickButtonsCheckBox";
}

// Tab and Shift+Tab enter a group of radio buttons at its checked button, which
// is the group's only stop: the next Tab leaves the group.
void tst_Keyboard::tabEntersRadioButtonsAtTheCheckedOne()
{
    QFETCH(int, page);
    QFETCH(QString, before);
    QFETCH(QString, group);
    QFETCH(int, checked);
    QFETCH(QString, after);
    ShowPage(*form, page);
    StopOf(*form, before)->setFocus();

    Press(Qt::Key_Tab);
    auto *radio = qobject_cast<QRadioButton *>(QApplication::focusWidget());
    QVERIFY(radio);
    QCOMPARE(NameOf(radio), group);
    QVERIFY(radio->isChecked());
    if (checked >= 0)
        QCOMPARE(radio, Find<RadioGroup>(*form, group.toLatin1())->Item(checked));
    Press(Qt::Key_Tab);
    QCOMPARE(NameOf(QApplication::focusWidget()), after);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), radio);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), StopOf(*form, before));
}

void tst_Keyboard::arrowKeysMoveTheCheckAndStoreIt_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("landed");
    QTest::addColumn<int>("item");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("stored");
    const int down = Qt::Key_Down;
    const int up = Qt::Key_Up;
    QTest::newRow("Video mode, up") << 2 << "VideoModeRadioGroup" << QList<int>{up} << "VideoModeRadioGroup" << 1
                                    << QByteArray("VideoMode") << QByteArray("1");
    QTest::newRow("Palette, up") << 2 << "PaletteRadioGroup" << QList<int>{up} << "PaletteRadioGroup" << 0
                                 << QByteArray("Palette") << QByteArray("0");
    QTest::newRow("Emulation mode, down at the last") << 3 << "EmulationModeRadioGroup" << QList<int>{down, down}
                                                       << "EmulationModeRadioGroup" << 2 << QByteArray("EmuMode")
                                                       << QByteArray("2");
    QTest::newRow("Printer type, up twice") << 3 << "PrinterTypeRadioGroup" << QList<int>{up, up}
                                            << "PrinterTypeRadioGroup" << 0 << QByteArray("PrinterType")
                                            << QByteArray("0");
    QTest::newRow("Joystick, up then down") << 3 << "JoystickRadioGroup" << QList<int>{up, up, down}
                                            << "JoystickRadioGroup" << 2 << QByteArray("Joystick") << QByteArray("2");
    QTest::newRow("With:, up") << 3 << "ExpansionJoystickRadioButton" << QList<int>{up} << "ExpansionMouseRadioButton"
                               << -1 << QByteArray("ExpansionModuleDevice") << QByteArray("0");
    QTest::newRow("With:, up then down") << 3 << "ExpansionJoystickRadioButton" << QList<int>{up, down}
                                         << "ExpansionJoystickRadioButton" << -1 << QByteArray("ExpansionModuleDevice")
                                         << QByteArray("1");
}

// The arrow keys move the check within a group and store it as a click does; the
// group's Tab stop moves with the check, and the other buttons show unchecked.
void tst_Keyboard::arrowKeysMoveTheCheckAndStoreIt()
{
    QFETCH(int, page);
    QFETCH(QString, start);
    QFETCH(QList<int>, keys);
    QFETCH(QString, landed);
    QFETCH(int, item);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, stored);
    ShowPage(*form, page);
    StopOf(*form, start)->setFocus();

    for (const int arrow : keys)
        Press(Qt::Key(arrow));
    auto *radio = qobject_cast<QRadioButton *>(QApplication::focusWidget());
    QVERIFY(radio);
    QCOMPARE(NameOf(radio), landed);
    QVERIFY(radio->isChecked());
    if (item >= 0)
        QCOMPARE(radio, Find<RadioGroup>(*form, landed.toLatin1())->Item(item));
    QCOMPARE(setting(key), stored);
    const QList<QRadioButton *> set = SetOf(*form, landed);
    QVERIFY(set.contains(radio));
    QCOMPARE(std::count_if(set.begin(), set.end(), [](const QRadioButton *button) { return button->isChecked(); }), 1);

    Press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != radio);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), radio);
}

// "With:" leads to the checked button without clicking it: a click, which a
// label's key makes 100 ms after the key, would check that button again after a
// quick arrow key had moved the check on.
void tst_Keyboard::headingKeyThenArrowKeepsTheArrowsCheck()
{
    ShowControl(*form, "SensitivityEdit")->setFocus();
    PressAlt('W');
    Press(Qt::Key_Up);
    QCOMPARE(NameOf(QApplication::focusWidget()), "ExpansionMouseRadioButton");
    QTest::qWait(300);
    QVERIFY(Find<QRadioButton>(*form, "ExpansionMouseRadioButton")->isChecked());
    QVERIFY(!Find<QRadioButton>(*form, "ExpansionJoystickRadioButton")->isChecked());
    QCOMPARE(record().ExpansionModuleDevice, 0);
}

void tst_Keyboard::pageKeysTurnThePagesFromAnywhere_data()
{
    QTest::addColumn<bool>("built");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("focusAfter");
    struct Turn {
        const char *name;
        int page;
        const char *focus;
        int key;
        int modifiers;
        int shown;
        const char *focusAfter;
    };
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Turn turns[] = {
        // The button strip keeps the focus, and so do the tabs.
        {"Launch, Ctrl+Tab", 0, "LaunchButton", Qt::Key_Tab, ctrl, 1, "LaunchButton"},
        {"Close, Ctrl+Shift+Tab", 0, "CloseButton", Qt::Key_Tab, ctrlShift, 7, "CloseButton"},
        {"Reset All, Ctrl+Shift+Backtab", 2, "DefaultButton", Qt::Key_Backtab, ctrlShift, 1, "DefaultButton"},
        {"About, Ctrl+PageDown", 7, "AboutButton", Qt::Key_PageDown, ctrl, 0, "AboutButton"},
        {"Launch, Ctrl+PageUp", 3, "LaunchButton", Qt::Key_PageUp, ctrl, 2, "LaunchButton"},
        {"tabs, Ctrl+Tab", 5, "", Qt::Key_Tab, ctrl, 6, "qt_tabwidget_tabbar"},
        // The focus on the page left goes to the first stop of the page shown.
        {"edit, Ctrl+PageDown", 2, "VolumeEdit", Qt::Key_PageDown, ctrl, 3, "EmulationModeRadioGroup"},
        {"memo, Ctrl+Tab", 4, "UserOptionsMemo", Qt::Key_Tab, ctrl, 5, "OptionsMemo"},
        {"read-me memo, Ctrl+PageDown", 6, "VexlorReadMeMemo", Qt::Key_PageDown, ctrl, 7, "GameFilterEdit"},
        {"filter of games, Ctrl+Tab", 7, "GameFilterEdit", Qt::Key_Tab, ctrl, 0, "VexlorPathEdit"},
        {"drop-down list, Ctrl+PageUp", 2, "SoundComboBox", Qt::Key_PageUp, ctrl, 1, "CassetteAEdit"},
        {"check box, Ctrl+Shift+Tab", 3, "CalibrateCheckBox", Qt::Key_Tab, ctrlShift, 2, "VideoModeRadioGroup"},
        {"radio button, Ctrl+Tab", 3, "JoystickRadioGroup", Qt::Key_Tab, ctrl, 4, "UserOptionsMemo"},
        {"Browse, Ctrl+PageDown", 1, "SnapButton", Qt::Key_PageDown, ctrl, 2, "VideoModeRadioGroup"},
    };
    // Whether the page shown is built already, or is built as it shows.
    for (const bool built : {true, false})
        for (const Turn &turn : turns)
            QTest::addRow("%s, %s", turn.name, built ? "built" : "built as it shows")
                << built << turn.page << QString::fromLatin1(turn.focus) << turn.key << turn.modifiers << turn.shown
                << QString::fromLatin1(turn.focusAfter);
}

// Ctrl+Tab and Ctrl+PageDown show the next page, Ctrl+Shift+Tab and Ctrl+PageUp
// the one before, round at the ends, wherever the focus is.
void tst_Keyboard::pageKeysTurnThePagesFromAnywhere()
{
    QFETCH(bool, built);
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, shown);
    QFETCH(QString, focusAfter);
    if (built)
        VisitEveryPage(*form);
    ShowPage(*form, page);
    StopOf(*form, focus)->setFocus();
    QCOMPARE(NameOf(QApplication::focusWidget()), focus.isEmpty() ? "qt_tabwidget_tabbar" : focus);

    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Pages(*form)->currentIndex(), shown);
    QCOMPARE(NameOf(QApplication::focusWidget()), focusAfter);
}

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
