// Settings are byte strings; the widgets show them as text. The text is only a
// view: a control whose text the user did not change gives back the bytes it was
// given, so a file name that is not UTF-8 survives the window unchanged.
#pragma once

#include <QString>

#include <string>
#include <utility>

// What the window shows of bytes: UTF-8, with anything else as replacement characters.
inline QString FromBytes(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// What the user typed, as bytes.
inline std::string ToBytes(const QString &text)
{
    return text.toUtf8().toStdString();
}

// The bytes a control was last given, and the text it showed for them.
class ShownBytes {
public:
    const QString &Show(std::string bytes)
    {
        bytes_ = std::move(bytes);
        shown_ = FromBytes(bytes_);
        return shown_;
    }
    // The given bytes while the control still shows their text, else the text typed.
    std::string BytesOf(const QString &text) const { return text == shown_ ? bytes_ : ToBytes(text); }

private:
    std::string bytes_;
    QString shown_;
};
