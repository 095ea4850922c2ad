// The main window's commits and refreshes as a user meets them: typed text
// reaches the record, numbers are clamped and shown back, clicks map to settings,
// a refresh changes nothing, Enter launches where the control leaves it alone.
#include "settings/VexlorFile.h"
#include "ui/widgets/ByteMemo.h"
#include "MainWindowFixture.h"
#include "ui/widgets/RadioGroup.h"
#include "settings/TIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// init gives each test a new window over a new program folder, and cleanup removes them. record()
// reads the settings held by whichever window is open.
class tst_Commit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedTextReachesRecord_data();
    void typedTextReachesRecord();
    void numbersAreClampedAndShownBack_data();
    void numbersAreClampedAndShownBack();
    void clickedControlsStoreAtOnce();
    void dropDownsMapItemsToSettings_data();
    void dropDownsMapItemsToSettings();
    void refreshShowsAndChangesNothing();
    void enterLaunchesUnlessTheControlUsesIt_data();
    void enterLaunchesUnlessTheControlUsesIt();
    void launchButtonAlwaysShowsItIsTheDefault();

private:
    // This goes through the current form, so after form is replaced it reads the new window's
    // record.
    const TVexlor &record() const { return *form->SettingsRecord(); }

    // cleanup resets these in exactly the reverse of the order init creates them. So the window
    // goes before the error-box collector, whereas the declaration order alone would destroy
    // errors first.
    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<TemporaryFolderGuard> temporary;
    std::unique_ptr<TVexlorKitMainForm> form;
    // Collects the texts of error boxes shown during a test; the tests check them by count and by
    // text.
    std::unique_ptr<ErrorBoxes> errors;
};

void tst_Commit::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
    // Launches here fail, as no emulator is set, but leave nothing outside the test.
    temporary = std::make_unique<TemporaryFolderGuard>(folder->path());
    // The ini is written before StartWindow, so that the window starts from it.
    folder->writeIni(VexlorKitSection(QDir::currentPath()));
    errors = std::make_unique<ErrorBoxes>();
    form = StartWindow(*folder);
    // If the window cannot be shown, every test fails in init.
    QVERIFY(ShowWindow(*form));
}

void tst_Commit::cleanup()
{
    form.reset();
    errors.reset();
    temporary.reset();
    folder.reset();
    cwd.reset();
}

void tst_Commit::typedTextReachesRecord_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("stored");
    // Every control is tried with each of the five ways of leaving it, giving row names such as
    // 'tab: path'.
    const QStringList ways = {"tab", "page", "enter", "launch button", "close"};
    for (const QString &way : ways) {
        const QByteArray w = way.toLatin1();
        QTest::newRow(w + ": path") << "EOSEdit" << "/roms/eos.rom" << way << QByteArray("EOSImage")
                                    << QByteArray("/roms/eos.rom");
        QTest::newRow(w + ": number") << "VolumeEdit" << "12" << way << QByteArray("Volume") << QByteArray("12");
        // 750 is above the stored range, so 500 is what ends up stored.
        QTest::newRow(w + ": number clamped") << "IFreqEdit" << "750" << way << QByteArray("IFreq")
                                              << QByteArray("500");
        // Enter in the memo starts a new line.
        if (way != "enter")
            QTest::newRow(w + ": memo") << "UserOptionsMemo" << "-adam\n-video 2" << way << QByteArray("UserOptions")
                                        << QByteArray("-adam\r\n-video 2");
    }
}

