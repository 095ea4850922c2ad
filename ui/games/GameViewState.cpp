// The games list's state as "1 <column> <order> <header in base64> <filter's
// UTF-8 in base64>".
#include "ui/games/GameViewState.h"

#include <QList>

namespace {

// The tag is the first field. Any other tag makes decoding give nothing, so a line in another
// layout is never misread.
constexpr char Form[] = "1";

} // namespace

std::string EncodeGameViewState(const GameViewState &state)
{
    // Base64 keeps spaces out of the header and the filter, so splitting on ' ' gives exactly five
    // parts. Column 2 sorted descending comes out as "1 2 1 …", because Qt::DescendingOrder is 1.
    return (QByteArray(Form) + ' ' + QByteArray::number(state.sortColumn) + ' '
            + QByteArray::number(int(state.sortOrder)) + ' ' + state.header.toBase64() + ' '
            + state.filter.toUtf8().toBase64())
        .toStdString();
}

std::optional<GameViewState> DecodeGameViewState(const std::string &bytes)
{
    const QList<QByteArray> parts = QByteArray::fromStdString(bytes).split(' ');
    if (parts.size() != 5 || parts[0] != Form)
        return std::nullopt;
    bool columnRead = false, orderRead = false;
    const int column = parts[1].toInt(&columnRead);
    const int order = parts[2].toInt(&orderRead);
    // Abort makes a malformed field an empty optional instead of partly decoded bytes.
    const auto header = QByteArray::fromBase64Encoding(parts[3], QByteArray::AbortOnBase64DecodingErrors);
    const auto filter = QByteArray::fromBase64Encoding(parts[4], QByteArray::AbortOnBase64DecodingErrors);
    // The column is checked only for being non-negative. Whether it exists is left to the header
    // that sorts by it.
    if (!columnRead || !orderRead || column < 0 || (order != Qt::AscendingOrder && order != Qt::DescendingOrder)
        || !header || !filter)
        return std::nullopt;
    return GameViewState{column, Qt::SortOrder(order), *header, QString::fromUtf8(*filter)};
}
