// Every setting of the settings file has a control of its own: a value loaded
// shows there and nowhere else, a change there is saved under its key and no
// other, and Reset All shows every default. The table below is written out here,
// apart from the window's own, so that a wrong row of the window's is caught.
#include "settings/VexlorFile.h"
#include "launch/OptionList.h"
#include "ui/widgets/ByteMemo.h"
#include "MainWindowFixture.h"
#include "ui/widgets/RadioGroup.h"
#include "SetupMenuUse.h"
#include "settings/SettingsTable.h"
#include "settings/TIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A key, its control, a value for the file (none of them the value a missing key
// reads as), what the control then shows, what a user changes it to (text typed,
// an item picked, the name of the button clicked) and the value that change saves.
struct KeyRow {
    const char *key;
    const char *control;
    QByteArray file;
    QString shown;
    QString change;
    QByteArray saved;
};

const QString Checked = QStringLiteral("checked");
const QString Unchecked = QStringLiteral("unchecked");

const std::vector<KeyRow> Keys = {
    {"VexlorPath", "VexlorPathEdit", "/emu/vexlor", "/emu/vexlor", "/new/vexlor", "/new/vexlor"},
    {"EOSImage", "EOSEdit", "/roms/eos.rom", "/roms/eos.rom", "/new/eos.rom", "/new/eos.rom"},
    {"WPImage", "WPEdit", "/roms/wp.rom", "/roms/wp.rom", "/new/wp.rom", "/new/wp.rom"},
    {"OS7Image", "OS7Edit", "/roms/os7.rom", "/roms/os7.rom", "/new/os7.rom", "/new/os7.rom"},
    {"StartupDirectory", "StartupDirectoryEdit", "/games/", "/games/", "/new/", "/new/"},
    {"CassetteA", "CassetteAEdit", "/tapes/a.cas", "/tapes/a.cas", "/new/a.cas", "/new/a.cas"},
    {"CassetteB", "CassetteBEdit", "/tapes/b.cas", "/tapes/b.cas", "/new/b.cas", "/new/b.cas"},
    {"DiskA", "DiskAEdit", "/disks/a.dsk", "/disks/a.dsk", "/new/a.dsk", "/new/a.dsk"},
    {"DiskB", "DiskBEdit", "/disks/b.dsk", "/disks/b.dsk", "/new/b.dsk", "/new/b.dsk"},
    {"DiskC", "DiskCEdit", "/disks/c.dsk", "/disks/c.dsk", "/new/c.dsk", "/new/c.dsk"},
    {"DiskD", "DiskDEdit", "/disks/d.dsk", "/disks/d.dsk", "/new/d.dsk", "/new/d.dsk"},
    {"Cartridge", "CartridgeEdit", "/carts/game.rom", "/carts/game.rom", "/new/game.rom", "/new/game.rom"},
    {"VideoMode", "VideoModeRadioGroup", "2", "256x240", "1", "1"},
    {"UPeriod", "UPeriodEdit", "5", "5", "7", "7"},
    {"Overscan", "OverscanCheckBox", "0", Unchecked, "", "1"},
    {"ShowAllSprites", "ShowAllSpritesCheckBox", "0", Unchecked, "", "1"},
    {"SoundDevice", "SoundComboBox", "3", "Adlib+SoundBlaster", "6", "5"},
    {"Volume", "VolumeEdit", "13", "13", "6", "6"},
    {"SoundQuality", "SoundQualityEdit", "4", "4", "2", "2"},
    {"Panning", "PanningLevelEdit", "25", "25", "30", "30"},
    {"Reverb", "ReverbLevelEdit", "35", "35", "40", "40"},
    {"Chorus", "ChorusLevelEdit", "45", "45", "50", "50"},
    {"SpeakerChannelA", "SpeakerChannelAEdit", "3", "3", "2", "2"},
    {"SpeakerChannelB", "SpeakerChannelBEdit", "4", "4", "1", "1"},
    {"SpeakerChannelC", "SpeakerChannelCEdit", "1", "1", "4", "4"},
    {"SpeakerChannelD", "SpeakerChannelDEdit", "2", "2", "3", "3"},
    {"SoundLog", "SoundLogEdit", "/logs/sound.snd", "/logs/sound.snd", "/new/sound.snd", "/new/sound.snd"},
    {"EmuMode", "EmulationModeRadioGroup", "1", "ColecoVision", "2", "2"},
    {"IFreq", "IFreqEdit", "60", "60", "70", "70"},
    {"CPUSpeed", "CPUSpeedEdit", "150", "150", "200", "200"},
    {"ExpansionModule", "ExpansionModuleComboBox", "3", "Speed Roller on Both Ports", "4", "4"},
    {"ExpansionModuleDevice", "ExpansionJoystickRadioButton", "1", "Mouse unchecked, Analogue joystick checked",
     "ExpansionMouseRadioButton", "0"},
    {"Sensitivity", "SensitivityEdit", "500", "500", "750", "750"},
    {"Calibrate", "CalibrateCheckBox", "1", Checked, "", "0"},
    {"Verbose", "VerboseCheckBox", "0", Unchecked, "", "1"},
    {"Sync", "SyncCheckBox", "0", Unchecked, "", "1"},
    {"PrinterType", "PrinterTypeRadioGroup", "3", "Qume SPRINT 11 compatible", "0", "0"},
    {"Joystick", "JoystickRadioGroup", "2", "Joystick emulates controller #2", "3", "3"},
    {"SwapJoystickButtons", "SwapJoystickButtonsCheckBox", "1", Checked, "", "0"},
    {"SwapKeyboardButtons", "SwapKeyboardButtonsCheckBox", "1", Checked, "", "0"},
    {"SwapMouseButtons", "SwapMouseButtonsCheckBox", "1", Checked, "", "0"},
    {"ReverseKeypad", "ReverseKeypadCheckBox", "1", Checked, "", "0"},
    {"PrinterLog", "PrinterLogEdit", "/logs/printer.prn", "/logs/printer.prn", "/new/printer.prn", "/new/printer.prn"},
    {"UserOptions", "UserOptionsMemo", "-adam\nUserOptionsLine2=-video 2", "-adam\n-video 2", "-sync 0\n-z",
     "-sync 0\r\n-z"},
    {"ExpansionRAMPages", "ExpansionRAMEdit", "64", "64", "128", "128"},
    {"Snapshot", "SnapEdit", "/snaps/state.snp", "/snaps/state.snp", "/new/state.snp", "/new/state.snp"},
    {"ParallelLog", "ParallelLogEdit", "/logs/parallel.prn", "/logs/parallel.prn", "/new/parallel.prn",
     "/new/parallel.prn"},
    {"TDOSVideoMode", "TDOSRadioGroup", "1", "80 column", "0", "0"},
    {"Palette", "PaletteRadioGroup", "1", "V9938", "0", "0"},
    {"AutoSnap", "AutoSnapCheckBox", "1", Checked, "", "0"},
};

