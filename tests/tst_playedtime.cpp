// Played time: each session adds to its game's total in one statement, so that
// two copies of the program writing at once lose nothing, a crash loses at most
// the session under way, and the time of an emulator followed to its end is what
// is added.
#include "games/GameLibrary.h"
#include "games/GameListModel.h"
#include "games/PlayedTime.h"
#include "launch/StartedEmulator.h"
#include "support/EmulatorFollow.h"
#include "support/ScopedVariable.h"
#include "support/StandinReport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

constexpr char addSessions[] = "--add-sessions";

// A copy of the program that adds sessions of one second to the game at path, as
// many as count says (forever for 0), and says "added" after each.
int AddSessions(const QString &file, const QByteArray &path, int count)
{
    const PlayedTime time(file);
    for (int added = 0; count == 0 || added < count; ++added) {
        PlayRecord record;
        if (const QString error = time.AddSession(path, 1000 + added, 1000, record); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("added\n");
        std::fflush(stdout);
    }
    return 0;
}

PlayRecord RecordOf(const QString &file, const QByteArray &path)
{
    std::vector<PlayRecord> records;
    const QString error = PlayedTime(file).ReadAll(records);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    for (const PlayRecord &record : records)
        if (record.path == path)
            return record;
    return {};
}

} // namespace

class tst_PlayedTime : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sessionsAddUp();
    void setupIsLinkedAndUnlinked();
    void twoCopiesWritingLoseNothing();
    void aCrashLosesAtMostTheSessionUnderWay();
    void anEmulatorFollowedToItsEndAddsItsTime();
    void aDatabaseThatCannotBeMadeSaysWhy();

private:
    std::unique_ptr<QTemporaryDir> root;
    QString file;
};

void tst_PlayedTime::init()
{
    root = std::make_unique<QTemporaryDir>();
    file = root->filePath("data/VexlorKit/played.sqlite");
}

void tst_PlayedTime::sessionsAddUp()
{
    const PlayedTime time(file);
    // A path that is not UTF-8 is a game of its own.
    const QByteArray path("/games/jeu \xe9t\xe9.rom");
    PlayRecord record;
    QCOMPARE(time.AddSession(path, 5000, 1500, record), QString());
    QCOMPARE(time.AddSession(path, 9000, 2500, record), QString());
    // A session that began earlier, reported late, leaves the last played time.
    QCOMPARE(time.AddSession(path, 7000, 1000, record), QString());
    QCOMPARE(record.path, path);
    QCOMPARE(record.playedMs, qint64(5000));
    QCOMPARE(record.lastPlayed, qint64(9000));
    const PlayRecord read = RecordOf(file, path);
    QCOMPARE(read.playedMs, qint64(5000));
    QCOMPARE(RecordOf(file, "/games/jeu ete.rom").playedMs, qint64(0));
}

void tst_PlayedTime::setupIsLinkedAndUnlinked()
{
    const PlayedTime time(file);
    PlayRecord record;
    QCOMPARE(time.SetSetup("/g/dk.rom", "Donkey Kong", record), QString());
    QCOMPARE(record.setup, QByteArray("Donkey Kong"));
    QCOMPARE(time.AddSession("/g/dk.rom", 10, 60000, record), QString());
    QCOMPARE(record.setup, QByteArray("Donkey Kong"));
    QCOMPARE(time.SetSetup("/g/dk.rom", QByteArray(), record), QString());
    QCOMPARE(RecordOf(file, "/g/dk.rom").setup, QByteArray());
    QCOMPARE(RecordOf(file, "/g/dk.rom").playedMs, qint64(60000));
}

void tst_PlayedTime::twoCopiesWritingLoseNothing()
{
    const int each = 60;
    QList<QProcess *> copies;
    for (int copy = 0; copy < 2; ++copy) {
        auto *process = new QProcess(this);
        process->start(QCoreApplication::applicationFilePath(),
                       {addSessions, file, QStringLiteral("/g/shared.rom"), QString::number(each)});
        copies << process;
    }
    for (QProcess *process : copies) {
        QVERIFY(process->waitForFinished(60000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    QCOMPARE(RecordOf(file, "/g/shared.rom").playedMs, qint64(2 * each * 1000));
}

void tst_PlayedTime::aCrashLosesAtMostTheSessionUnderWay()
{
    QProcess copy;
    copy.start(QCoreApplication::applicationFilePath(), {addSessions, file, QStringLiteral("/g/crash.rom"), "0"});
    // Each session the copy says it added, counted as it comes.
    int added = 0;
    QVERIFY(QTest::qWaitFor(
        [&] {
            added += int(copy.readAllStandardOutput().count("added"));
            return added >= 20;
        },
        30000));
    ::kill(pid_t(copy.processId()), SIGKILL);
    QVERIFY(copy.waitForFinished(30000));
    added += int(copy.readAllStandardOutput().count("added"));
    const qint64 seconds = RecordOf(file, "/g/crash.rom").playedMs / 1000;
    QVERIFY2(seconds == added || seconds == added + 1,
             qPrintable(QStringLiteral("%1 sessions said added, %2 kept").arg(added).arg(seconds)));
    // The file is whole.
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        database.setDatabaseName(file);
        QVERIFY(database.open());
        QSqlQuery check(database);
        QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// The window follows the emulator it started for a game, and hands its start and
// how long it ran to the library.
void tst_PlayedTime::anEmulatorFollowedToItsEndAddsItsTime()
{
    const QByteArray image = "/g/Zaxxon (1983)(Coleco).rom";
    GameLibrary library({{root->filePath("VexlorKit.ini").toStdString()}, root->filePath("cache/games.cache"), file},
                        SystemScanWork());
    QSignalSpy failures(&library, &GameLibrary::failed);

    const ScopedVariable report(standinReportVariable, QFile::encodeName(root->filePath("report")));
    const ScopedVariable linger(standinLingerVariable, "2000");
    StartedEmulator emulator;
    const auto startedAt = std::chrono::system_clock::now();
    QCOMPARE(StartEmulator(standinPath().toStdString(), {standinPath().toStdString()}, -1, "", emulator), 0);
    const std::optional<EmulatorEnd> end = WaitForEnd(emulator);
    QVERIFY(end);
    const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(end->ran);
    QVERIFY(ran >= std::chrono::milliseconds(2000));
    library.GamePlayed(image, startedAt, ran);
    QVERIFY(QTest::qWaitFor([&] { return RecordOf(file, image).playedMs == ran.count(); }, 10000));
    const qint64 start = std::chrono::duration_cast<std::chrono::milliseconds>(startedAt.time_since_epoch()).count();
    QCOMPARE(RecordOf(file, image).lastPlayed, start);
    QCOMPARE(GameListModel::PlayedText(ran.count()), QStringLiteral("%1 s").arg(ran.count() / 1000));
    QCOMPARE(failures.count(), 0);
}

void tst_PlayedTime::aDatabaseThatCannotBeMadeSaysWhy()
{
    // Root may write anywhere: the data folder is a regular file instead.
    QFile plain(root->filePath("data"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    PlayRecord record;
    const QString why = PlayedTime(file).AddSession("/g/dk.rom", 1, 1000, record);
    QVERIFY2(why.startsWith(QStringLiteral("Unable to keep the played time in ") + file), qPrintable(why));
    QVERIFY(why.contains(QStringLiteral("Not a directory")));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], addSessions) == 0)
        return AddSessions(QString::fromLocal8Bit(argv[2]), argv[3], QByteArray(argv[4]).toInt());
    tst_PlayedTime test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playedtime.moc"
