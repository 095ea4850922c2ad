// A desktop entry as a desktop reads it: its keys, and the arguments of its
// command, for the tests that run an entry's command as a desktop runs it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTest>

#include <optional>

// A value of the entry as readers take it: the blanks around its '=' and at the
// end of its line dropped, as desktops drop them, then its escapes undone.
inline QByteArray Unescaped(QByteArray value)
{
    value = value.trimmed();
    QByteArray text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[++i];
        text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return text;
}

// The entry's keys, unescaped; each key must come once.
inline QMap<QByteArray, QByteArray> EntryKeys(const QByteArray &entry)
{
    QMap<QByteArray, QByteArray> keys;
    const QList<QByteArray> lines = entry.split('\n');
    [&] { QCOMPARE(lines.first(), QByteArray("[Desktop Entry]")); }();
    for (const QByteArray &line : lines.mid(1)) {
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        [&] { QVERIFY2(equals > 0 && !keys.contains(line.left(equals)), line.constData()); }();
        keys.insert(line.left(equals).trimmed(), Unescaped(line.mid(equals + 1)));
    }
    return keys;
}

// The arguments of an Exec value as a desktop takes them: split at blanks, double
// quotes around an argument with '"', '`', '$' and '\' escaped inside, then field
// codes, of which only "%%" may come here. Nothing where the command is malformed.
inline std::optional<QList<QByteArray>> ExecArguments(const QByteArray &command)
{
    QList<QByteArray> arguments;
    for (qsizetype i = 0; i < command.size();) {
        if (command[i] == ' ') {
            ++i;
            continue;
        }
        QByteArray argument;
        if (command[i] == '"') {
            for (++i;; ++i) {
                if (i == command.size())
                    return std::nullopt;
                if (command[i] == '"')
                    break;
                if (command[i] == '\\') {
                    if (i + 1 == command.size() || !QByteArray("\"`$\\").contains(command[i + 1]))
                        return std::nullopt;
                    ++i;
                }
                argument += command[i];
            }
            ++i;
            if (i < command.size() && command[i] != ' ')
                return std::nullopt;
        } else {
            for (; i < command.size() && command[i] != ' '; ++i) {
                if (QByteArray("\t\n\"'\\><~|&;$*?#()`").contains(command[i]))
                    return std::nullopt;
                argument += command[i];
            }
        }
        QByteArray expanded;
        for (qsizetype k = 0; k < argument.size(); ++k) {
            if (argument[k] == '%' && (k + 1 == argument.size() || argument[++k] != '%'))
                return std::nullopt;
            expanded += argument[k];
        }
        arguments << expanded;
    }
    return arguments;
}