// What a control shows, as text: a radio button tells its whole group.
QString StateOf(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->isChecked() ? Checked : Unchecked;
    if (const auto *group = qobject_cast<const RadioGroup *>(control))
        return group->ItemIndex() < 0 ? QStringLiteral("(none)") : group->Item(group->ItemIndex())->text();
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentIndex() < 0 ? QStringLiteral("(none)") : list->currentText();
    QStringList buttons;
    for (const QRadioButton *button : control->parentWidget()->findChildren<QRadioButton *>())
        buttons << button->text() + ' ' + (button->isChecked() ? Checked : Unchecked);
    return buttons.join(", ");
}

// What every control of the table shows, every page built.
QMap<QString, QString> States(TVexlorKitMainForm &form)
{
    VisitEveryPage(form);
    QMap<QString, QString> states;
    for (const KeyRow &row : Keys) {
        const auto *control = form.findChild<QWidget *>(row.control);
        states[row.control] = control ? StateOf(control) : QStringLiteral("(missing)");
    }
    return states;
}

// Changes a control as a user does: types and leaves it, picks an item, clicks.
void Change(TVexlorKitMainForm &form, QWidget *control, const QString &change)
{
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QPlainTextEdit *>(control)) {
        Retype(control, change);
        QTest::keyClick(control, Qt::Key_Tab);
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    } else if (auto *group = qobject_cast<RadioGroup *>(control)) {
        QTest::mouseClick(group->Item(change.toInt()), Qt::LeftButton, {}, QPoint(8, 8));
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = 0; step < change.toInt(); ++step)
            QTest::keyClick(list, Qt::Key_Down);
    } else {
        QTest::mouseClick(form.findChild<QWidget *>(change), Qt::LeftButton, {}, QPoint(8, 8));
    }
}

