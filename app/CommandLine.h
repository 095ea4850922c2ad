// The program's command line, read with QCommandLineParser.
#pragma once

#include <QByteArrayList>
#include <QCommandLineParser>
#include <QStringList>

#include <string>
#include <vector>

class CommandLine {
public:
    enum class Action { Window, Launch, LaunchAndWait, Help, Version, ListSetups, Error };

    // arguments as ArgumentsOf gives them, the program's name first.
    explicit CommandLine(const QStringList &arguments);

    Action action() const { return action_; }
    // The file named by --settings, byte for byte; "" when none was named.
    const std::string &settingsFile() const { return settingsFile_; }
    // The set-up named by --setup, byte for byte; "" when none was named.
    const std::string &setupName() const { return setupName_; }
    // The game images named, byte for byte, in their order.
    const std::vector<std::string> &images() const { return images_; }
    // Qt's own options (-style Fusion, -session ID), each written as Qt reads it, for
    // the application object of the window; the commands that open no window have
    // nothing for them to act on. Only these reach Qt: a value of the program's own
    // (--settings -reverse) is never taken for one of Qt's.
    const QByteArrayList &qtArguments() const { return qtArguments_; }
    // For Error: what is wrong, in one line, naming arguments byte for byte.
    const QByteArray &error() const { return error_; }
    // The text of --help; the usage line names the program as it was started when an
    // application object exists.
    QString helpText() const { return parser_.helpText(); }

private:
    QCommandLineParser parser_;
    Action action_ = Action::Window;
    std::string settingsFile_;
    std::string setupName_;
    std::vector<std::string> images_;
    QByteArrayList qtArguments_;
    QByteArray error_;
};

// The arguments one character per byte (Latin-1), so that a file name that is not
// valid UTF-8 passes the parser and comes back out unchanged.
QStringList ArgumentsOf(int argc, char *argv[]);
