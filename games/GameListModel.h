// The games list as a table: one row per game image, in the columns Title, Kind,
// Year, Maker or region, Last played, Time played and Set-up.
#pragma once

#include "games/GameRows.h"

#include <QAbstractTableModel>

#include <vector>

class GameListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Title, Kind, Year, MakerOrRegion, LastPlayed, TimePlayed, Setup, ColumnCount };
    // The role that gives a row's image path, as bytes.
    static constexpr int PathRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The rows become these. Rows that stay (by path) are changed in place, so
    // that a view keeps its selection and place; others come and go in batches.
    void SetRows(std::vector<GameRow> rows);
    // Adds the rows whose paths are not listed yet.
    void AddRows(std::vector<GameRow> rows);
    // The game's played time and set-up are now record's.
    void SetPlay(const PlayRecord &record);

    const GameRow &Row(int row) const { return rows_[std::size_t(row)]; }
    const std::vector<GameRow> &Rows() const { return rows_; }
    // The row of the game at path; -1 when it is not listed.
    int RowOf(const QByteArray &path) const { return index_.value(path, -1); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What the columns show of a kind, a time and a duration.
    static QString KindText(ImageKind kind);
    static QString PlayedText(qint64 milliseconds);
    static QString LastPlayedText(qint64 millisecondsSinceEpoch);

private:
    void Append(std::vector<GameRow> &rows);
    void Reindex();

    std::vector<GameRow> rows_;
    QHash<QByteArray, int> index_;
};
