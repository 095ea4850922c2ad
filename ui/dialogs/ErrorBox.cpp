// The application's error box.
#include "ui/dialogs/ErrorBox.h"

#include "ui/dialogs/UnattendedEnd.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <new>
#include <stdexcept>

namespace {

// Ctrl+C copies the box, laid out as Qt lays it out on Windows (where it does this
// itself), so that a message naming a path can be pasted elsewhere.
class CopyableErrorBox : public QMessageBox {
public:
    CopyableErrorBox(QWidget *parent, const QString &text)
        : QMessageBox(QMessageBox::Critical, QStringLiteral("VexlorKit"), text, QMessageBox::Ok, parent)
    {
        // Paths may hold anything, markup included: shown as they are.
        setTextFormat(Qt::PlainText);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!event->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        const QString rule = QStringLiteral("---------------------------\n");
        QApplication::clipboard()->setText(rule + windowTitle() + u'\n' + rule + text() + u'\n' + rule
                                           + button(QMessageBox::Ok)->text().remove(u'&') + u'\n' + rule);
    }
};

std::function<void(const QString &)> &Handler()
{
    // Never destroyed: the last save at exit() comes here while static objects
    // made after it was set up are already gone.
    static auto *const handler = new std::function<void(const QString &)>;
    return *handler;
}

} // namespace

void ShowErrorBox(const QString &message)
{
    const QString text = message + ".";
    if (Handler()) {
        Handler()(text);
        return;
    }
    if (UnattendedEndBegun()) {
        SayOnStandardError(text.toLocal8Bit().toStdString());
        return;
    }
    CopyableErrorBox box(QApplication::activeWindow(), text);
    box.exec();
}

// The program's own errors and the system's say what happened in words; the
// library's other errors are named by their class ("std::bad_alloc"), which tells
// a user nothing, so they are put in words here.
void RunGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::bad_alloc &) {
        ShowErrorBox(QStringLiteral("There is not enough memory to go on"));
    } catch (const std::runtime_error &e) {
        ShowErrorBox(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("An unexpected error occurred"));
    }
}

void SetErrorBoxHandler(std::function<void(const QString &)> handler)
{
    Handler() = std::move(handler);
}