// Each way of leaving a control must commit what was typed into it: Tab, another
// page, Enter, "Launch Vexlor" and closing the window. The last three move no
// focus: the button is pressed from the keyboard or by a shortcut, and the window
// ends while the control still has the focus.
void tst_Commit::typedTextReachesRecord()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, stored);
    QWidget *widget = ShowControl(*form, control);
    QVERIFY(widget);
    Retype(widget, typed);
    // The focus must still be in the control, so that each way below starts from an edit not yet
    // committed.
    QVERIFY(widget->hasFocus());

    if (leave == "tab") {
        // Tab must move the focus away from the control.
        QTest::keyClick(widget, Qt::Key_Tab);
        QVERIFY(!widget->hasFocus());
    } else if (leave == "page") {
        // Page 5 shows OptionsMemo. Finding there the last line of what was stored proves that the
        // page change committed the edit. For the memo row, the CR LF becomes a newline, and
        // section -1 gives '-video 2'.
        ShowPage(*form, 5);
        QVERIFY(Find<QPlainTextEdit>(*form, "OptionsMemo")->toPlainText().contains(
            QString::fromLatin1(stored).replace("\r\n", "\n").section('\n', -1)));
    } else if (leave == "enter" || leave == "launch button") {
        if (leave == "enter")
            QTest::keyClick(widget, Qt::Key_Return);
        else
            Find<QPushButton>(*form, "LaunchButton")->click();
        // Neither Enter nor the click moved the focus, so the commit cannot come from a change of
        // focus.
        QVERIFY(widget->hasFocus());
        QVERIFY(WaitForLaunch(*form));
        // One error box shows that the launch ran with no emulator set.
        QCOMPARE(errors->texts.size(), 1); // the launch ran: no emulator is set
    } else {
        form->FormDestroy();
        // After FormDestroy, the ini on disk must hold the typed value.
        const IniText file = TIniFile(folder->iniPath().toStdString()).Read();
        // The memo's two lines are saved under two keys. Joining them with CR LF rebuilds the
        // stored column.
        if (key == "UserOptions")
            QCOMPARE(QByteArray::fromStdString(file.ReadString("Vexlor", "UserOptions", "") + "\r\n"
                                               + file.ReadString("Vexlor", "UserOptionsLine2", "")),
                     stored);
        else
            QCOMPARE(QByteArray::fromStdString(file.ReadString("Vexlor", key.constData(), "")), stored);
        // For this way, the record is not checked.
        return;
    }
    // Numbers are turned into decimal text, so that one map can compare all four kinds of field.
    const std::map<QByteArray, std::string> fields = {{"EOSImage", record().EOSImage},
                                                      {"Volume", std::to_string(record().Volume)},
                                                      {"IFreq", std::to_string(record().IFreq)},
                                                      {"UserOptions", record().UserOptions}};
    QCOMPARE(QByteArray::fromStdString(fields.at(key)), stored);
}

void tst_Commit::numbersAreClampedAndShownBack_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Text that is not a number shows 0.
    QTest::newRow("letters") << "VolumeEdit" << "abc" << "0";
    // An empty sound-quality field shows 1.
    QTest::newRow("empty") << "SoundQualityEdit" << "" << "1";
    QTest::newRow("above the stored range") << "IFreqEdit" << "750" << "500";
    // A leading blank and trailing letters are dropped, so ' 12x' reads as 12.
    QTest::newRow("blank then 12x") << "CPUSpeedEdit" << " 12x" << "12";
    QTest::newRow("negative") << "ExpansionRAMEdit" << "-5" << "0";
    // The comma ends the number, so '1,000' reads as 1.
    QTest::newRow("grouped thousands") << "SensitivityEdit" << "1,000" << "1";
    QTest::newRow("top of range") << "SensitivityEdit" << "1000" << "1000";
    // Digits past 32 bits show 15 in the volume field and 0 in the chorus field.
    QTest::newRow("too long for 32 bits") << "VolumeEdit" << "99999999999999999999" << "15";
    QTest::newRow("too negative for 32 bits") << "ChorusLevelEdit" << "-99999999999999999999" << "0";
    // Leading zeros are dropped, so '003' shows as 3.
    QTest::newRow("leading zeros") << "SpeakerChannelCEdit" << "003" << "3";
}

void tst_Commit::numbersAreClampedAndShownBack()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto *field = ShowControl<QLineEdit>(*form, edit);
    QVERIFY(field);
    Retype(field, typed);
    // Tab commits the edit. The field then shows the clamped value, and page 5's OptionsMemo
    // contains it after a space.
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->text(), shown);
    ShowPage(*form, 5);
    QVERIFY(Find<QPlainTextEdit>(*form, "OptionsMemo")->toPlainText().contains(" " + shown));
}

