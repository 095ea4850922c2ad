// A menu item that can be checked shows whether it is, in the styles a desktop may
// give, a dark theme's included ("Show in Applications Menu").
#include "ui/widgets/VisibleMarksStyle.h"
#include "support/ThemePalettes.h"
#include "support/VisibleDifference.h"

#include <QApplication>
#include <QMenu>
#include <QStyleFactory>
#include <QTest>

class tst_MenuCheckBox : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void itemShowsWhetherItIsChecked_data();
    void itemShowsWhetherItIsChecked();
};

namespace {

// The menu with one item, "Show in Applications Menu", as it shows.
QImage MenuWith(bool checkable, bool checked)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Other"))->setCheckable(true);
    QAction *item = menu.addAction(QStringLiteral("Show in &Applications Menu"));
    item->setCheckable(checkable);
    item->setChecked(checked);
    menu.popup(QPoint(20, 20));
    if (!QTest::qWaitForWindowExposed(&menu))
        return {};
    const QImage shown = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    menu.hide();
    return shown;
}

} // namespace

void tst_MenuCheckBox::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void tst_MenuCheckBox::itemShowsWhetherItIsChecked_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    // Whether the style marks an item that can be checked but is not; the Windows
    // style marks only the checked one.
    QTest::addColumn<bool>("boxWhenUnchecked");
    QTest::newRow("Fusion") << "Fusion" << false << true;
    QTest::newRow("Fusion, dark theme") << "Fusion" << true << true;
    QTest::newRow("Windows") << "Windows" << false << false;
}

void tst_MenuCheckBox::itemShowsWhetherItIsChecked()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QFETCH(bool, boxWhenUnchecked);
    QApplication::setStyle(QStyleFactory::create(style));
    UseVisibleMarks();
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    const QImage plain = MenuWith(false, false);
    const QImage unchecked = MenuWith(true, false);
    const QImage checked = MenuWith(true, true);
    QVERIFY(!plain.isNull() && !unchecked.isNull() && !checked.isNull());
    QVERIFY(VisiblyDifferent(unchecked, checked));
    if (boxWhenUnchecked)
        QVERIFY(VisiblyDifferent(plain, unchecked));
}

QTEST_MAIN(tst_MenuCheckBox)
#include "tst_menucheckbox.moc"
