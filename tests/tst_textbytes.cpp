// Text settings are bytes: what the user did not change leaves the window byte
// for byte, on every way out of a control, and what the user types is stored as
// UTF-8. Names that are not UTF-8 (Latin-1 file names) and characters that a
// text view likes to turn into others (no-break space, line and paragraph
// separators) are the cases.
#include "settings/VexlorFile.h"
#include "launch/OptionList.h"
#include "MainWindowFixture.h"
#include "settings/TIniFile.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// A settings file as the program writes it, every key in its place, so that
// saving what was loaded changes no byte; with lines the program does not know.
QByteArray SettingsFileBytes(const QString &cwd)
{
    return "; kept: a comment \xE9\n"
           "[Vexlor]\n"
           "VexlorPath=/emu/vex\xE9lor\n"
           "EOSImage=/roms/caf\xE9.rom\n"
           "WPImage=/roms/\xC3\xA9t\xC3\xA9.rom\n"
           "OS7Image=/roms/os7\xA0.rom\n"
           "StartupDirectory=/games/\xFF\xFE/\n"
           "CassetteA=/tapes/\xE2\x80\xA8.cas\n"
           "CassetteB=/tapes/b\xE9.cas\n"
           "DiskA=/disks/a\xE9.dsk\n"
           "DiskB=/disks/b\xC2\xA0.dsk\n"
           "DiskC=/disks/c\x80.dsk\n"
           "DiskD=/disks/d\xE9.dsk\n"
           "Cartridge=/carts/\xE9.rom\n"
           "VideoMode=1\nUPeriod=4\nOverscan=0\nShowAllSprites=1\nSoundDevice=2\nVolume=13\nSoundQuality=4\n"
           "Panning=25\nReverb=35\nChorus=45\nSpeakerChannelA=3\nSpeakerChannelB=4\nSpeakerChannelC=1\n"
           "SpeakerChannelD=2\n"
           "SoundLog=/logs/s\xE9.snd\n"
           "Unknown=kept \xE9\n"
           "EmuMode=2\nIFreq=60\nCPUSpeed=150\nExpansionModule=3\nExpansionModuleDevice=1\nSensitivity=500\n"
           "Calibrate=1\nVerbose=0\nSync=0\nPrinterType=3\nJoystick=2\nSwapJoystickButtons=1\n"
           "SwapKeyboardButtons=0\nSwapMouseButtons=1\nReverseKeypad=0\n"
           "PrinterLog=/logs/p\xE9.prn\n"
           "UserOptions=-name\xC2\xA0x\n"
           "UserOptionsLine2=-a\xE2\x80\xA8z\n"
           "UserOptionsLine3=-b\xE2\x80\xA9y\n"
           "UserOptionsLine4=-caf\xE9\n"
           "ExpansionRAMPages=64\n"
           "Snapshot=/snaps/\xE9.snp\n"
           "ParallelLog=/logs/l\xE9.prn\n"
           "TDOSVideoMode=1\nPalette=1\nAutoSnap=1\n"
           "\n"
           "[VexlorKit]\n"
           "cwd=" + QFile::encodeName(cwd) + "\n"
           "Left=100\n"
           "Top=120\n"
           "Page=4\n"
           "Theme=\xE9t\xE9\n"
           "\n"
           "[Elsewhere]\n"
           "key=\xE9\n";
}

QByteArray ReadFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_TextBytes : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void untouchedTextKeepsItsBytes_data();
    void untouchedTextKeepsItsBytes();
    void typedTextIsStoredAsUtf8_data();
    void typedTextIsStoredAsUtf8();

private:
    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<TemporaryFolderGuard> temporary;
    std::unique_ptr<ErrorBoxes> errors;
};

void tst_TextBytes::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
    QDir::setCurrent(folder->path());
    temporary = std::make_unique<TemporaryFolderGuard>(folder->path());
    errors = std::make_unique<ErrorBoxes>();
}

void tst_TextBytes::cleanup()
{
    errors.reset();
    temporary.reset();
    folder.reset();
    cwd.reset();
}

void tst_TextBytes::untouchedTextKeepsItsBytes_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("opened and closed") << "close";
    QTest::newRow("every page visited") << "pages";
    QTest::newRow("every field left with Tab") << "tab";
    QTest::newRow("launched from every page") << "launch";
    QTest::newRow("closed with the focus in the memo") << "memo";
}