QByteArray EveryKeyFile()
{
    QByteArray file = "[Vexlor]\n";
    for (const KeyRow &row : Keys)
        file += QByteArray(row.key) + '=' + row.file + '\n';
    return file;
}

} // namespace

class tst_Bindings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyKeyHasItsOwnControl_data();
    void everyKeyHasItsOwnControl();
    void everyKeyAtOnceShowsInItsControl();
    void resetAllShowsDefaults_data();
    void resetAllShowsDefaults();
    void switchingSetupsCarriesEverySetting();

private:
    std::unique_ptr<TVexlorKitMainForm> start(const QByteArray &vexlorSection);

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    // What the controls show, and the record holds, when the file holds no key.
    QMap<QString, QString> readDefaults;
    QByteArray readDefaultSettings;
};

std::unique_ptr<TVexlorKitMainForm> tst_Bindings::start(const QByteArray &vexlorSection)
{
    folder->writeIni(vexlorSection + VexlorKitSection(QDir::currentPath()));
    auto form = StartWindow(*folder);
    if (!ShowWindow(*form))
        return nullptr;
    return form;
}

void tst_Bindings::initTestCase()
{
    // The table above holds every setting of the settings file, in the file's order.
    QStringList keys, settings;
    for (const KeyRow &row : Keys)
        keys << row.key;
    for (const Setting &row : SettingRows)
        settings << row.key;
    QCOMPARE(keys, settings);
    init();
    auto form = start("");
    QVERIFY(form);
    readDefaults = States(*form);
    readDefaultSettings = SettingsOf(*form->SettingsRecord());
    cleanup();
}

void tst_Bindings::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
}

void tst_Bindings::cleanup()
{
    folder.reset();
    cwd.reset();
}

void tst_Bindings::everyKeyHasItsOwnControl_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Keys.size(); ++i)
        QTest::newRow(Keys[i].key) << int(i);
}

// One key in the file: its control shows it and every other control its read
// default. A change of that control is then saved under that key alone.
void tst_Bindings::everyKeyHasItsOwnControl()
{
    QFETCH(int, index);
    const KeyRow &row = Keys[std::size_t(index)];
    auto form = start("[Vexlor]\n" + QByteArray(row.key) + '=' + row.file + '\n');
    QVERIFY(form);
    QMap<QString, QString> shown = readDefaults;
    shown[row.control] = row.shown;
    QCOMPARE(States(*form), shown);

    QWidget *control = ShowControl(*form, row.control);
    Change(*form, control, row.change);
    form->FormDestroy();
    TVexlor saved;
    VexlorFile(folder->iniPath().toStdString()).Load(saved);
    QByteArrayList expected = readDefaultSettings.split('\n');
    for (QByteArray &line : expected)
        if (line.startsWith(QByteArray(row.key) + '='))
            line = QByteArray(row.key) + '=' + row.saved;
    QCOMPARE(SettingsOf(saved), expected.join('\n'));
}

// All keys in one file, each with its own value: each control shows its own.
void tst_Bindings::everyKeyAtOnceShowsInItsControl()
{
    auto form = start(EveryKeyFile());
    QVERIFY(form);
    QMap<QString, QString> shown;
    for (const KeyRow &row : Keys)
        shown[row.control] = row.shown;
    QCOMPARE(States(*form), shown);
}

