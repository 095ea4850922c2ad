// A memo that holds a setting's bytes: lines separated by CR LF.
#pragma once

#include <QPlainTextEdit>

#include <string>
#include <utility>
#include <vector>

class ByteMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    // Shows the bytes; CR LF, a lone CR and a lone LF each start a new line.
    void SetBytes(std::string bytes);
    // The bytes last set while the memo still shows their text. Otherwise each
    // line the user left as it was keeps its bytes, and the others are UTF-8;
    // lines are joined with CR LF.
    std::string Bytes() const;
    // The text as typed, lines joined with '\n': unlike toPlainText(), no-break
    // spaces and line separators stay what they are.
    QString Text() const;

private:
    std::string bytes_;
    QString shown_;
    // Each line shown, with its bytes.
    std::vector<std::pair<QString, std::string>> lines_;
};
