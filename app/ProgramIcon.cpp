// The program's icon on its windows' title bars and in task bars.
#include "app/ProgramIcon.h"

#include "ui/icons/PngResource.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>

// Outside any namespace, as Q_INIT_RESOURCE names a function of the global one.
static void RegisterProgramIcon()
{
    // The resource lives in a static library; naming its registration here is
    // what keeps the linker from dropping it from the program.
    Q_INIT_RESOURCE(ProgramIcon);
}

namespace {

constexpr std::array<int, 7> DrawnSizes = {16, 24, 32, 48, 64, 128, 256};

// Reads a size from the resource each time one is asked for, and keeps none: once
// a window has its icon, the X server holds the pictures, and a third of a
// megabyte of pixmaps would only lie in this process's memory. The icon is only
// ever shown as it is drawn, whatever the mode and state.
class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine *clone() const override { return new ProgramIconEngine; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : DrawnSizes)
            sizes << QSize(size, size);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({size.width(), size.height(), DrawnSizes.back()});
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The smallest drawing as large as asked for, made smaller where none is
        // exactly that size.
        const int side = std::min(size.width(), size.height());
        const int drawn = *std::find_if(DrawnSizes.begin(), DrawnSizes.end() - 1,
                                        [side](int candidate) { return candidate >= side; });
        const QPixmap read = ReadPng(QStringLiteral(":/program-icon/%1.png").arg(drawn));
        return drawn <= side ? read : read.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
};

// Watches the events of every object until a window is first exposed.
class FirstExposure : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow *>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that the exposed window's picture goes out first.
            QTimer::singleShot(0, [] { QGuiApplication::setWindowIcon(ProgramIcon()); });
            deleteLater();
        }
        return false;
    }
};

} // namespace

QIcon ProgramIcon()
{
    RegisterProgramIcon();
    return QIcon(new ProgramIconEngine);
}

void SetProgramIconOnceShown()
{
    QCoreApplication::instance()->installEventFilter(new FirstExposure);
}
