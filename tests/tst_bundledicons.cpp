// The program's own icons: each one drawn for every pixel ratio, and windows that
// show them without any image plugin.
#include "ui/icons/BundledIcon.h"
#include "ui/dialogs/VexlorKitAboutBox.h"
#include "ui/dialogs/VexlorKitReadMe.h"

#include <QFile>
#include <QIcon>
#include <QTest>

class tst_BundledIcons : public QObject {
    Q_OBJECT

private slots:
    void secondaryWindowsLoadNoImagePlugin();
    void iconHasEverySize_data();
    void iconHasEverySize();
};

namespace {

// The image plugins mapped into this process.
QStringList LoadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    plugins.removeDuplicates();
    return plugins;
}

// The pixels alone, whatever the ratio they are meant for.
QImage Pixels(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

int Opaque(const QImage &image)
{
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    return opaque;
}

} // namespace

void tst_BundledIcons::secondaryWindowsLoadNoImagePlugin()
{
    // PNG is built into Qt; looking icons up in the desktop's theme loads the
    // plugins for GIF, ICO and JPEG.
    QWidget owner;
    owner.show();
    TAboutBox about(&owner);
    about.show();
    TReadMeForm viewer(&owner);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    about.grab();
    viewer.grab();
    QCOMPARE(LoadedImagePlugins(), QStringList());
}

void tst_BundledIcons::iconHasEverySize_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"browse", "launch", "close", "reset", "about", "fullwindow", "ok", "warning"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_BundledIcons::iconHasEverySize()
{
    QFETCH(QString, name);
    const QIcon icon = BundledIcon(name.toLatin1().constData());
    QVERIFY(!icon.isNull());

    // A 16-pixel button shows the file drawn for its screen's pixel ratio, as
    // drawn, not scaled from another size.
    const struct {
        qreal pixelRatio;
        const char *file;
        int pixels;
    } sizes[] = {{1.0, ".png", 16}, {1.25, "@1.25x.png", 20}, {2.0, "@2x.png", 32}};
    for (const auto &size : sizes) {
        const QImage drawn(":/icons/" + name + size.file);
        QCOMPARE(drawn.size(), QSize(size.pixels, size.pixels));
        QVERIFY(Opaque(drawn) >= size.pixels);
        const QPixmap shown = icon.pixmap(QSize(16, 16), size.pixelRatio);
        QCOMPARE(shown.size(), drawn.size());
        QCOMPARE(Pixels(shown.toImage()), Pixels(drawn));
        // A disabled button shows the style's greyed look of the same drawing.
        const QPixmap disabled = icon.pixmap(QSize(16, 16), size.pixelRatio, QIcon::Disabled);
        QCOMPARE(disabled.size(), drawn.size());
        QVERIFY(Pixels(disabled.toImage()) != Pixels(drawn));
    }
}

QTEST_MAIN(tst_BundledIcons)
#include "tst_bundledicons.moc"
