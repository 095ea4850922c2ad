// What the games list keeps over time: its sort, column widths and filter, as one
// line of printable bytes for the window's section of the settings file.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

struct GameViewState {
    // The sort on its own, to be known before the header is made.
    int sortColumn = 0;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    // QHeaderView::saveState: the columns' widths.
    QByteArray header;
    QString filter;
};

std::string EncodeGameViewState(const GameViewState &state);
// Nothing for bytes that no EncodeGameViewState gave (an older form, a hand's edit).
std::optional<GameViewState> DecodeGameViewState(const std::string &bytes);
