// Where the window goes at its stored place: whole on a screen that is there now,
// moved the least; and where the window system keeps the place to itself.
#include "ui/window/WindowPlace.h"

#include <QTest>

class tst_WindowPlace : public QObject {
    Q_OBJECT

private slots:
    void keptWholeOnAScreen_data();
    void keptWholeOnAScreen();
    void placeKnownToTheProgram_data();
    void placeKnownToTheProgram();
};

namespace {

using Screens = QList<QRect>;

// A 1280 by 1024 screen with a panel 24 pixels high along its foot.
const QRect Desk(0, 0, 1280, 1000);
// A wide primary screen with a panel at the top, and a second one to its right.
const QRect Wide(0, 32, 1920, 1048);
const QRect Right(1920, 0, 1280, 1024);
// A second screen to the left of the primary, at negative coordinates.
const QRect Left(-1280, 0, 1280, 1024);

const QSize Frame(800, 600);

} // namespace

void tst_WindowPlace::keptWholeOnAScreen_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<Screens>("screens");
    QTest::addColumn<QPoint>("placed");

    QTest::newRow("inside") << QPoint(100, 120) << Frame << Screens{Desk} << QPoint(100, 120);
    QTest::newRow("touching every edge") << QPoint(480, 400) << Frame << Screens{Desk} << QPoint(480, 400);
    QTest::newRow("off the right and below") << QPoint(3000, 2000) << Frame << Screens{Desk} << QPoint(480, 400);
    QTest::newRow("partly off the right") << QPoint(1000, 120) << Frame << Screens{Desk} << QPoint(480, 120);
    QTest::newRow("below, over the panel") << QPoint(100, 900) << Frame << Screens{Desk} << QPoint(100, 400);
    QTest::newRow("what Wayland reports") << QPoint(-3, -30) << Frame << Screens{Desk} << QPoint(0, 0);
    QTest::newRow("partly off the left") << QPoint(-100, 50) << Frame << Screens{Desk} << QPoint(0, 50);
    QTest::newRow("far off, negative") << QPoint(-3000, -3000) << Frame << Screens{Desk} << QPoint(0, 0);
    QTest::newRow("under the top panel") << QPoint(300, 0) << Frame << Screens{Wide, Right} << QPoint(300, 32);
    QTest::newRow("larger than the screen") << QPoint(200, 100) << QSize(1400, 1100) << Screens{Desk} << QPoint(0, 0);
    QTest::newRow("larger, far off") << QPoint(5000, -800) << QSize(1400, 1100) << Screens{Desk} << QPoint(0, 0);
    QTest::newRow("wider only") << QPoint(200, 100) << QSize(1400, 500) << Screens{Desk} << QPoint(0, 100);

    QTest::newRow("on the second screen") << QPoint(2000, 100) << Frame << Screens{Wide, Right} << QPoint(2000, 100);
    QTest::newRow("off the second's right") << QPoint(3000, 100) << Frame << Screens{Wide, Right}
                                            << QPoint(2400, 100);
    QTest::newRow("below the second") << QPoint(2000, 900) << Frame << Screens{Wide, Right} << QPoint(2000, 424);
    QTest::newRow("mostly on the second") << QPoint(1800, 100) << Frame << Screens{Wide, Right}
                                          << QPoint(1920, 100);
    QTest::newRow("mostly on the primary") << QPoint(1500, 100) << Frame << Screens{Wide, Right}
                                           << QPoint(1120, 100);
    QTest::newRow("on a screen that has gone") << QPoint(2000, 100) << Frame << Screens{Wide} << QPoint(1120, 100);
    QTest::newRow("gone, far off, the primary second") << QPoint(9000, 9000) << Frame << Screens{Right, Wide}
                                                       << QPoint(2400, 424);
    QTest::newRow("on a screen at negative coordinates")
        << QPoint(-1000, 200) << Frame << Screens{Wide, Left} << QPoint(-1000, 200);
    QTest::newRow("off the left of that screen")
        << QPoint(-1500, 200) << Frame << Screens{Wide, Left} << QPoint(-1280, 200);
    QTest::newRow("no screen at all") << QPoint(-3, -30) << Frame << Screens{} << QPoint(-3, -30);
}

void tst_WindowPlace::keptWholeOnAScreen()
{
    QFETCH(QPoint, stored);
    QFETCH(QSize, frame);
    QFETCH(Screens, screens);
    QFETCH(QPoint, placed);
    const QPoint place = KeptOnScreen(stored, frame, screens);
    QCOMPARE(place, placed);
    // Whatever the screens, the window lies whole on one of them, or at least its
    // top-left corner does where it is larger.
    if (!screens.isEmpty()) {
        bool whole = false;
        for (const QRect &screen : screens)
            whole = whole || screen.contains(QRect(place, frame.boundedTo(screen.size())));
        QVERIFY(whole);
    }
}

void tst_WindowPlace::placeKnownToTheProgram_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("known");
    QTest::newRow("X11") << "xcb" << true;
    QTest::newRow("offscreen") << "offscreen" << true;
    QTest::newRow("Wayland") << "wayland" << false;
    QTest::newRow("Wayland with EGL") << "wayland-egl" << false;
    QTest::newRow("Wayland, another plugin") << "wayland-brcm" << false;
}

void tst_WindowPlace::placeKnownToTheProgram()
{
    QFETCH(QString, platform);
    QFETCH(bool, known);
    QCOMPARE(WindowSystemTellsPlace(platform), known);
}

QTEST_MAIN(tst_WindowPlace)
#include "tst_windowplace.moc"
