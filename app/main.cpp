// The entry: the command line, then either a launch without a window or the
// application object with the main window's life, and the error box for whatever
// escapes them.
#include "app/CommandImages.h"
#include "app/CommandLine.h"
#include "ui/dialogs/ErrorBox.h"
#include "app/ExitSave.h"
#include "ui/widgets/VisibleMarksStyle.h"
#include "app/OpenDisplay.h"
#include "ui/widgets/PathThreads.h"
#include "app/ProgramIcon.h"
#include "settings/ProgramPaths.h"
#include "app/QuitSignals.h"
#include "launch/ResponseFile.h"
#include "app/RunSettings.h"
#include "launch/SettingsFileLaunch.h"
#include "ui/dialogs/UnattendedEnd.h"
#include "ui/text/ProgramNotices.h"
#include "ui/window/VexlorKitMain.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char *ProgramName(int argc, char *argv[])
{
    if (argc < 1)
        return "vexlorkit";
    const char *slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

int RunWindow(const char *program, const QByteArrayList &qtOptions, const RunSettings &run,
              const std::vector<std::string> &images, const Setups &setups, const std::string &readMe)
{
    // The application object gets Qt's options and nothing else; it keeps argv.
    QByteArrayList arguments = QByteArrayList{program} + qtOptions;
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(arguments.size());
    const std::unique_ptr<QApplication> app = OpenDisplay(argc, argv.data(), ProgramName(argc, argv.data()));
    UseVisibleMarks();
    QGuiApplication::setDesktopFileName(QStringLiteral(VEXLORKIT_APP_ID));
    SetProgramIconOnceShown();
    RunGuarded([&] {
        TVexlorKitMainForm form(run.file, readMe);
        form.SetSetups(setups, setups.NameOfFile(run.file.path).value_or(""));
        form.SetImages(images);
        // A signal closes the window as the user would. The session manager, as a
        // session ends, asks for a save but may yet call the end off: the window
        // saves and stays.
        const QuitSignals quit;
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, &form,
                         [&form](QSessionManager &) { RunGuarded([&] { form.SaveAndGoOn(); }); });
        RunGuarded([&] { form.FormCreate(); });
        {
            // A display or session manager that goes ends the program with exit(),
            // which saves first, until the window's own close has saved.
            const ExitSave lastSave([&form] { form.SaveBeforeExit(); });
            if (!quit.Requested()) {
                form.show();
                // Housekeeping waits until the window shows.
                PathThreads().start([] { RemoveStaleResponseFiles(StaleResponseAge); });
                QApplication::exec();
            }
            RunGuarded([&] { form.FormDestroy(); });
        }
    });
    return UnattendedExitStatus();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("VexlorKit"));
    const CommandLine line(ArgumentsOf(argc, argv));
    switch (line.action()) {
    case CommandLine::Action::Error:
        std::fprintf(stderr, "%s: %s\n", ProgramName(argc, argv), line.error().constData());
        return 2;
    case CommandLine::Action::Help: {
        // The usage line names the program as it was started.
        const QCoreApplication app(argc, argv);
        std::fputs(line.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    case CommandLine::Action::Version:
        // As GNU programs say it: the version, the copyright, the licence and
        // that there is no warranty.
        std::printf("VexlorKit %s\n"
                    "Copyright (C) %s\n"
                    "License GPLv3+: %s <%s>.\n"
                    "This is free software: you are free to change and redistribute it.\n"
                    "There is NO WARRANTY, to the extent permitted by law.\n",
                    VEXLORKIT_VERSION, CopyrightYearsAndHolder, LicenceName, LicenceAddress);
        return 0;
    case CommandLine::Action::Launch:
    case CommandLine::Action::LaunchAndWait:
    case CommandLine::Action::Window:
    case CommandLine::Action::ListSetups:
        break;
    }

    const std::string folder = ProgramFolder();
    // The command line reads set-ups but writes no desktop entry.
    const Setups setups(ChooseSettingsFile(folder, "", VEXLORKIT_INSTALLED_README), "", "");
    if (line.action() == CommandLine::Action::ListSetups) {
        const std::string failure = PrintSetups(setups);
        if (failure.empty())
            return 0;
        std::fprintf(stderr, "%s: %s\n", ProgramName(argc, argv), failure.c_str());
        return 1;
    }
    const RunSettings run = ChooseRunSettings(line, setups);
    if (!run.failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(argc, argv), run.failure.c_str());
        return 2;
    }
    std::vector<std::string> images = line.images();
    if (const std::string refused = ReadyImages(images); !refused.empty()) {
        std::fprintf(stderr, "%s: %s\n", ProgramName(argc, argv), refused.c_str());
        return 2;
    }
    if (line.action() == CommandLine::Action::Window)
        return RunWindow(argc > 0 ? argv[0] : "vexlorkit", line.qtArguments(), run, images, setups,
                         ChooseOwnReadMe(folder, VEXLORKIT_INSTALLED_README));

    // Without a window, a set-up chosen in it whose file has gone leaves Default.
    std::string note;
    const SettingsFile settings = DefaultWhereChosenHasGone(run, setups, note).file;
    if (!note.empty())
        std::fprintf(stderr, "%s: %s\n", ProgramName(argc, argv), note.c_str());
    RemoveStaleResponseFiles(StaleResponseAge);
    // Images played with the settings of no set-up named for them take the machine
    // they call for; a set-up or file named keeps its own.
    const ImagePlacement placement = line.setupName().empty() && line.settingsFile().empty()
                                         ? ImagePlacement::Play
                                         : ImagePlacement::Replace;
    if (line.action() == CommandLine::Action::Launch) {
        // No application object: no window, not even the first run's About box,
        // and no display needed.
        const std::string failure = LaunchWithSettingsFile(settings.path, ProgramName(argc, argv), images, placement);
        if (failure.empty())
            return 0;
        std::fprintf(stderr, "%s.\n", failure.c_str());
        return 1;
    }
    if (line.action() == CommandLine::Action::LaunchAndWait) {
        // As --launch, but a front-end that runs this command waits for the game.
        std::string failure;
        const int status = LaunchWithSettingsFileAndWait(settings.path, ProgramName(argc, argv), images, placement,
                                                         failure);
        if (!failure.empty())
            std::fprintf(stderr, "%s.\n", failure.c_str());
        return status;
    }
    return 0;
}
