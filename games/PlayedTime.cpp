// Played time in SQLite through Qt SQL: WAL, so that a reader never waits for a
// writer, and a busy timeout, so that two writers take turns.
#include "games/PlayedTime.h"

#include "settings/UserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cstring>
#include <functional>

namespace {

// The layout of the tables; raised with every change to them.
constexpr int SchemaVersion = 1;

QString Failure(const QString &file, const QString &why)
{
    return QStringLiteral("Unable to keep the played time in %1: %2").arg(file, why);
}

// Runs use with a connection of its own to file, made for this call alone.
QString WithDatabase(const QString &file, const std::function<QString(QSqlDatabase &)> &use)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Failure(file, QStringLiteral("Qt's SQLite driver is not installed (libqt6sql6-sqlite)"));
    if (const int error = MakeFolders(QFile::encodeName(QFileInfo(file).path()).toStdString()))
        return Failure(file, QString::fromLocal8Bit(std::strerror(error)));
    static std::atomic<int> connections = 0;
    const QString name = QStringLiteral("VexlorKitPlayedTime%1").arg(++connections);
    QString result;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        // Another copy writing holds the lock for a moment; a writer waits its turn.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!database.open())
            result = Failure(file, database.lastError().text());
        else
            result = use(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

QString Run(QSqlQuery &query)
{
    return query.exec() ? QString() : query.lastError().text();
}

QString Run(QSqlDatabase &database, const QString &statement)
{
    QSqlQuery query(database);
    query.prepare(statement);
    return Run(query);
}

// Sets the tables up once; a file of a later version is left alone.
QString Prepare(QSqlDatabase &database)
{
    QSqlQuery version(database);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return version.lastError().text();
    const int found = version.value(0).toInt();
    version.finish();
    if (found > SchemaVersion)
        return QStringLiteral("the file was made by a later version of VexlorKit");
    if (found == SchemaVersion)
        return {};
    // WAL is a lasting property of the file: set once, as the tables are made.
    QSqlQuery journal(database);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return journal.lastError().text();
    journal.finish();
    for (const QString &statement : {
             QStringLiteral("BEGIN IMMEDIATE"),
             QStringLiteral("CREATE TABLE IF NOT EXISTS games ("
                            "path BLOB PRIMARY KEY NOT NULL, "
                            "last_played INTEGER NOT NULL DEFAULT 0, "
                            "played_ms INTEGER NOT NULL DEFAULT 0, "
                            "setup BLOB NOT NULL DEFAULT x'')"),
             QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion),
             QStringLiteral("COMMIT"),
         })
        if (const QString error = Run(database, statement); !error.isEmpty()) {
            Run(database, QStringLiteral("ROLLBACK"));
            return error;
        }
    return {};
}

PlayRecord RecordOf(const QSqlQuery &query)
{
    return {query.value(0).toByteArray(), query.value(1).toLongLong(), query.value(2).toLongLong(),
            query.value(3).toByteArray()};
}

// One statement that changes a game and gives its record back.
QString Change(const QString &file, const QString &statement, const QVariantList &values, PlayRecord &record)
{
    return WithDatabase(file, [&](QSqlDatabase &database) {
        if (const QString error = Prepare(database); !error.isEmpty())
            return Failure(file, error);
        QSqlQuery query(database);
        query.prepare(statement + QStringLiteral(" RETURNING path, last_played, played_ms, setup"));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        if (!query.exec() || !query.next())
            return Failure(file, query.lastError().text());
        record = RecordOf(query);
        return QString();
    });
}

} // namespace

PlayedTime::PlayedTime(QString databaseFile) : file_(std::move(databaseFile)) {}

QString PlayedTime::AddSession(const QByteArray &path, qint64 start, qint64 durationMs, PlayRecord &record) const
{
    return Change(file_,
                  QStringLiteral("INSERT INTO games (path, last_played, played_ms) VALUES (?, ?, ?) "
                                 "ON CONFLICT (path) DO UPDATE SET "
                                 "last_played = max(last_played, excluded.last_played), "
                                 "played_ms = played_ms + excluded.played_ms"),
                  {path, start, std::max<qint64>(durationMs, 0)}, record);
}

QString PlayedTime::SetSetup(const QByteArray &path, const QByteArray &setup, PlayRecord &record) const
{
    return Change(file_,
                  QStringLiteral("INSERT INTO games (path, setup) VALUES (?, ?) "
                                 "ON CONFLICT (path) DO UPDATE SET setup = excluded.setup"),
                  // A null array would bind as NULL, which the column refuses.
                  {path, setup.isNull() ? QByteArray("") : setup}, record);
}

QString PlayedTime::ReadAll(std::vector<PlayRecord> &records) const
{
    records.clear();
    // A file not made yet holds no games; reading makes none.
    if (!QFileInfo::exists(file_))
        return {};
    return WithDatabase(file_, [&](QSqlDatabase &database) {
        if (const QString error = Prepare(database); !error.isEmpty())
            return Failure(file_, error);
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT path, last_played, played_ms, setup FROM games")))
            return Failure(file_, query.lastError().text());
        while (query.next())
            records.push_back(RecordOf(query));
        return QString();
    });
}
