// The settings record: the derived read-me path, and copies. Ranges and defaults
// of every setting are in tst_everysetting.
#include "settings/TVexlor.h"

#include <QTest>

class tst_SettingsRecord : public QObject {
    Q_OBJECT

private slots:
    void readMePathFollowsEmulator_data();
    void readMePathFollowsEmulator();
    void resetAllKeepsReadMePath();
    void copyIsWholeAndApart();
};

void tst_SettingsRecord::readMePathFollowsEmulator_data()
{
    QTest::addColumn<QString>("emulator");
    QTest::addColumn<QString>("readMe");
    QTest::newRow("backslashes") << "C:\\EMU\\EMULATOR.EXE" << "C:\\EMU\\Vexlor.txt";
    QTest::newRow("slashes") << "/opt/emu/vexlor" << "/opt/emu/Vexlor.txt";
    QTest::newRow("mixed") << "emu\\bin/vexlor" << "emu\\bin/Vexlor.txt";
    QTest::newRow("folder only") << "/opt/emu/" << "/opt/emu/Vexlor.txt";
    QTest::newRow("bare name") << "EMULATOR.EXE" << "Vexlor.txt";
    QTest::newRow("empty") << "" << "Vexlor.txt";
    // Drive, folder and name must fit 259 bytes; a longer one is refused, not cut.
    QTest::newRow("longest folder") << "/" + QString(247, 'a') + "/vexlor" << "/" + QString(247, 'a') + "/Vexlor.txt";
    QTest::newRow("folder too long") << "/" + QString(248, 'a') + "/vexlor" << "";
}

void tst_SettingsRecord::readMePathFollowsEmulator()
{
    QFETCH(QString, emulator);
    QFETCH(QString, readMe);
    TVexlor record;
    record.SetVexlorPath(emulator.toStdString());
    QCOMPARE(record.VexlorPath, emulator.toStdString());
    QCOMPARE(QString::fromStdString(record.ReadMePath), readMe);
}

void tst_SettingsRecord::resetAllKeepsReadMePath()
{
    TVexlor record;
    record.SetVexlorPath("D:\\TOOLS\\EMU\\EMULATOR.EXE");
    record.SetVolume(3);
    record.SetDiskA("disk.dsk");
    record.SetUserOptions("-adam");
    record.SetExpansionRAMPages(9);
    record.SetDefaults();
    QCOMPARE(record.VexlorPath, std::string());
    QCOMPARE(record.ReadMePath, std::string("D:\\TOOLS\\EMU\\Vexlor.txt"));
    QCOMPARE(record.Volume, 10);
    QCOMPARE(record.DiskA, std::string());
    QCOMPARE(record.UserOptions, std::string());
    QCOMPARE(record.ExpansionRAMPages, 1);
}

// A launch and a new set-up take a copy, which the window's record must not share.
void tst_SettingsRecord::copyIsWholeAndApart()
{
    TVexlor record;
    record.SetVexlorPath("/opt/emu/vexlor");
    record.SetVolume(3);
    record.SetUserOptions("-adam");
    TVexlor copy = record;
    record.SetVolume(9);
    record.SetUserOptions("-cv");
    QCOMPARE(copy.Volume, 3);
    QCOMPARE(copy.UserOptions, std::string("-adam"));
    QCOMPARE(copy.ReadMePath, std::string("/opt/emu/Vexlor.txt"));
}

QTEST_APPLESS_MAIN(tst_SettingsRecord)
#include "tst_settingsrecord.moc"
