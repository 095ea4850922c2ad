// The program's command line, read with QCommandLineParser.
#include "app/CommandLine.h"

#include "app/QtOptions.h"

// Checks run in a fixed order and only the first failing one sets error_. The Qt options are
// gathered only when no check fails.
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
    const QCommandLineOption wait(
        QStringLiteral("wait"),
        QStringLiteral("With --launch: wait for the emulator and what it leaves running in its process "
                       "group to end, passing on the signals that would end this program, and end with "
                       "the emulator's exit status."));
    const QCommandLineOption setup(
        QStringLiteral("setup"),
        QStringLiteral("Use the settings file of the set-up <name>, as --settings would."), QStringLiteral("name"));
    const QCommandLineOption listSetups(QStringLiteral("list-setups"),
                                        QStringLiteral("Print the names of the set-ups, one a line, and end."));
    // Help and version are plain options rather than the parser's built-in ones, so the isSet
    // checks below see them like any other option.
    parser_.addOptions({help, version, settings, launch, wait, setup, listSetups});
    parser_.addPositionalArgument(
        QStringLiteral("image"),
        QStringLiteral("Game images (cartridges .rom, .col, .bin; disks .dsk; cassettes .cas, .ddp), each put "
                       "into its row as Browse would; with --launch they alone are played, and nothing is saved."),
        QStringLiteral("[image...]"));
    // Qt's options are added after the program's own and hidden from the help. This lets the
    // parser accept them without treating them as unknown options.
    parser_.addOptions(QtOptions());
    // "-style" is one option, known or not, not five letters.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // A wrong command line is wrong whatever else it asks for, --help included.
    if (!parser_.parse(arguments))
        error_ = parser_.errorText().toLatin1();
    else if (!parser_.positionalArguments().isEmpty()
             && (parser_.isSet(help) || parser_.isSet(version) || parser_.isSet(listSetups)))
        error_ = "Unexpected argument '" + parser_.positionalArguments().constFirst().toLatin1() + "'.";
    else if (parser_.values(settings).size() > 1)
        error_ = "The option --settings is given more than once.";
    else if (parser_.values(setup).size() > 1)
        error_ = "The option --setup is given more than once.";
    else if (parser_.isSet(settings) && parser_.value(settings).isEmpty())
        error_ = "The option --settings names no file.";
    else if (parser_.isSet(setup) && parser_.isSet(settings))
        error_ = "The options --setup and --settings cannot be used together.";
    else if (parser_.isSet(setup) && parser_.value(setup).isEmpty())
        error_ = "The option --setup names no set-up.";
    else if (parser_.isSet(wait) && !parser_.isSet(launch))
        error_ = "The option --wait is for --launch only.";
    else if (parser_.isSet(help))
        action_ = Action::Help;
    else if (parser_.isSet(version))
        action_ = Action::Version;
    else if (parser_.isSet(listSetups))
        action_ = Action::ListSetups;
    else {
        // toLatin1 undoes the Latin-1 reading done by ArgumentsOf, so each path comes back as the
        // exact bytes given. An option that was not given yields "".
        settingsFile_ = parser_.value(settings).toLatin1().toStdString();
        setupName_ = parser_.value(setup).toLatin1().toStdString();
        for (const QString &image : parser_.positionalArguments())
            images_.push_back(image.toLatin1().toStdString());
        // With --launch, the action is Launch or LaunchAndWait depending on --wait. Without
        // --launch it is Window, since --wait alone was refused above.
        action_ = parser_.isSet(launch) ? (parser_.isSet(wait) ? Action::LaunchAndWait : Action::Launch)
                                        : Action::Window;
    }
    // Any error set above wins over the action chosen, and qtArguments_ then stays empty.
    if (!error_.isEmpty())
        action_ = Action::Error;
    else
        qtArguments_ = QtArgumentsFound(parser_);
}

// The count covers argv[0], so the program's name comes first, as QCommandLineParser expects.
QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLatin1(argv[i]);
    return arguments;
}
