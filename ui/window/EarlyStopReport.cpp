// Telling the user that an emulator stopped soon after its start.
#include "ui/window/EarlyStopReport.h"

#include "ui/widgets/PathThreads.h"
#include "ui/text/ByteText.h"
#include "launch/EarlyStop.h"
#include "ui/dialogs/EarlyStopBox.h"
#include "ui/text/ReadMeText.h"
#include "ui/dialogs/VexlorKitReadMe.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace {

void ShowLog(QWidget *window, const std::string &path)
{
    // The read runs on PathThreads; the viewer is built back on the window's thread, and the
    // window is the context that answer is tied to.
    RunBeside(
        PathThreads(), window, [path] { return LoadReadMeText(path); },
        [window, path](const std::optional<QString> &text) {
            auto *viewer = new TReadMeForm(window);
            // Each "Open Log" makes a viewer of its own, deleted as it closes.
            viewer->setAttribute(Qt::WA_DeleteOnClose);
            viewer->setWindowTitle(QStringLiteral("Vexlor Log"));
            // No text means the log could not be read, and the viewer shows that with the path
            // instead.
            viewer->ReadMeMemo->setPlainText(text ? *text : QStringLiteral("Cannot read %1").arg(FromBytes(path)));
            // A log is read from its end.
            viewer->ReadMeMemo->moveCursor(QTextCursor::End);
            viewer->show();
        });
}

} // namespace

void ReportEarlyStop(QWidget *window, const EarlyStop &stop)
{
    auto *box = new EarlyStopBox(stop, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // No active window means the user is in another program, so the box shows without taking the
    // focus.
    if (!QApplication::activeWindow())
        box->setAttribute(Qt::WA_ShowWithoutActivating);
    // The window is the connection's context, so the connection ends with the window.
    QObject::connect(box, &EarlyStopBox::logAsked, window,
                     [window](const std::string &path) { ShowLog(window, path); });
    box->show();
}
