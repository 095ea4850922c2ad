// Renders every page of the main window, its button strip at the desktop's font
// and at 14 points, the set-ups' menu (on Default, and on a set-up shown in the
// applications menu and one not) and name dialog, the Browse dialog, the
// About box, the read-me viewer and the message of an emulator that stopped early
// to PNG files in the folder given (else the current one), to be looked at where
// there is no desktop:
//   pictures [--dark] [--points SIZE] [FOLDER]
// --dark paints them in a dark theme's colours; --points gives the desktop's font
// that size.
#include "ui/dialogs/BrowseDialog.h"
#include "launch/EarlyStop.h"
#include "ui/dialogs/EarlyStopBox.h"
#include "ui/text/ReadMeText.h"
#include "ui/dialogs/SetupNameDialog.h"
#include "settings/Setups.h"
#include "ui/dialogs/VexlorKitAboutBox.h"
#include "ui/window/VexlorKitMain.h"
#include "ui/dialogs/VexlorKitReadMe.h"
#include "ui/widgets/VisibleMarksStyle.h"
#include "support/SampleGames.h"
#include "support/PictureTool.h"
#include "games/GameLibrary.h"
#include "games/GameScanner.h"
#include "ui/games/GamesPage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The style as the program has it.
    UseVisibleMarks();
    PictureTool tool(app);
    const QDir &folder = tool.Folder();
    const auto save = [&tool](QWidget &widget, const QString &name) { tool.Save(widget, name); };

    // The window starts from a program folder of its own, with the settings
    // file's read defaults, beside this folder's read-me; a few paths are there,
    // a few are not, to show the marks.
    QTemporaryDir program;
    QFile::copy(folder.filePath("VexlorKit.txt"), program.filePath("VexlorKit.txt"));
    {
        QFile ini(program.filePath("VexlorKit.ini"));
        ini.open(QIODevice::WriteOnly);
        const QByteArray here = QFile::encodeName(program.path());
        ini.write("[Vexlor]\nVexlorPath=" + here + "/VexlorKit.txt\nEOSImage=" + here
                  + "/VexlorKit.txt\nWPImage=/roms/wp.rom\nStartupDirectory=" + here
                  + "/\nDiskA=games/adventure.dsk\nCassetteA=" + here + "/VexlorKit.txt\n");
        // The Games page lists a dozen games, and keeps its cache and played time
        // in the program's folder rather than the user's.
        const QByteArray games = WriteSampleGames(program.filePath(QStringLiteral("games")));
        ini.write("[VexlorKit]\ncwd=" + QFile::encodeName(QDir::currentPath()) + "\nGameFolder1=" + games + "\n");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(program.filePath(QStringLiteral("cache"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(program.filePath(QStringLiteral("data"))));
    }
    // Two set-ups beside it, for the set-ups' menu.
    QDir(program.path()).mkdir(QStringLiteral("setups"));
    for (const QString &name : {QStringLiteral("Donkey Kong"), QStringLiteral("Adam — SmartBASIC & the printer")}) {
        QFile setup(program.filePath(QStringLiteral("setups/%1.ini").arg(name)));
        setup.open(QIODevice::WriteOnly);
        setup.write("[VexlorKit]\ncwd=" + QFile::encodeName(QDir::currentPath()) + "\n");
    }
    // Shown as the window the user works in, so that where the focus is shows.
    const auto showActive = [](QWidget &window) {
        window.show();
        window.activateWindow();
        QElapsedTimer waiting;
        waiting.start();
        while (QApplication::activeWindow() != &window && waiting.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    TVexlorKitMainForm form(SettingsFile{QFile::encodeName(program.filePath("VexlorKit.ini")).toStdString()},
                            QFile::encodeName(program.filePath("VexlorKit.txt")).toStdString());
    form.FormCreate();
    showActive(form);
    QTabWidget *pages = form.findChild<QTabWidget *>("MainPageControl");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // The paths are checked, and the games' folders scanned, away from the
        // window's thread.
        PictureTool::Settle(200);
        if (const auto *games = form.findChild<GamesPage *>(QStringLiteral("GamesPage")); games && games->isVisible()) {
            QElapsedTimer scanning;
            scanning.start();
            while ((!games->Library().IsOpen() || games->Library().Scanner().Running()) && scanning.elapsed() < 5000)
                PictureTool::Settle(50);
        }
        save(form, QStringLiteral("MainPage%1.png").arg(page));
    }

    save(*form.findChild<QWidget *>("ButtonPanel"), QStringLiteral("ButtonStrip.png"));
    QMenu *setups = form.findChild<QMenu *>("SetupMenu");
    setups->popup(form.findChild<QPushButton *>("SetupButton")->mapToGlobal(QPoint(0, 0)));
    // The set-ups' folder is read away from the window's thread.
    PictureTool::Settle(300);
    save(*setups, QStringLiteral("SetupMenu.png"));
    setups->hide();
    {
        // The menu of a set-up that the applications menu shows, and of one that
        // it does not; the entry and the icon go into a data folder of the program
        // folder's.
        qputenv("XDG_DATA_HOME", QFile::encodeName(program.filePath("data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(program.filePath("none")));
        const Setups shown = Setups::OfUser({QFile::encodeName(program.filePath("VexlorKit.ini")).toStdString()});
        const std::string inMenu = "Donkey Kong";
        shown.ShowInMenu(inMenu, true);
        for (const std::string &name : {inMenu, std::string("Adam — SmartBASIC & the printer")}) {
            TVexlorKitMainForm setupForm(SettingsFile{shown.File(name)}, QFile::encodeName(program.filePath("VexlorKit.txt")).toStdString());
            setupForm.SetSetups(shown, name);
            setupForm.FormCreate();
            setupForm.show();
            QMenu *menu = setupForm.findChild<QMenu *>("SetupMenu");
            menu->popup(setupForm.findChild<QPushButton *>("SetupButton")->mapToGlobal(QPoint(0, 0)));
            PictureTool::Settle(300);
            save(*menu, name == inMenu ? QStringLiteral("SetupMenuShownInApplications.png")
                                       : QStringLiteral("SetupMenuNotInApplications.png"));
            menu->hide();
            setupForm.hide();
        }
    }
    {
        SetupNameDialog name(&form, QStringLiteral("New Set-up"), "",
                             [](const std::string &) { return QtFuture::makeReadyFuture(std::string()); });
        showActive(name);
        name.NameEdit->setText(QStringLiteral("default"));
        save(name, QStringLiteral("SetupNameDialog.png"));
    }
    {
        // The strip at a larger font: the window grows in proportion.
        const QFont desktop = QApplication::font();
        QFont large = desktop;
        large.setPointSizeF(14);
        QApplication::setFont(large);
        TVexlorKitMainForm largeForm(SettingsFile{QFile::encodeName(program.filePath("VexlorKit.ini")).toStdString()},
                                     QFile::encodeName(program.filePath("VexlorKit.txt")).toStdString());
        largeForm.FormCreate();
        largeForm.show();
        save(*largeForm.findChild<QWidget *>("ButtonPanel"), QStringLiteral("ButtonStrip14pt.png"));
        largeForm.hide();
        QApplication::setFont(desktop);
    }

    BrowseDialog browse(&form);
    // The emulator row's type, which lists programs as well.
    browse.setNameFilters({QStringLiteral("Applications (*.exe)"), QStringLiteral("All files (*)")});
    browse.SetFirstTypeListsPrograms(true);
    browse.setDirectory(folder.path());
    browse.show();
    // The folder view fills in from a thread of its own.
    QElapsedTimer filling;
    filling.start();
    while (filling.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    save(browse, QStringLiteral("BrowseDialog.png"));
    browse.hide();

    TAboutBox about(&form);
    showActive(about);
    save(about, QStringLiteral("AboutBox.png"));

    TReadMeForm viewer(&form);
    viewer.setWindowTitle("VexlorKit Read Me");
    viewer.ReadMeMemo->setPlainText(form.findChild<QPlainTextEdit *>("VexlorKitReadMeMemo")->toPlainText());
    showActive(viewer);
    save(viewer, QStringLiteral("ReadMeForm.png"));

    // An emulator that refused its cartridge, after as many lines as the message shows.
    EarlyStop stop;
    stop.summary = "\"/opt/vexlor/bin/vexlor\" stopped after 0.4 seconds with exit status 3.";
    for (int line = 1; line < int(EarlyStopLines); ++line)
        stop.lastLines += "vexlor: loading part " + std::to_string(line) + " of the machine\n";
    stop.lastLines += "vexlor: cannot open /home/player/games/cart.rom: Not a cartridge image";
    stop.logPath = "/home/player/.local/state/VexlorKit/vexlor.log";
    EarlyStopBox early(stop, &form);
    showActive(early);
    save(early, QStringLiteral("EarlyStopBox.png"));

    tool.Report();
    return 0;
}
