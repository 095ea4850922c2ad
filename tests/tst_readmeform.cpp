// The read-me viewer: its layout, resizing, and a text shown as the opener gives it.
#include "ExecAnswered.h"
#include "ui/dialogs/VexlorKitReadMe.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

// Each slot builds its own TReadMeForm under a new owner widget, so no slot depends on what
// another left behind.
class tst_ReadMeForm : public QObject {
    Q_OBJECT

private slots:
    void builtAtItsDesignedPlace();
    void layoutFollowsTheSize_data();
    void layoutFollowsTheSize();
    void showsWhatTheOpenerGives();
    void keysCloseItOrLeaveItOpen_data();
    void keysCloseItOrLeaveItOpen();
};

namespace {

// Memo above, a 33-pixel panel across the foot, Close 8, 4 inside it.
void VerifyLayout(const TReadMeForm &form)
{
    // Every rectangle is computed from the form's current size, so one check serves the designed
    // size and any resized one. At 900x700 the memo must be 0,0,900,667 and the panel
    // 0,667,900,33.
    const QSize size = form.size();
    QCOMPARE(form.ReadMeMemo->geometry(), QRect(0, 0, size.width(), size.height() - 33));
    QCOMPARE(form.Panel1->geometry(), QRect(0, size.height() - 33, size.width(), 33));
    QCOMPARE(form.BitBtn1->parentWidget(), form.Panel1);
    // The button's geometry is relative to Panel1, its parent as checked just above. The
    // 25-pixel-high button at y 4 ends at 29, leaving 4 pixels below it inside the 33-pixel panel.
    QCOMPARE(form.BitBtn1->geometry(), QRect(8, 4, 75, 25));
}

} // namespace

void tst_ReadMeForm::builtAtItsDesignedPlace()
{
    QWidget owner;
    owner.show();
    TReadMeForm form(&owner);
    form.show();
    // frameGeometry includes the window frame, so this fixes the outer placement and size. It is
    // read only after show().
    QCOMPARE(form.frameGeometry(), QRect(109, 90, 643, 435));
    VerifyLayout(form);

    QVERIFY(form.ReadMeMemo->isReadOnly());
    // Wrapping at the widget's width leaves the always-on horizontal bar with nothing to scroll,
    // which showsWhatTheOpenerGives checks.
    QCOMPARE(form.ReadMeMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(form.ReadMeMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.ReadMeMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QFont font = form.ReadMeMemo->font();
    QCOMPARE(font.family(), QString("Courier"));
    // The TypeWriter hint lets a monospaced font be chosen where no Courier family is installed.
    QCOMPARE(font.styleHint(), QFont::TypeWriter);
    QCOMPARE(font.pixelSize(), 13);
    // The theme's colours for text in a field.
    QCOMPARE(form.ReadMeMemo->palette().color(QPalette::Text), form.palette().color(QPalette::Text));

    QCOMPARE(form.BitBtn1->text(), QString("&Close"));
    QVERIFY(!form.BitBtn1->icon().isNull());
    // Neither default nor auto-default, so Return pressed in the memo does not reach Close, as the
    // keys test shows.
    QVERIFY(!form.BitBtn1->isDefault());
    QVERIFY(!form.BitBtn1->autoDefault());
    QVERIFY(form.Panel1->frameShape() == QFrame::NoFrame);
}

void tst_ReadMeForm::layoutFollowsTheSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(900, 700);
    QTest::newRow("smaller") << QSize(300, 200);
}

void tst_ReadMeForm::layoutFollowsTheSize()
{
    QFETCH(QSize, size);
    QWidget owner;
    TReadMeForm form(&owner);
    form.show();
    // The resize comes after show() so the layout is checked as it follows a live size change,
    // down to 300x200, well below the designed size.
    form.resize(size);
    QCOMPARE(form.size(), size);
    VerifyLayout(form);
}

void tst_ReadMeForm::showsWhatTheOpenerGives()
{
    QWidget owner;
    owner.show();
    TReadMeForm form(&owner);
    form.setWindowTitle("VexlorKit Read Me");
    // The long line is 1000 characters of "wide ", too wide for the memo. The 300 "more" lines
    // after it make the text taller than the view.
    const QString longLine = QString("wide ").repeated(200);
    const QString text = "Cannot find VexlorKit.txt\n" + longLine + QString("\nmore").repeated(300);
    form.ReadMeMemo->setPlainText(text);

    QString shownTitle;
    QString shownText;
    int firstLineInView = -1;
    int linesOfTheLongLine = 0;
    int sidewaysScroll = -1;
    // Values are captured inside the lambda while the form is in ExecAnswered and compared only
    // after it returns. Clicking Close is the lambda's last step.
    const int result = ExecAnswered(form, [&] {
        shownTitle = form.windowTitle();
        shownText = form.ReadMeMemo->toPlainText();
        firstLineInView = form.ReadMeMemo->verticalScrollBar()->value();
        // Block 0 is the "Cannot find" line, so block 1 is the long line. More than one layout
        // line means it wrapped.
        linesOfTheLongLine = form.ReadMeMemo->document()->findBlockByNumber(1).layout()->lineCount();
        sidewaysScroll = form.ReadMeMemo->horizontalScrollBar()->maximum();
        form.BitBtn1->click();
    });
    QCOMPARE(shownTitle, QString("VexlorKit Read Me"));
    QCOMPARE(shownText, text);
    QCOMPARE(firstLineInView, 0);
    QVERIFY(linesOfTheLongLine > 1);
    QCOMPARE(sidewaysScroll, 0);
    // Close ends the form with the rejected result, not an accepted one.
    QCOMPARE(result, int(QDialog::Rejected));
}

void tst_ReadMeForm::keysCloseItOrLeaveItOpen_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Close is not the default button: Enter in the text is no click.
    QTest::newRow("Enter in the memo") << "ReadMeMemo" << int(Qt::Key_Return) << false;
    // Escape closes it, as it closes every other box.
    QTest::newRow("Escape in the memo") << "ReadMeMemo" << int(Qt::Key_Escape) << true;
    QTest::newRow("Escape on Close") << "BitBtn1" << int(Qt::Key_Escape) << true;
}

void tst_ReadMeForm::keysCloseItOrLeaveItOpen()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QWidget owner;
    owner.show();
    TReadMeForm form(&owner);
    // open records visibility just after the key, before the Close click that ends the form in
    // every row.
    bool open = false;
    ExecAnswered(form, [&] {
        // The data row names a child by object name, so it must match the widgets' objectName
        // values.
        auto *focused = form.findChild<QWidget *>(focus);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key));
        open = form.isVisible();
        form.BitBtn1->click();
    });
    QCOMPARE(open, !closes);
    QVERIFY(!form.isVisible());
}

// QTEST_MAIN makes the application object that the widgets need.
QTEST_MAIN(tst_ReadMeForm)
#include "tst_readmeform.moc"
