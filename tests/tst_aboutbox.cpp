// The About box: its components, picture, default button and centring.
#include "ExecAnswered.h"
#include "ui/dialogs/VexlorKitAboutBox.h"
#include "ui/dialogs/VexlorKitTitlePicture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Each test builds its own box with a parent owner. The _data slots feed rows to the test of the
// same name.
class tst_AboutBox : public QObject {
    Q_OBJECT

private slots:
    void window();
    void componentsInPlace_data();
    void componentsInPlace();
    void labelsReadableAndCentredOnTheirDesign_data();
    void labelsReadableAndCentredOnTheirDesign();
    void noticesOfTheLicenceShowWhole_data();
    void noticesOfTheLicenceShowWhole();
    void pictureIsBlueOnBlack();
    void pictureSharpOnEveryScreen();
    void enterPressesOk();
    void centredAtEveryOpening();
};

void tst_AboutBox::window()
{
    QWidget owner;
    TAboutBox box(&owner);
    QCOMPARE(box.windowTitle(), QString("About VexlorKit..."));
    // Fixed in size: as wide as designed, and taller by the licence's notices.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.width(), 473);
    // Only bounded below, because the notices make the height follow the font.
    QVERIFY(box.height() > 178);
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(box.Version->text(), QString("Version 1.1"));
    QVERIFY(!box.MakerLabel->text().isEmpty());
    QCOMPARE(box.BitBtn1->text(), QString("OK"));
    QVERIFY(!box.BitBtn1->icon().isNull());

    // The button is the one control that takes the focus.
    for (QWidget *child : box.findChildren<QWidget *>())
        QCOMPARE(child->focusPolicy() != Qt::NoFocus, child == box.BitBtn1);
}

// Each row gives the object name, its parent's object name and the geometry in that parent.
void tst_AboutBox::componentsInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Panel1") << "Panel1" << "AboutBox" << QRect(8, 8, 457, 57);
    QTest::newRow("ProgramIcon") << "ProgramIcon" << "Panel1" << QRect(11, 8, 435, 39);
}

void tst_AboutBox::componentsInPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QWidget owner;
    TAboutBox box(&owner);
    // findChild searches recursively, so ProgramIcon is found from the box even though it sits in
    // Panel1.
    const auto *component = box.findChild<QWidget *>(name);
    QVERIFY(component);
    // Comparing the parent's name checks the nesting as well as the position.
    QCOMPARE(component->parentWidget()->objectName(), parent);
    QCOMPARE(component->geometry(), geometry);
}

void tst_AboutBox::labelsReadableAndCentredOnTheirDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("designed");
    QTest::newRow("Version") << "Version" << QRect(189, 72, 95, 24);
    QTest::newRow("MakerLabel") << "MakerLabel" << QRect(86, 112, 302, 24);
}

void tst_AboutBox::labelsReadableAndCentredOnTheirDesign()
{
    QFETCH(QString, name);
    QFETCH(QRect, designed);
    QWidget owner;
    TAboutBox box(&owner);
    const auto *label = box.findChild<QLabel *>(name);
    QVERIFY(label);
    // A fixed pixel size, unlike the notices, which follow the desktop font.
    QCOMPARE(label->font().pixelSize(), 19);
    // The theme's colour for text on the box's own background.
    QCOMPARE(label->palette().color(QPalette::WindowText), box.palette().color(QPalette::WindowText));

    const QRect placed = label->geometry();
    QCOMPARE(placed.top(), designed.top());
    QCOMPARE(placed.height(), designed.height());
    QVERIFY(placed.width() >= designed.width());
    // The width may grow, but the centre stays on the design. Version is designed 189 to 283,
    // centre 236. Placed 120 wide at 177, it spans 177 to 296, still centre 236.
    QVERIFY(qAbs(placed.center().x() - designed.center().x()) <= 1);
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= placed.width());
    QVERIFY(label->fontMetrics().height() <= placed.height());
    QVERIFY(QRect(QPoint(), box.size()).contains(placed));
}

void tst_AboutBox::noticesOfTheLicenceShowWhole_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("9 pt") << 9.0;
    QTest::newRow("14 pt") << 14.0;
}

