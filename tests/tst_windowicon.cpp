// The program's icon on every window it shows, in every size installed for the
// desktop's menus, as the window system gets it once the first window shows.
#include "ui/dialogs/ErrorBox.h"
#include "MainWindowFixture.h"
#include "app/ProgramIcon.h"

#include <QApplication>
#include <QImageReader>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <stdexcept>

class tst_WindowIcon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowShowsTheProgramIcon();
    void askedSizesAreGiven_data();
    void askedSizesAreGiven();

private:
    // What is wrong with the icon that window hands to the window system; empty
    // when it is the program's own in every size.
    QString Fault(QWidget *window) const;

    QList<QImage> drawn_;
};

void tst_WindowIcon::initTestCase()
{
    // As the program's start does, before its first window.
    SetProgramIconOnceShown();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImageReader file(QStringLiteral(VEXLORKIT_ICONS "/org.vexlorkit.VexlorKit-%1.png").arg(size));
        drawn_ << file.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn_.last().size(), QSize(size, size));
    }
}

QString tst_WindowIcon::Fault(QWidget *window) const
{
    if (!window->windowHandle())
        return QStringLiteral("no window");
    const QIcon icon = window->windowHandle()->icon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QList<QSize> installed;
    for (const QImage &image : drawn_)
        installed << image.size();
    if (sizes != installed)
        return QStringLiteral("%1 sizes").arg(sizes.size());
    for (const QImage &image : drawn_) {
        if (icon.pixmap(image.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) != image)
            return QStringLiteral("another picture at %1 pixels").arg(image.width());
    }
    return QString();
}

void tst_WindowIcon::everyWindowShowsTheProgramIcon()
{
    const ProgramFolder folder;
    folder.writeIni(VexlorKitSection(folder.path()));
    const WorkingFolderGuard workingFolder;
    const std::unique_ptr<TVexlorKitMainForm> form = StartWindow(folder);
    QVERIFY(ShowWindow(*form));
    QTRY_COMPARE(Fault(form.get()), QString());

    // Each dialog the user can open, by its own way in; each is a window of its own.
    const struct {
        const char *name;
        std::function<void()> open;
    } dialogs[] = {
        {"About box", [&] { ShowControl<QPushButton>(*form, "AboutButton")->click(); }},
        {"read-me viewer", [&] { ShowControl<QPushButton>(*form, "VexlorKitReadMeButton")->click(); }},
        {"Browse dialog", [&] { ShowControl<QPushButton>(*form, "VexlorPathButton")->click(); }},
        {"error box", [] { RunGuarded([] { throw std::runtime_error("Cannot start \"/games/vexlor\""); }); }},
    };
    for (const auto &dialog : dialogs) {
        QString fault = QStringLiteral("not shown");
        const ModalAnswer look([&](QWidget *shown) {
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            fault = Fault(shown);
            QVERIFY(shown->isWindow() && shown != form.get());
        });
        dialog.open();
        QVERIFY2(look.answered(), dialog.name);
        QVERIFY2(fault.isEmpty(), qPrintable(QLatin1String(dialog.name) + QLatin1String(": ") + fault));
    }
    form->FormDestroy();
}

void tst_WindowIcon::askedSizesAreGiven_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("given");
    QTest::newRow("a drawn size") << 48 << 48;
    QTest::newRow("between drawn sizes") << 20 << 20;
    QTest::newRow("below the smallest") << 8 << 8;
    QTest::newRow("above the largest") << 512 << 256;
}

void tst_WindowIcon::askedSizesAreGiven()
{
    QFETCH(int, asked);
    QFETCH(int, given);
    const QIcon icon = ProgramIcon();
    QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(given, given));
    const QImage drawn = icon.pixmap(QSize(asked, asked), 1.0).toImage();
    QCOMPARE(drawn.size(), QSize(given, given));
    // Drawn, not empty: the middle of the picture is opaque.
    QCOMPARE(qAlpha(drawn.pixel(given / 2, given / 2)), 255);
}

QTEST_MAIN(tst_WindowIcon)
#include "tst_windowicon.moc"
