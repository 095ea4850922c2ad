// What the games list keeps over time: its sort, column widths and filter, as one
// line of printable bytes for the window's section of the settings file.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

struct GameViewState {
    // QHeaderView::saveState: the sort and the columns' widths.
    QByteArray header;
    QString filter;
};

std::string EncodeGameViewState(const GameViewState &state);
// Nothing for bytes that no EncodeGameViewState gave (an older form, a hand's edit).
std::optional<GameViewState> DecodeGameViewState(const std::string &bytes);
