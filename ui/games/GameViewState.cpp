// The games list's state as "1 <header in base64> <filter's UTF-8 in base64>".
#include "ui/games/GameViewState.h"

#include <QList>

namespace {

constexpr char Form[] = "1";

} // namespace

std::string EncodeGameViewState(const GameViewState &state)
{
    return (QByteArray(Form) + ' ' + state.header.toBase64() + ' ' + state.filter.toUtf8().toBase64()).toStdString();
}

std::optional<GameViewState> DecodeGameViewState(const std::string &bytes)
{
    const QList<QByteArray> parts = QByteArray::fromStdString(bytes).split(' ');
    if (parts.size() != 3 || parts[0] != Form)
        return std::nullopt;
    const auto header = QByteArray::fromBase64Encoding(parts[1], QByteArray::AbortOnBase64DecodingErrors);
    const auto filter = QByteArray::fromBase64Encoding(parts[2], QByteArray::AbortOnBase64DecodingErrors);
    if (!header || !filter)
        return std::nullopt;
    return GameViewState{*header, QString::fromUtf8(*filter)};
}