// Whatever way the text leaves its control, the file comes out as it went in,
// and the response file holds the option list of the settings as loaded.
void tst_TextBytes::untouchedTextKeepsItsBytes()
{
    QFETCH(QString, way);
    const QByteArray original = SettingsFileBytes(folder->path());
    folder->writeIni(original);
    auto form = StartWindow(*folder);
    form->move(100, 120);
    QVERIFY(ShowWindow(*form));
    TVexlor loaded;
    VexlorFile(folder->iniPath().toStdString()).Load(loaded);
    QCOMPARE(SettingsOf(*form->SettingsRecord()), SettingsOf(loaded));

    // The settings pages: the Games page shows no setting.
    const int pages = Form::PageCount;
    if (way == "pages") {
        for (int page = pages - 1; page >= 0; --page)
            ShowPage(*form, page);
        ShowPage(*form, 4);
    } else if (way == "tab") {
        for (int page = 0; page < pages; ++page) {
            ShowPage(*form, page);
            QWidget *sheet = Find<QTabWidget>(*form, "MainPageControl")->widget(page);
            QList<QWidget *> fields;
            for (QLineEdit *edit : sheet->findChildren<QLineEdit *>())
                fields << edit;
            for (QPlainTextEdit *memo : sheet->findChildren<QPlainTextEdit *>())
                if (!memo->isReadOnly())
                    fields << memo;
            for (QWidget *field : fields) {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_Tab);
            }
        }
        ShowPage(*form, 4);
    } else if (way == "launch") {
        const std::string list = BuildOptionList(loaded);
        for (int page = pages - 1; page >= 0; --page) {
            ShowPage(*form, page);
            Find<QPushButton>(*form, "LaunchButton")->click();
            QVERIFY(WaitForLaunch(*form));
            QCOMPARE(ReadFile(form->ResponseFile()).split('\n'),
                     QByteArray::fromStdString(list).split('\n'));
        }
        QCOMPARE(errors->texts.size(), pages); // the emulator named is nowhere
        ShowPage(*form, 4);
    } else if (way == "memo") {
        ShowControl(*form, "UserOptionsMemo")->setFocus();
    }
    QCOMPARE(SettingsOf(*form->SettingsRecord()).split('\n'), SettingsOf(loaded).split('\n'));
    form->FormDestroy();
    QCOMPARE(folder->readIni().split('\n'), original.split('\n'));
}

void tst_TextBytes::typedTextIsStoredAsUtf8_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("path") << "EOSEdit" << QByteArray("EOSImage=/x\n") << "/roms/café.rom"
                          << QByteArray("/roms/caf\xC3\xA9.rom");
    QTest::newRow("no-break space") << "UserOptionsMemo" << QByteArray() << "-name\u00A0x"
                                    << QByteArray("-name\xC2\xA0x");
    QTest::newRow("line separator") << "UserOptionsMemo" << QByteArray() << "-a\u2028z"
                                    << QByteArray("-a\xE2\x80\xA8z");
    // Each line the user left alone keeps its bytes.
    QTest::newRow("one line of several changed")
        << "UserOptionsMemo" << QByteArray("UserOptions=-caf\xE9\nUserOptionsLine2=-b\n") << "+-x"
        << QByteArray("-caf\xE9\r\n-b-x");
    // Two lines that look the same, each byte that is no UTF-8 shown as U+FFFD, keep
    // each its own bytes.
    QTest::newRow("two lines that look alike")
        << "UserOptionsMemo"
        << QByteArray("UserOptions=-disk caf\xE9\nUserOptionsLine2=-disk caf\xE8\nUserOptionsLine3=-b\n") << "+-x"
        << QByteArray("-disk caf\xE9\r\n-disk caf\xE8\r\n-b-x");
}

// Typed, the field left with Tab, and the window closed: the record and the file
// hold the typed text's UTF-8.
void tst_TextBytes::typedTextIsStoredAsUtf8()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, loaded);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    folder->writeIni("[Vexlor]\n" + loaded + VexlorKitSection(folder->path()));
    auto form = StartWindow(*folder);
    QVERIFY(ShowWindow(*form));
    QWidget *field = ShowControl(*form, control);
    QVERIFY(field);
    // A leading "+" types at the end of what is there.
    if (typed.startsWith('+')) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        TypeText(field, typed.mid(1));
    } else {
        Retype(field, typed);
    }
    QTest::keyClick(field, Qt::Key_Tab);
    const std::string &value =
        control == "EOSEdit" ? form->SettingsRecord()->EOSImage : form->SettingsRecord()->UserOptions;
    QCOMPARE(QByteArray::fromStdString(value), stored);

    form->FormDestroy();
    TVexlor saved;
    VexlorFile(folder->iniPath().toStdString()).Load(saved);
    QCOMPARE(QByteArray::fromStdString(control == "EOSEdit" ? saved.EOSImage : saved.UserOptions), stored);
}

QTEST_MAIN(tst_TextBytes)
#include "tst_textbytes.moc"
