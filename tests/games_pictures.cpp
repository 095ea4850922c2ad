// Renders the Games page alone, with a few generated games, to PNG files in the
// folder given (else the current one), to be looked at where there is no desktop:
//   games_pictures [--dark] [--points SIZE] [FOLDER]
// --dark paints it in a dark theme's colours; --points gives the desktop's font
// that size. QT_SCALE_FACTOR=2 in the environment renders it at scale 2.
#include "games/GameLibrary.h"
#include "games/GameListModel.h"
#include "games/GameScanner.h"
#include "games/GameThreads.h"
#include "settings/GameFolders.h"
#include "support/SampleGames.h"
#include "support/PictureTool.h"
#include "ui/games/GameTableView.h"
#include "ui/games/GamesPage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PictureTool tool(app);

    QTemporaryDir root;
    const QByteArray games = WriteSampleGames(root.filePath(QStringLiteral("games")));
    const GamePlaces places{{root.filePath(QStringLiteral("VexlorKit.ini")).toStdString()},
                            root.filePath(QStringLiteral("cache/games.cache")),
                            root.filePath(QStringLiteral("data/played.sqlite"))};
    WriteGameFolders(places.settingsFile, {games.toStdString()});

    // Played before: one game at length, one whose file has gone since.
    {
        GameLibrary before(places, SystemScanWork());
        const auto now = std::chrono::system_clock::now();
        before.GamePlayed(games + "/Zaxxon (1983)(Coleco)(US).rom", now - std::chrono::hours(30),
                          std::chrono::minutes(95));
        before.GamePlayed(games + "/Frogger (World).bin", now - std::chrono::minutes(20), std::chrono::minutes(12));
        before.GamePlayed(games + "/Time Pilot (1983)(Coleco).rom", now - std::chrono::hours(400),
                          std::chrono::seconds(40));
        before.SetGameSetup(games + "/Donkey Kong (USA, Europe) (Rev 1).col", "Donkey Kong");
        StoreThread().waitForDone();
    }

    QWidget window;
    auto *page = new GamesPage(places, &window);
    page->SetSetupNames({"Donkey Kong", "Adam — SmartBASIC & the printer"});
    (new QVBoxLayout(&window))->addWidget(page);
    // About the room the main window's page has.
    window.resize(QSize(600, 420).expandedTo(window.sizeHint()));
    window.show();
    PictureTool::Settle(1500);

    const auto save = [&tool](QWidget &widget, const QString &name) { tool.Save(widget, name); };
    save(window, QStringLiteral("GamesPage.png"));
    auto *table = page->findChild<GameTableView *>(QStringLiteral("GameList"));
    // The columns of the played time, further right.
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    save(window, QStringLiteral("GamesPageRight.png"));
    table->horizontalScrollBar()->setValue(0);
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, 0));
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QApplication::sendEvent(table, &event);
    PictureTool::Settle(200);
    if (auto *menu = page->findChild<QMenu *>(QStringLiteral("GameMenu"))) {
        save(*menu, QStringLiteral("GameMenu.png"));
        menu->close();
    }

    tool.Report();
    StoreThread().waitForDone();
    return 0;
}
