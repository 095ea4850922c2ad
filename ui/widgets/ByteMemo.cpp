// A memo that holds a setting's bytes.
#include "ui/widgets/ByteMemo.h"

#include "ui/text/ByteText.h"

#include <QTextBlock>
#include <QTextDocument>

#include <map>
#include <queue>

void ByteMemo::SetBytes(std::string bytes)
{
    bytes_ = std::move(bytes);
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        if (i == bytes_.size() || bytes_[i] == '\r' || bytes_[i] == '\n') {
            const std::string line = bytes_.substr(start, i - start);
            lines_.emplace_back(FromBytes(line), line);
            if (i == bytes_.size())
                break;
            if (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    QStringList shown;
    for (const auto &line : lines_)
        shown << line.first;
    setPlainText(shown.join(u'\n'));
    // What the memo shows, which is not always the text given: a paragraph
    // separator in it starts a new line.
    shown_ = Text();
}

std::string ByteMemo::Bytes() const
{
    const QString text = Text();
    if (text == shown_)
        return bytes_;
    // A line that reads as one shown before takes that line's bytes, each shown
    // line at most once, in order.
    std::map<QString, std::queue<const std::string *>> kept;
    for (const auto &line : lines_)
        kept[line.first].push(&line.second);
    std::string bytes;
    const QStringList typed = text.split(u'\n');
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (i > 0)
            bytes += "\r\n";
        auto found = kept.find(typed[i]);
        if (found != kept.end() && !found->second.empty()) {
            bytes += *found->second.front();
            found->second.pop();
        } else {
            bytes += ToBytes(typed[i]);
        }
    }
    return bytes;
}

QString ByteMemo::Text() const
{
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(u'\n');
}
