// Settings files built to be hostile: a folder, a FIFO, a link to /dev/zero and a
// file too large to be one. Each is refused with its reason, through the
// settings-file objects, the window and "--launch" of the built program, never
// blocks, and is left as it was. Every case runs under a time limit.
#include "settings/VexlorFile.h"
#include "ui/dialogs/ErrorBox.h"
#include "MainWindowFixture.h"
#include "settings/FileDescriptor.h"
#include "settings/FileRead.h"
#include "settings/TIniFile.h"
#include "settings/TVexlor.h"
#include "support/TimeLimit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

class tst_HostileFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingsFileObjectsRefuseIt_data() { HostileRows(); }
    void settingsFileObjectsRefuseIt();
    void sizeLimitIsFourMebibytes_data();
    void sizeLimitIsFourMebibytes();
    void sizeLimitHoldsForWhatEachReadAdds_data();
    void sizeLimitHoldsForWhatEachReadAdds();
    void windowOpensOnDefaultsAndLeavesIt_data() { HostileRows(); }
    void windowOpensOnDefaultsAndLeavesIt();
    void launchNamesTheSettingsFile_data();
    void launchNamesTheSettingsFile();

private:
    static void HostileRows();
    // Makes what a row names at iniPath().
    void Make(const QString &kind) const;
    // What stands at iniPath(), to see that nothing touched it.
    QString Standing() const;
    QString iniPath() const { return dir->filePath("VexlorKit.ini"); }
    std::string iniFile() const { return QFile::encodeName(iniPath()).toStdString(); }

    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

constexpr qint64 MiB = 1 << 20;

// A settings file that reads well up to the end, made as large as asked.
QByteArray SettingsOfSize(qint64 size)
{
    QByteArray bytes = "[Vexlor]\nVolume=3\n; ";
    bytes += QByteArray(size - bytes.size() - 1, 'x');
    return bytes + '\n';
}

} // namespace

void tst_HostileFiles::HostileRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << "Is a directory";
    QTest::newRow("FIFO") << "FIFO" << "Not a regular file";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << "Not a regular file";
    QTest::newRow("over 4 MiB") << "over 4 MiB" << "File too large (more than 4 MiB)";
}

void tst_HostileFiles::initTestCase()
{
    // A read of /dev/zero that does not stop then ends in std::bad_alloc, soon.
    LimitMemory(rlim_t(2) << 30);
}

void tst_HostileFiles::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void tst_HostileFiles::cleanup()
{
    dir.reset();
}