void tst_Bindings::resetAllShowsDefaults_data()
{
    QTest::addColumn<bool>("pagesBuiltFirst");
    QTest::newRow("pages built before") << true;
    QTest::newRow("pages built after") << false;
}

// Reset All reaches the controls of every page, built or not yet built, and
// empties every text setting; the emulator's read-me stays that of the last
// emulator set.
void tst_Bindings::resetAllShowsDefaults()
{
    QFETCH(bool, pagesBuiltFirst);
    auto form = start(EveryKeyFile());
    QVERIFY(form);
    if (pagesBuiltFirst)
        VisitEveryPage(*form);
    QTest::mouseClick(Find<QPushButton>(*form, "DefaultButton"), Qt::LeftButton);

    const TVexlor defaults;
    QCOMPARE(SettingsOf(*form->SettingsRecord()), SettingsOf(defaults));
    QCOMPARE(form->SettingsRecord()->ReadMePath, std::string("/emu/Vexlor.txt"));

    const QMap<QString, QString> states = States(*form);
    QCOMPARE(SettingsOf(*form->SettingsRecord()), SettingsOf(defaults));
    QStringList checked;
    for (QCheckBox *box : form->findChildren<QCheckBox *>())
        if (box->isChecked())
            checked << box->objectName();
    checked.sort();
    QCOMPARE(checked, QStringList({"OverscanCheckBox", "ShowAllSpritesCheckBox", "SyncCheckBox", "VerboseCheckBox"}));
    QStringList numbers;
    for (const char *name : {"UPeriodEdit", "VolumeEdit", "SoundQualityEdit", "ReverbLevelEdit", "SpeakerChannelAEdit",
                             "SpeakerChannelBEdit", "SpeakerChannelCEdit", "SpeakerChannelDEdit", "IFreqEdit",
                             "CPUSpeedEdit", "SensitivityEdit", "ExpansionRAMEdit"})
        numbers << states[name];
    QCOMPARE(numbers, QStringList({"3", "10", "3", "7", "4", "3", "2", "1", "50", "100", "200", "1"}));
    for (const KeyRow &row : Keys)
        if (row.file.startsWith('/') || row.file.startsWith('-'))
            QVERIFY2(states[row.control].isEmpty(), row.control);
    QCOMPARE(Find<QPlainTextEdit>(*form, "OptionsMemo")->toPlainText(),
             QString::fromStdString(BuildOptionList(defaults)).replace("\r\n", "\n"));
}

// A switch of set-ups shows every setting of the set-up chosen in its own
// control, and saves every setting of the set-up left as changed there; coming
// back shows the first one's again.
void tst_Bindings::switchingSetupsCarriesEverySetting()
{
    QVERIFY(QDir(folder->path()).mkdir("setups"));
    const QString game = folder->path() + "/setups/Game.ini";
    QFile file(game);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(EveryKeyFile() + VexlorKitSection(QDir::currentPath()));
    file.close();
    auto form = start("");
    QVERIFY(form);

    ChooseSetup(*form, "Game");
    QCOMPARE(form->windowTitle(), "VexlorKit — Game");
    QMap<QString, QString> shown;
    for (const KeyRow &row : Keys)
        shown[row.control] = row.shown;
    QCOMPARE(States(*form), shown);
    for (const KeyRow &row : Keys)
        Change(*form, ShowControl(*form, row.control), row.change);

    ChooseSetup(*form, "Default");
    QCOMPARE(States(*form), readDefaults);
    QCOMPARE(SettingsOf(*form->SettingsRecord()), readDefaultSettings);
    TVexlor saved;
    VexlorFile(game.toStdString()).Load(saved);
    QByteArray expected;
    for (const KeyRow &row : Keys)
        expected += QByteArray(row.key) + '=' + row.saved + '\n';
    QCOMPARE(SettingsOf(saved), expected);
}

QTEST_MAIN(tst_Bindings)
#include "tst_bindings.moc"
