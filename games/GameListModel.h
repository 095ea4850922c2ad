// The games list as a table: one row per game image, in the columns Title, Kind,
// Year, Maker or region, Last played, Time played and Set-up.
#pragma once

#include "games/GameRows.h"

#include <QAbstractTableModel>

#include <vector>

// The rows are kept in the order the view asks for (sort): sorting the rows
// themselves, comparing them directly, is many times quicker than a proxy's sort
// through model indexes, and ten thousand games show at once.
class GameListModel : public QAbstractTableModel, public GameColumns {
    Q_OBJECT

public:
    // The role that gives a row's image path, as bytes.
    static constexpr int PathRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The rows become these. Rows that stay (by path) are changed in place, so
    // that a view keeps its selection and place; others come and go in batches.
    // Rows given in Order() are taken as they are.
    void SetRows(std::vector<GameRow> rows);
    // Adds the rows whose paths are not listed yet.
    void AddRows(std::vector<GameRow> rows);
    // The game's played time and set-up are now record's.
    void SetPlay(const PlayRecord &record);

    const RowOrder &Order() const { return order_; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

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
    // Puts the rows back in order after a change, as one change of layout.
    void Resort();

    RowOrder order_;
    std::vector<GameRow> rows_;
    QHash<QByteArray, int> index_;
};
