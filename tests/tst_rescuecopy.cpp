// The rescue copy of settings that their own file could not take: a new private
// file named for the file and the time, in the user's state folder, else in the
// temporary folder, holding what the file held and the settings saved into it.
#include "settings/VexlorFile.h"
#include "settings/RescueCopy.h"
#include "settings/TVexlor.h"
#include "support/FileBytes.h"
#include "support/ScopedVariable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <stdexcept>
#include <sys/stat.h>

class tst_RescueCopy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void copyGoesWhereItCan_data();
    void copyGoesWhereItCan();
    void longNameIsCutWhereACharacterBegins();
};

namespace {

// 2024-03-05 06:07:08 UTC.
constexpr std::time_t When = 1709618828;
const QByteArray Stamp = "2024-03-05-060708";

mode_t ModeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

void tst_RescueCopy::initTestCase()
{
    qputenv("TZ", "UTC");
    ::tzset();
}

void tst_RescueCopy::copyGoesWhereItCan_data()
{
    // Where the copy is to go: "state" or "temporary", or "" for nowhere.
    QTest::addColumn<QString>("expected");
    // XDG_STATE_HOME below a regular file, where no folder can be made.
    QTest::addColumn<bool>("stateBlocked");
    // The save into a copy in the state folder fails, as on a full disk.
    QTest::addColumn<bool>("stateFull");
    // TMPDIR names a folder that is not there.
    QTest::addColumn<bool>("temporaryMissing");
    // A rescue of the same file in the same second is there already.
    QTest::addColumn<bool>("clash");
    QTest::newRow("state folder") << "state" << false << false << false << false;
    QTest::newRow("a copy of the same second there") << "state" << false << false << false << true;
    QTest::newRow("no state folder can be made") << "temporary" << true << false << false << false;
    QTest::newRow("the state folder's disk is full") << "temporary" << false << true << false << false;
    QTest::newRow("nowhere") << "" << true << false << true << false;
}

void tst_RescueCopy::copyGoesWhereItCan()
{
    QFETCH(QString, expected);
    QFETCH(bool, stateBlocked);
    QFETCH(bool, stateFull);
    QFETCH(bool, temporaryMissing);
    QFETCH(bool, clash);
    const QTemporaryDir dir;
    WriteAll(dir.filePath("blocker"), "a file, not a folder");
    const QString state = dir.filePath(stateBlocked ? "blocker/state" : "state");
    const QString temporary = dir.filePath(temporaryMissing ? "missing" : "tmp");
    QVERIFY(temporaryMissing || QDir(dir.path()).mkdir("tmp"));
    const ScopedVariable stateHome("XDG_STATE_HOME", QFile::encodeName(state));
    const ScopedVariable temporaryFolder("TMPDIR", QFile::encodeName(temporary));
    const QString name = "VexlorKit-rescued-one-" + Stamp;
    if (clash) {
        QVERIFY(QDir(dir.path()).mkpath("state/VexlorKit"));
        WriteAll(state + "/VexlorKit/" + name + ".ini", "an earlier rescue");
    }

    // Lines of others, and a setting the window has changed since it read them.
    const QString settings = dir.filePath("one.ini");
    WriteAll(settings, "[Other]\nkept=yes\n[Vexlor]\nVolume=4\n");
    TVexlor record;
    VexlorFile(QFile::encodeName(settings).toStdString()).Load(record);
    record.SetVolume(9);

    QStringList written;
    const auto write = [&](const std::string &path) {
        written << QFile::decodeName(path.c_str());
        if (stateFull && written.last().startsWith(state))
            throw std::runtime_error("Unable to write to " + path + ": No space left on device");
        VexlorFile(path).Save(record);
    };
    const RescueCopy copy = WriteRescueCopy(QFile::encodeName(settings).toStdString(), When, write);

    if (expected.isEmpty()) {
        QCOMPARE(copy.path, std::string());
        QVERIFY2(copy.failure.find(QFile::encodeName(state).toStdString()) != std::string::npos, copy.failure.c_str());
        QVERIFY2(copy.failure.find(QFile::encodeName(temporary).toStdString()) != std::string::npos,
                 copy.failure.c_str());
        QCOMPARE(written, QStringList());
        return;
    }
    const QString folder = expected == "state" ? state + "/VexlorKit" : temporary;
    const QString made = folder + "/" + name + (clash ? "-2" : "") + ".ini";
    QCOMPARE(QFile::decodeName(copy.path.c_str()), made);
    QCOMPARE(copy.failure, std::string());
    QCOMPARE(ModeOf(made), mode_t(0600));
    // A folder made for the copy is the user's alone.
    if (expected == "state" && !clash)
        QCOMPARE(ModeOf(folder), mode_t(0700));
    const std::string bytes = ReadAll(made);
    QVERIFY2(bytes.find("[Other]\nkept=yes\n") != std::string::npos, bytes.c_str());
    QVERIFY2(bytes.find("\nVolume=9\n") != std::string::npos, bytes.c_str());
    // A copy that could not be finished leaves nothing behind.
    if (stateFull)
        QCOMPARE(QDir(state + "/VexlorKit").entryList(QDir::Files | QDir::Hidden), QStringList());
    if (clash)
        QCOMPARE(ReadAll(state + "/VexlorKit/" + name + ".ini"), std::string("an earlier rescue"));
}

// A file name may take 255 bytes; a long set-up name still gets its copy, and the
// copy's name stays whole characters.
void tst_RescueCopy::longNameIsCutWhereACharacterBegins()
{
    const QTemporaryDir dir;
    const ScopedVariable stateHome("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")));
    const std::string settings = QFile::encodeName(dir.path()).toStdString() + "/" + std::string(1, 'x')
                                 + QString(115, QChar(0xe9)).toUtf8().toStdString() + ".ini";
    TVexlor record;
    const RescueCopy copy =
        WriteRescueCopy(settings, When, [&](const std::string &path) { VexlorFile(path).Save(record); });
    QVERIFY2(!copy.path.empty(), copy.failure.c_str());
    const std::string name = copy.path.substr(copy.path.find_last_of('/') + 1);
    QVERIFY(name.size() <= 255);
    QCOMPARE(QString::fromUtf8(name.c_str()).toUtf8().toStdString(), name);
    QVERIFY(QString::fromUtf8(name.c_str()).startsWith("VexlorKit-rescued-x" + QString(3, QChar(0xe9))));
    QVERIFY(ReadAll(QFile::decodeName(copy.path.c_str())).find("\nVolume=") != std::string::npos);
}

QTEST_MAIN(tst_RescueCopy)
#include "tst_rescuecopy.moc"
