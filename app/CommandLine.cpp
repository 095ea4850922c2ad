// The program's command line, read with QCommandLineParser.
#include "CommandLine.h"

CommandLine::CommandLine(const QStringList &arguments)
{
    parser_.setApplicationDescription(QStringLiteral("Sets up and starts the Vexlor emulator."));
    // Options of our own for these: Qt's would add --help-all, for options that the
    // program does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Keep the settings in <file> instead of the usual settings file; it is made at the "
                       "first save when it does not exist."),
        QStringLiteral("file"));
    const QCommandLineOption launch(
        QStringLiteral("launch"),
        QStringLiteral("Start the emulator with the settings of the settings file, as \"Launch Vexlor\" "
                       "does, and end without showing a window."));
    parser_.addOptions({help, version, settings, launch});
    // "-style" is one unknown option, not five unknown letters.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // A wrong command line is wrong whatever else it asks for, --help included.
    if (!parser_.parse(arguments))
        error_ = parser_.errorText().toLatin1();
    else if (!parser_.positionalArguments().isEmpty())
        error_ = "Unexpected argument '" + parser_.positionalArguments().constFirst().toLatin1() + "'.";
    else if (parser_.values(settings).size() > 1)
        error_ = "The option --settings is given more than once.";
    else if (parser_.isSet(settings) && parser_.value(settings).isEmpty())
        error_ = "The option --settings names no file.";
    else if (parser_.isSet(help))
        action_ = Action::Help;
    else if (parser_.isSet(version))
        action_ = Action::Version;
    else {
        settingsFile_ = parser_.value(settings).toLatin1().toStdString();
        action_ = parser_.isSet(launch) ? Action::Launch : Action::Window;
    }
    if (!error_.isEmpty())
        action_ = Action::Error;
}

QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLatin1(argv[i]);
    return arguments;
}