void tst_Commit::clickedControlsStoreAtOnce()
{
    ShowPage(*form, 3);
    // Each click must reach the record at once, with no Tab or page change in between.
    QTest::mouseClick(Find<QRadioButton>(*form, "ExpansionJoystickRadioButton"), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(record().ExpansionModuleDevice, 1);
    QTest::mouseClick(Find<QRadioButton>(*form, "ExpansionMouseRadioButton"), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(record().ExpansionModuleDevice, 0);
    // The two exclude each other, as the record does.
    QVERIFY(!Find<QRadioButton>(*form, "ExpansionJoystickRadioButton")->isChecked());

    // Clicking the group's Item(2) stores 2 in EmuMode.
    QTest::mouseClick(Find<RadioGroup>(*form, "EmulationModeRadioGroup")->Item(2), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(record().EmuMode, 2);

    const int calibrate = record().Calibrate;
    Find<QCheckBox>(*form, "CalibrateCheckBox")->setFocus();
    // Space flips the check box, so the stored 0 or 1 becomes the other value, whichever it was.
    QTest::keyClick(Find<QCheckBox>(*form, "CalibrateCheckBox"), Qt::Key_Space);
    QCOMPARE(record().Calibrate, 1 - calibrate);

    Find<QComboBox>(*form, "ExpansionModuleComboBox")->setFocus();
    // End picks the last item of the expansion module list, which is stored as 5.
    QTest::keyClick(Find<QComboBox>(*form, "ExpansionModuleComboBox"), Qt::Key_End);
    QCOMPARE(record().ExpansionModule, 5);
}

void tst_Commit::dropDownsMapItemsToSettings_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("stored");
    // Sound items are shifted by one: item 0 stores 255, item 1 stores 0, and item 7 stores 6.
    QTest::newRow("auto-detect") << "SoundComboBox" << 0 << 255;
    QTest::newRow("none") << "SoundComboBox" << 1 << 0;
    QTest::newRow("internal speaker") << "SoundComboBox" << 2 << 1;
    QTest::newRow("sb awe32") << "SoundComboBox" << 7 << 6;
    // Expansion module items store their own index.
    QTest::newRow("no module") << "ExpansionModuleComboBox" << 0 << 0;
    QTest::newRow("speed roller port 2") << "ExpansionModuleComboBox" << 5 << 5;
}

// Picked from the keyboard; every step to the item is a pick of its own.
void tst_Commit::dropDownsMapItemsToSettings()
{
    QFETCH(QString, box);
    QFETCH(int, item);
    QFETCH(int, stored);
    auto *list = ShowControl<QComboBox>(*form, box);
    QVERIFY(list);
    list->setFocus();
    // End and then Home make sure the walk starts from item 0, whatever was selected before. Then
    // each Down moves one item further, and each step is a pick of its own.
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < item; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), item);
    QCOMPARE(box == "SoundComboBox" ? record().SoundDevice : record().ExpansionModule, stored);

    // The next run shows the saved setting as the same item.
    form->FormDestroy();
    form = StartWindow(*folder);
    list = ShowControl<QComboBox>(*form, box);
    QCOMPARE(list->currentIndex(), item);
}

void tst_Commit::refreshShowsAndChangesNothing()
{
    // ExpansionModule=6 is past the last item, which stores 5. So below, the list shows no
    // selection (-1), while the record still holds 6.
    folder->writeIni("[Vexlor]\nExpansionModule=6\nExpansionModuleDevice=1\nSoundDevice=0\nCalibrate=1\n"
                     "Overscan=0\nEmuMode=2\nPalette=1\nUserOptions=-a\nUserOptionsLine2=-b\nVolume=4\n"
                     + VexlorKitSection(QDir::currentPath(), "3"));
    form = StartWindow(*folder);
    TVexlor loaded;
    VexlorFile(folder->iniPath().toStdString()).Load(loaded);
    // The new window's record must match a separate load of the same file.
    QCOMPARE(SettingsOf(record()), SettingsOf(loaded));

    // Each page built shows the record and changes nothing of it.
    VisitEveryPage(*form);
    // After every page is built, the record is still the same.
    QCOMPARE(SettingsOf(record()), SettingsOf(loaded));
    QCOMPARE(Find<QComboBox>(*form, "ExpansionModuleComboBox")->currentIndex(), -1);
    // SoundDevice=0 is shown as 'None', which is item 1 in the mapping above.
    QCOMPARE(Find<QComboBox>(*form, "SoundComboBox")->currentText(), "None");
    QVERIFY(Find<QRadioButton>(*form, "ExpansionJoystickRadioButton")->isChecked());
    QVERIFY(!Find<QRadioButton>(*form, "ExpansionMouseRadioButton")->isChecked());
    QVERIFY(Find<QCheckBox>(*form, "CalibrateCheckBox")->isChecked());
    QVERIFY(!Find<QCheckBox>(*form, "OverscanCheckBox")->isChecked());
    QCOMPARE(Find<RadioGroup>(*form, "EmulationModeRadioGroup")->ItemIndex(), 2);
    QCOMPARE(Find<RadioGroup>(*form, "PaletteRadioGroup")->ItemIndex(), 1);
    // The two memo keys are shown as two lines.
    QCOMPARE(Find<QPlainTextEdit>(*form, "UserOptionsMemo")->toPlainText(), "-a\n-b");
    QCOMPARE(Find<QLineEdit>(*form, "VolumeEdit")->text(), "4");
}

