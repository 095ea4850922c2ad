// The entry: the command line, then either a launch without a window or the
// application object with the main window's life, and the error box for whatever
// escapes them.
#include "app/CommandLine.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/widgets/VisibleMarksStyle.h"
#include "app/OpenDisplay.h"
#include "ui/widgets/PathThreads.h"
#include "app/ProgramIcon.h"
#include "settings/ProgramPaths.h"
#include "app/QuitSignals.h"
#include "launch/ResponseFile.h"
#include "app/RunSettings.h"
#include "launch/SettingsFileLaunch.h"
#include "ui/text/ProgramNotices.h"
#include "ui/window/VexlorKitMain.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstring>

namespace {

// Response files that launches without a window left for their emulators; a
// minute is long past the moment an emulator reads its options.
constexpr std::chrono::seconds StaleResponseAge{60};

const char *ProgramName(int argc, char *argv[])
{
    if (argc < 1)
        return "vexlorkit";
    const char *slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

int RunWindow(int argc, char *argv[], const SettingsFile &settings, const Setups &setups, const std::string &readMe)
{
    const std::unique_ptr<QApplication> app = OpenDisplay(argc, argv, ProgramName(argc, argv));
    UseVisibleMarks();
    QGuiApplication::setDesktopFileName(QStringLiteral(VEXLORKIT_APP_ID));
    SetProgramIconOnceShown();
    RunGuarded([&] {
        TVexlorKitMainForm form(settings.path, readMe);
        form.SetSetups(setups, setups.NameOfFile(settings.path).value_or(""));
        // A signal closes the window as the user would. The session manager, as a
        // session ends, asks for a save but may yet call the end off: the window
        // saves and stays.
        const QuitSignals quit;
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, &form,
                         [&form](QSessionManager &) { RunGuarded([&] { form.SaveAndGoOn(); }); });
        RunGuarded([&] { form.FormCreate(); });
        if (!quit.Requested()) {
            form.show();
            // Housekeeping waits until the window shows.
            PathThreads().start([] { RemoveStaleResponseFiles(StaleResponseAge); });
            QApplication::exec();
        }
        RunGuarded([&] { form.FormDestroy(); });
    });
    return 0;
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
    const SettingsFile &settings = run.file;
    if (line.action() == CommandLine::Action::Launch || line.action() == CommandLine::Action::LaunchAndWait)
        RemoveStaleResponseFiles(StaleResponseAge);
    if (line.action() == CommandLine::Action::Launch) {
        // No application object: no window, not even the first run's About box,
        // and no display needed.
        const std::string failure = LaunchWithSettingsFile(settings.path, ProgramName(argc, argv));
        if (failure.empty())
            return 0;
        std::fprintf(stderr, "%s.\n", failure.c_str());
        return 1;
    }
    if (line.action() == CommandLine::Action::LaunchAndWait) {
        // As --launch, but a front-end that runs this command waits for the game.
        std::string failure;
        const int status = LaunchWithSettingsFileAndWait(settings.path, ProgramName(argc, argv), failure);
        if (!failure.empty())
            std::fprintf(stderr, "%s.\n", failure.c_str());
        return status;
    }
    return RunWindow(argc, argv, settings, setups, ChooseOwnReadMe(folder, VEXLORKIT_INSTALLED_README));
}
