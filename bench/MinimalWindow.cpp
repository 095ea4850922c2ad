// The start-up benchmark's reference: the least that a Qt Widgets program with
// one tabbed window does before the window shows.
//
//   bench_minimal_window [WIDTHxHEIGHT]
#include <QApplication>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTabWidget window;
    window.addTab(new QWidget, QStringLiteral("Page"));
    // As large as the window it is compared with: a window's pixels take memory of
    // their own, shared with the X server, whatever the program.
    if (argc > 1) {
        const QStringList size = QString::fromLocal8Bit(argv[1]).split(u'x');
        if (size.size() == 2)
            window.resize(size[0].toInt(), size[1].toInt());
    }
    window.show();
    return QApplication::exec();
}
