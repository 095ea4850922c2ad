// A single-line edit that holds a setting's bytes.
#pragma once

#include "ui/text/ByteText.h"

#include <QLineEdit>

#include <string>

class ByteLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    void SetBytes(std::string bytes) { setText(shown_.Show(std::move(bytes))); }
    // The bytes last set while the text is theirs, else the text as UTF-8.
    std::string Bytes() const { return shown_.BytesOf(text()); }

private:
    ShownBytes shown_;
};
