// When and how long each game was played, and the game's own set-up: an SQLite
// database in the user's data folder, which the cache's deletion leaves alone.
// A game is known by its image's path. Two copies of the program may write at
// once, and each session is added in one statement, so a crash loses at most the
// session under way.
//
// Each call opens a connection of its own on the thread it runs on: call them
// away from the window's thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct PlayRecord {
    QByteArray path;
    // Milliseconds since the epoch when it was last started; 0 for never.
    qint64 lastPlayed = 0;
    qint64 playedMs = 0;
    // The game's own set-up; empty for none.
    QByteArray setup;
};

class PlayedTime {
public:
    explicit PlayedTime(QString databaseFile);

    const QString &File() const { return file_; }

    // Adds a session that began at start (milliseconds since the epoch) and lasted
    // duration: the total grows by it, and the last played time becomes start
    // unless a later session is known. record: the game's record afterwards.
    // Each returns "" or why it failed.
    QString AddSession(const QByteArray &path, qint64 start, qint64 durationMs, PlayRecord &record) const;
    // Links the game to its own set-up; an empty name unlinks it.
    QString SetSetup(const QByteArray &path, const QByteArray &setup, PlayRecord &record) const;
    // Every game known.
    QString ReadAll(std::vector<PlayRecord> &records) const;

private:
    QString file_;
};
