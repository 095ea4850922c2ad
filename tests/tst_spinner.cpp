// The up-down spinner: steps from what its edit shows, stops at its ends, plain digits.
#include "ui/widgets/UpDownSpinner.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Each case makes its own line edit and spinner; the spinner steps the number shown in the edit,
// which it is given when made.
class tst_Spinner : public QObject {
    Q_OBJECT

private slots:
    void stepsFromShownNumber_data();
    void stepsFromShownNumber();
    void arrowKeysStepInTheEdit();
    void neverTakesFocus();
    void arrowsGrowWithTheFont_data();
    void arrowsGrowWithTheFont();
};

void tst_Spinner::stepsFromShownNumber_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("increment");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("after");
    // Each row sets the text by hand, then steps once. Here the shown 500 plus 5 gives 505: the
    // step starts from the text, not from the spinner's last position.
    QTest::newRow("past the stored range") << 10 << 999 << 5 << "500" << +1 << "505";
    QTest::newRow("stops at max") << 10 << 999 << 5 << "999" << +1 << "999";
    // 997 + 5 = 1002, which is held at the maximum, 999.
    QTest::newRow("reaches max from below") << 10 << 999 << 5 << "997" << +1 << "999";
    // 990 + 10 = 1000, shown as "1000" with no group separator.
    QTest::newRow("plain digits at 1000") << 1 << 1000 << 10 << "990" << +1 << "1000";
    QTest::newRow("stops at min") << 0 << 15 << 1 << "0" << -1 << "0";
    // " 12x" is read as 12, so a step of 5 gives 17.
    QTest::newRow("typed text read leniently") << 0 << 100 << 5 << " 12x" << +1 << "17";
    // Text with no number steps from the minimum: 1 + 1 = 2.
    QTest::newRow("no number steps from min") << 1 << 5 << 1 << "abc" << +1 << "2";
    // 99 is first held at the maximum, 15, then stepped down to 14.
    QTest::newRow("above max steps down from max") << 0 << 15 << 1 << "99" << -1 << "14";
}

void tst_Spinner::stepsFromShownNumber()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, increment);
    QFETCH(QString, shown);
    QFETCH(int, direction);
    QFETCH(QString, after);
    QLineEdit edit;
    // The last argument, the minimum here, is the starting position, which is shown in the edit at
    // once.
    UpDownSpinner spinner(&edit, min, max, increment, min);
    QCOMPARE(edit.text(), QString::number(min));
    edit.setText(shown);
    spinner.Step(direction);
    QCOMPARE(edit.text(), after);
    // Position must agree with the text after the step.
    QCOMPARE(spinner.Position(), after.toInt());
}

void tst_Spinner::arrowKeysStepInTheEdit()
{
    QLineEdit edit;
    UpDownSpinner spinner(&edit, 0, 15, 1, 10);
    // The arrow keys step while the edit has the keys; two steps down from 11 give 9.
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.text(), "11");
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(edit.text(), "9");
    // The first button found steps up, taking 9 to 10.
    spinner.findChildren<QToolButton *>().first()->click();
    QCOMPARE(edit.text(), "10");
}

void tst_Spinner::neverTakesFocus()
{
    QLineEdit edit;
    UpDownSpinner spinner(&edit, 0, 15, 1, 10);
    QCOMPARE(spinner.focusPolicy(), Qt::NoFocus);
    for (QToolButton *button : spinner.findChildren<QToolButton *>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void tst_Spinner::arrowsGrowWithTheFont_data()
{
    QTest::addColumn<double>("points");
    for (const double points : {7.0, 9.0, 14.0, 24.0})
        QTest::addRow("%g pt", points) << points;
}

// The arrows take the font of the window they are put in, later as well as at
// once, and are as wide there as the room worked out for them at that font.
void tst_Spinner::arrowsGrowWithTheFont()
{
    QFETCH(double, points);
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    QWidget window;
    window.setFont(font);
    QLineEdit edit;
    auto *spinner = new UpDownSpinner(&edit, 0, 15, 1, 10);
    spinner->setParent(&window);
    // The size hint's width, then each arrow's width; three values expected means two arrows, each
    // as wide as the spinner.
    const auto widths = [spinner] {
        QList<int> widths{spinner->sizeHint().width()};
        for (QToolButton *arrow : spinner->findChildren<QToolButton *>())
            widths << arrow->width();
        return widths;
    };
    const int room = UpDownSpinner::ArrowWidth(font);
    QCOMPARE(widths(), QList<int>({room, room, room}));
    // No narrower than a line of its text is high.
    QVERIFY(room >= QFontMetrics(font).height());

    // The font is changed on the window after the spinner is in it, and the arrows must follow.
    font.setPointSizeF(points * 2);
    window.setFont(font);
    const int larger = UpDownSpinner::ArrowWidth(font);
    QVERIFY(larger > room);
    QCOMPARE(widths(), QList<int>({larger, larger, larger}));
}

QTEST_MAIN(tst_Spinner)
#include "tst_spinner.moc"