void tst_Commit::enterLaunchesUnlessTheControlUsesIt_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("launches");
    // Every control is tried once with Return and once with the keypad's Enter.
    for (const bool keypad : {false, true}) {
        const QByteArray key = keypad ? "keypad Enter in " : "Return in ";
        QTest::newRow(key + "path edit") << "VexlorPathEdit" << keypad << true;
        QTest::newRow(key + "number edit") << "VolumeEdit" << keypad << true;
        QTest::newRow(key + "check box") << "OverscanCheckBox" << keypad << true;
        QTest::newRow(key + "drop-down list") << "SoundComboBox" << keypad << true;
        QTest::newRow(key + "radio button") << "ExpansionMouseRadioButton" << keypad << true;
        // An empty name stands for the tab bar of MainPageControl.
        QTest::newRow(key + "page tabs") << "" << keypad << true;
        // The three memos and the reset-all button keep Enter for themselves, so in them Enter
        // launches nothing.
        QTest::newRow(key + "user options memo") << "UserOptionsMemo" << keypad << false;
        QTest::newRow(key + "options memo") << "OptionsMemo" << keypad << false;
        QTest::newRow(key + "read-me memo") << "VexlorReadMeMemo" << keypad << false;
        QTest::newRow(key + "reset all button") << "DefaultButton" << keypad << false;
    }
}

// The keypad's Enter is the same key to a user as Return.
void tst_Commit::enterLaunchesUnlessTheControlUsesIt()
{
    QFETCH(QString, control);
    QFETCH(bool, keypad);
    QFETCH(bool, launches);
    QWidget *widget = control.isEmpty() ? Find<QTabWidget>(*form, "MainPageControl")->tabBar() : ShowControl(*form, control);
    QVERIFY(widget);
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    if (keypad)
        QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::keyClick(widget, Qt::Key_Return);
    // With no emulator set, a launch says so.
    QVERIFY(WaitForLaunch(*form));
    // Exactly one box appears when the launch ran, and none otherwise.
    QCOMPARE(errors->texts.size(), launches ? 1 : 0);
    if (launches)
        QCOMPARE(errors->texts.first(),
                 "No emulator path is set: set it in the \"Vexlor path:\" field on the Paths page.");
}

// Enter presses "Launch Vexlor" except where a focused button takes it for
// itself; the outline shows which, also after the focus has passed through the
// button strip.
void tst_Commit::launchButtonAlwaysShowsItIsTheDefault()
{
    QStringList seen;
    // Notes the name of the focused widget, with '+' when LaunchButton is the default at that
    // moment and '-' when it is not.
    const auto note = [&] {
        seen << QApplication::focusWidget()->objectName() + (Find<QPushButton>(*form, "LaunchButton")->isDefault() ? " +" : " -");
    };
    ShowControl(*form, "EOSEdit")->setFocus();
    note();
    // One Tab from EOSEdit goes to EOSButton. A focused button takes Enter itself, so LaunchButton
    // stops being the default there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    note();
    Find<QPushButton>(*form, "LaunchButton")->setFocus();
    // Six Tabs starting from LaunchButton pass along the button strip and then reach the page
    // tabs, where LaunchButton is the default again.
    for (int step = 0; step < 6; ++step) {
        note();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Eight entries: two before the loop and six from it. Only LaunchButton itself and the
    // controls that are not buttons show '+'.
    QCOMPARE(seen, QStringList({"EOSEdit +", "EOSButton -", "LaunchButton +", "CloseButton -", "DefaultButton -",
                                "SetupButton -", "AboutButton -", "qt_tabwidget_tabbar +"}));
}

// QTEST_MAIN provides main() with the application object the window needs. The .moc include serves
// the Q_OBJECT class declared in this file.
QTEST_MAIN(tst_Commit)
#include "tst_commit.moc"