// One line each of the copyright, the absence of a warranty and where the licence
// is, at the desktop's font, between the designed labels and the OK button; the
// box grows to hold them, the designed parts staying centred in it.
void tst_AboutBox::noticesOfTheLicenceShowWhole()
{
    // The font is changed only around construction and restored straight after. The check that
    // each notice keeps points then shows the box took the font when built, while later rows and
    // tests get the desktop font.
    QFETCH(double, points);
    const QFont desktop = QApplication::font();
    QFont font = desktop;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    QWidget owner;
    TAboutBox box(&owner);
    QApplication::setFont(desktop);

    QStringList texts;
    // bottom starts under MakerLabel and moves to each notice's bottom, so the loop checks the
    // notices stack in order without overlapping.
    int bottom = box.MakerLabel->geometry().bottom();
    for (const QLabel *notice : box.Notices) {
        texts << notice->text();
        QCOMPARE(notice->font().pointSizeF(), points);
        QCOMPARE(notice->palette().color(QPalette::WindowText), box.palette().color(QPalette::WindowText));
        const QRect placed = notice->geometry();
        QVERIFY2(placed.top() > bottom, qPrintable(notice->text()));
        QVERIFY2(QRect(QPoint(), box.size()).contains(placed), qPrintable(notice->text()));
        QVERIFY2(notice->fontMetrics().horizontalAdvance(notice->text()) <= placed.width(), qPrintable(notice->text()));
        QVERIFY2(notice->fontMetrics().height() <= placed.height(), qPrintable(notice->text()));
        bottom = placed.bottom();
    }
    // Compared after the loop, so the count and order of the notices are checked too.
    QCOMPARE(texts, QStringList({"Copyright \u00a9 2026 VexlorKit developers",
                                 "This program comes with ABSOLUTELY NO WARRANTY.",
                                 "Licence: GNU GPL version 3 or later, https://gnu.org/licenses/gpl.html"}));
    const QRect button = box.BitBtn1->geometry();
    QVERIFY(button.top() > bottom);
    QVERIFY(QRect(QPoint(), box.size()).contains(button));
    // In the loop below, a part centred exactly has 2*centre.x+1 equal to the box's width. A part
    // 75 wide at x 199 in a box 473 wide spans 199 to 273, centre 236, and 2*236+1 = 473. A slack
    // of 2 allows for odd differences.
    QVERIFY(button.width() >= 75 && button.height() >= 25);
    // The designed parts, the button among them, stay centred in the box.
    for (const QWidget *part : {static_cast<const QWidget *>(box.Panel1), static_cast<const QWidget *>(box.Version),
                                static_cast<const QWidget *>(box.MakerLabel),
                                static_cast<const QWidget *>(box.BitBtn1)})
        QVERIFY2(qAbs(2 * part->geometry().center().x() + 1 - box.width()) <= 2, qPrintable(part->objectName()));
    // Still fixed in size after growing.
    QCOMPARE(box.minimumSize(), box.maximumSize());
}

void tst_AboutBox::pictureIsBlueOnBlack()
{
    // At ratio 1 the picture has the size of ProgramIcon in the layout rows.
    const QImage picture = DrawTitlePicture(1.0).toImage();
    QCOMPARE(picture.size(), QSize(435, 39));
    int black = 0;
    int blue = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Only exact black counts as black. Blue needs blue at least 128, red under half of it
            // and green under it, so blended edge pixels count as neither.
            if (pixel == Qt::black)
                ++black;
            else if (pixel.blue() >= 128 && pixel.red() < pixel.blue() / 2 && pixel.green() < pixel.blue())
                ++blue;
        }
    }
    // Letters cover a fair part of the picture; everything else is black.
    QVERIFY(blue > picture.width() * picture.height() / 5);
    QVERIFY(black > picture.width() * picture.height() / 3);
    // The top-left corner must be background.
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::black));
}

void tst_AboutBox::pictureSharpOnEveryScreen()
{
    // Also run with screens of pixel ratios 1.25 and 2 (see CMakeLists.txt): the
    // label shows the picture drawn for its screen, not one drawn for another
    // ratio and scaled.
    QWidget owner;
    owner.show();
    TAboutBox box(&owner);
    box.show();
    for (QScreen *screen : QGuiApplication::screens()) {
        box.move(screen->availableGeometry().topLeft() + QPoint(20, 20));
        // The window system reports the new screen only after the move, so QTRY polls for it.
        QTRY_COMPARE(box.screen(), screen);
        const qreal ratio = screen->devicePixelRatio();
        // The ratio must be the screen's before the grab, or the picture compared would be for
        // another ratio.
        QCOMPARE(box.devicePixelRatioF(), ratio);
        const QImage shown = box.ProgramIcon->grab().toImage();
        // Converted to the grab's format, so the comparison is of pixels alone.
        const QImage drawn = DrawTitlePicture(ratio).toImage().convertToFormat(shown.format());
        // At 1.25: qRound(543.75) gives 544 and qRound(48.75) gives 49.
        QCOMPARE(drawn.size(), QSize(qRound(435 * ratio), qRound(39 * ratio)));
        QCOMPARE(shown, drawn);
    }
}

void tst_AboutBox::enterPressesOk()
{
    QWidget owner;
    TAboutBox box(&owner);
    QWidget *focused = nullptr;
    // The fallback to the box keeps the key click aimed somewhere when nothing has focus, so the
    // test fails on the comparison below rather than on a null widget.
    const int result = ExecAnswered(box, [&] {
        focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &box, Qt::Key_Return);
    });
    QCOMPARE(focused, box.BitBtn1);
    // Default as well as focused, so Return accepts it either way.
    QVERIFY(box.BitBtn1->isDefault());
    QCOMPARE(result, int(QDialog::Accepted));
}

void tst_AboutBox::centredAtEveryOpening()
{
    QWidget owner;
    // The owner sits near the corner, so a box centred on its owner would fail. The expected
    // centre is the screen's available area.
    owner.setGeometry(20, 30, 200, 100);
    owner.show();
    const QPoint screenCentre = owner.screen()->availableGeometry().center();
    TAboutBox box(&owner);
    // Two openings, with a move between, check that the centring is done at each opening and not
    // only at the first show.
    for (int opening = 1; opening <= 2; ++opening) {
        QPoint centre;
        ExecAnswered(box, [&] {
            // The frame geometry includes the window frame and is measured while the box is open.
            centre = box.frameGeometry().center();
            box.BitBtn1->click();
        });
        // A Manhattan distance of 2 allows for rounding when the sizes are odd.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 2, qPrintable(QString("opening %1").arg(opening)));
        // Moved away by the user; the next opening centres it again.
        box.move(0, 0);
    }
}

QTEST_MAIN(tst_AboutBox)
#include "tst_aboutbox.moc"