void tst_HostileFiles::Make(const QString &kind) const
{
    const QByteArray path = QFile::encodeName(iniPath());
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(iniPath()));
    } else if (kind == "FIFO") {
        QCOMPARE(mkfifo(path.constData(), 0644), 0);
    } else if (kind == "link to /dev/zero") {
        QVERIFY(QFile::link("/dev/zero", iniPath()));
    } else if (kind == "over 4 MiB" || kind == "4 MiB") {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SettingsOfSize(4 * MiB + (kind == "over 4 MiB" ? 1 : 0)));
    } else if (kind == "link to a file") {
        QFile file(dir->filePath("real.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SettingsOfSize(100));
        QVERIFY(QFile::link("real.ini", iniPath()));
    } else {
        QVERIFY2(kind == "nothing", qPrintable(kind));
    }
}

QString tst_HostileFiles::Standing() const
{
    struct stat st;
    if (lstat(QFile::encodeName(iniPath()).constData(), &st) != 0)
        return "nothing";
    if (S_ISDIR(st.st_mode))
        return "folder of " + QDir(iniPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(',');
    if (S_ISFIFO(st.st_mode))
        return "FIFO";
    if (S_ISLNK(st.st_mode))
        return "link to " + QFile::symLinkTarget(iniPath());
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    return "file " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

void tst_HostileFiles::settingsFileObjectsRefuseIt()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Make(kind);
    const QString before = Standing();
    const TimeLimit limit;

    ReadFailure failure;
    const IniText text = TIniFile(iniFile()).Read(failure);
    QCOMPARE(QString::fromStdString(failure.Reason()), reason);
    QVERIFY(failure.Unreadable());
    QCOMPARE(text.Bytes(), std::string());

    TVexlor record;
    VexlorFile file(iniFile());
    file.Load(record);
    QCOMPARE(QString::fromStdString(file.LoadFailure().Reason()), reason);
    QCOMPARE(record.UPeriod, 2); // the read default
    QCOMPARE(record.Volume, 10);

    // A write is refused as a read-only file is: there is nothing to try again.
    try {
        file.Save(record);
        QFAIL("the save should be refused");
    } catch (const IniWriteError &e) {
        QCOMPARE(QString::fromLocal8Bit(e.what()), "Unable to write to " + iniPath() + ": " + reason);
        QCOMPARE(e.kind(), IniWriteError::Kind::Refused);
    }
    QCOMPARE(Standing(), before);
}

void tst_HostileFiles::sizeLimitIsFourMebibytes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("read");
    QTest::newRow("4 MiB") << "4 MiB" << true;
    QTest::newRow("one byte more") << "over 4 MiB" << false;
    QTest::newRow("link to a file") << "link to a file" << true;
}

void tst_HostileFiles::sizeLimitIsFourMebibytes()
{
    QFETCH(QString, kind);
    QFETCH(bool, read);
    Make(kind);
    const TimeLimit limit;
    TVexlor record;
    VexlorFile file(iniFile());
    file.Load(record);
    QCOMPARE(!file.LoadFailure(), read);
    QCOMPARE(record.Volume, read ? 3 : 10);
}

void tst_HostileFiles::sizeLimitHoldsForWhatEachReadAdds_data()
{
    QTest::addColumn<int>("size"); // what the file gives, against a limit of 1000 bytes
    QTest::addColumn<bool>("read");
    QTest::newRow("the limit") << 1000 << true;
    QTest::newRow("one byte more") << 1001 << false;
    QTest::newRow("far more") << 50000 << false;
}

// A file whose size said nothing beforehand (one that grew after it was looked at,
// or one under /proc) is held to the limit by what is read, the last read included.
// A pipe stands for it: it has no size at all.
void tst_HostileFiles::sizeLimitHoldsForWhatEachReadAdds()
{
    QFETCH(int, size);
    QFETCH(bool, read);
    int ends[2];
    QCOMPARE(pipe(ends), 0);
    const Fd reading(ends[0]);
    Fd writing(ends[1]);
    const QByteArray bytes(size, 'x');
    QCOMPARE(::write(writing.get(), bytes.constData(), bytes.size()), ssize_t(size));
    writing.reset();

    std::string out = "what was there before";
    const ReadFailure failure = ReadAtMost(reading.get(), 1000, out);
    QCOMPARE(!failure, read);
    QCOMPARE(int(failure.kind), int(read ? ReadFailure::Kind::None : ReadFailure::Kind::TooLarge));
    QCOMPARE(QByteArray::fromStdString(out), read ? bytes : QByteArray());
}

// One message names the file and says why, in place of the first run's About box;
// the window starts on the read defaults and leaves the file as it was at the close.
void tst_HostileFiles::windowOpensOnDefaultsAndLeavesIt()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Make(kind);
    const QString before = Standing();
    const WorkingFolderGuard cwd;
    ErrorBoxes errors;
    const TimeLimit limit;

    TVexlorKitMainForm form(SettingsFile{iniFile()}, QFile::encodeName(dir->filePath("VexlorKit.txt")).toStdString());
    const ModalAnswer about([](QWidget *dialog) { dialog->close(); });
    form.FormCreate();
    QVERIFY(!about.answered());
    QCOMPARE(errors.texts, QStringList{"Cannot read the settings file " + iniPath() + ": " + reason
                                       + ". VexlorKit shows its default settings and leaves the file as it is."});
    QCOMPARE(form.SettingsRecord()->UPeriod, 2);
    QCOMPARE(form.SettingsRecord()->Volume, 10);

    RunGuarded([&] { form.FormDestroy(); });
    QCOMPARE(errors.texts.size(), 1);
    QCOMPARE(Standing(), before);
}

void tst_HostileFiles::launchNamesTheSettingsFile_data()
{
    HostileRows();
    QTest::newRow("missing") << "nothing" << "No such file or directory";
}

// The built program, as a script runs it: one line that names the settings file and
// says why, and exit status 1.
void tst_HostileFiles::launchNamesTheSettingsFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Make(kind);
    const QString before = Standing();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", dir->path());
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier([] { LimitMemory(rlim_t(2) << 30); });
    program.start(VEXLORKIT_PROGRAM, {"--launch", "--settings", iniPath()});
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program did not end within 10 s");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
             QFileInfo(VEXLORKIT_PROGRAM).fileName() + ": cannot read settings file " + iniPath() + ": " + reason
                 + ".\n");
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    QCOMPARE(Standing(), before);
}

QTEST_MAIN(tst_HostileFiles)
#include "tst_hostilefiles.moc"
