// What the window tests share.
#include "MainWindowFixture.h"

#include "ui/form/Bindings.h"
#include "ui/dialogs/ErrorBox.h"
#include "settings/SettingsTable.h"
#include "ui/window/WorkingFolder.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <utility>

// The file is truncated and then holds exactly these bytes. If it cannot be opened, nothing is
// written and no failure is reported.
void ProgramFolder::writeIni(const QByteArray &bytes) const
{
    QFile file(iniPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// A missing or unreadable file reads as an empty array, the same as an empty file.
QByteArray ProgramFolder::readIni() const
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray VexlorKitSection(const QString &cwd, const QByteArray &page)
{
    // With the default page, a cwd of "/tmp/w" gives the four lines "[VexlorKit]", "cwd=/tmp/w",
    // "Page=0" and a line end. The folder is written in the local file-name encoding.
    return "[VexlorKit]\ncwd=" + QFile::encodeName(cwd) + "\nPage=" + page + "\n";
}

ModalAnswer::ModalAnswer(std::function<void(QWidget *)> answer, const char *className)
{
    // The timer also fires inside a modal dialog's own event loop. This lets the answer run while
    // the code under test is still blocked in that dialog.
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, answer, className] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && (!className || dialog->inherits(className))) {
            // The timer stops before the answer runs, so a dialog that the answer itself opens is
            // not answered again by this object.
            timer_.stop();
            answered_ = true;
            // The guarded pointer becomes null if the answer deletes the dialog, so the check
            // below never touches a freed widget.
            const QPointer<QWidget> answering = dialog;
            answer(dialog);
            // An answer cut short by a failed check leaves no dialog waiting.
            if (auto *left = qobject_cast<QDialog *>(answering.data()); left && left->isVisible())
                left->done(-1);
        }
    });
    timer_.start();
}

std::unique_ptr<TVexlorKitMainForm> StartWindow(const ProgramFolder &folder, QString *aboutTitle)
{
    auto form = std::make_unique<TVexlorKitMainForm>(SettingsFile{folder.iniFile()}, folder.readMeFile());
    // This answer lives only until StartWindow returns, so it covers what FormCreate shows. It
    // closes a modal dialog of any class.
    const ModalAnswer closeAbout([&](QWidget *dialog) {
        if (aboutTitle)
            *aboutTitle = dialog->windowTitle();
        dialog->close();
    });
    form->FormCreate();
    // A folder that was not entered in time only warns. The window is returned all the same.
    if (!WaitForWorkingFolder(*form))
        qWarning("The stored working folder was not entered.");
    return form;
}

bool WaitForWorkingFolder(const TVexlorKitMainForm &form)
{
    // This waits up to 30 s and gives false on timeout.
    return QTest::qWaitFor([&form] { return !form.findChild<WorkingFolder *>()->Changing(); }, 30000);
}

bool WaitForLaunch(const TVexlorKitMainForm &form)
{
    return QTest::qWaitFor([&form] { return Find<QPushButton>(form, "LaunchButton")->isEnabled(); }, 30000);
}

bool ShowWindow(TVexlorKitMainForm &form)
{
    form.show();
    // This is false when the window has not become active within QTest's default wait.
    return QTest::qWaitForWindowActive(&form);
}

QByteArray SettingsOf(const TVexlor &record)
{
    QByteArray lines;
    // Text rows write their string and number rows their decimal value. For example, a number row
    // holding 3 gives its key, "=3" and a line end.
    for (const Setting &key : SettingRows)
        lines += QByteArray(key.key) + '='
                 + (key.text ? QByteArray::fromStdString(record.*key.text) : QByteArray::number(record.*key.number))
                 + '\n';
    return lines;
}

QWidget *PageSheet(const TVexlorKitMainForm &form, int index)
{
    // Any index from PageCount up maps to the Games sheet. Lower indices are looked up by the name
    // their page is given.
    if (index >= Form::PageCount)
        return Find<QWidget>(form, "GamesSheet");
    return form.findChild<QWidget *>(QString::fromLatin1(Form::PageOf(Form::Page(index)).name));
}

void ShowPage(TVexlorKitMainForm &form, int index)
{
    Find<QTabWidget>(form, "MainPageControl")->setCurrentIndex(index);
    // The controls of a page built just now show once the event loop runs, as
    // it does right after a click.
    QApplication::processEvents();
}

void VisitEveryPage(TVexlorKitMainForm &form)
{
    // The current tab is remembered, so the visit ends on the page it started from.
    const int showing = Find<QTabWidget>(form, "MainPageControl")->currentIndex();
    for (int page = 0; page < Find<QTabWidget>(form, "MainPageControl")->count(); ++page)
        ShowPage(form, page);
    ShowPage(form, showing);
}

QWidget *ShowControl(TVexlorKitMainForm &form, const QString &name)
{
    QTabWidget *pages = Find<QTabWidget>(form, "MainPageControl");
    QWidget *control = form.findChild<QWidget *>(name);
    // Pages already built are searched first. Only if the control is not found is each tab opened
    // in turn, which builds its page, and searched again.
    for (int page = 0; !control && page < pages->count(); ++page) {
        ShowPage(form, page);
        control = form.findChild<QWidget *>(name);
    }
    // This walks up from the control to the ancestor that is one of the main tabs and makes that
    // tab current. A null control skips the walk.
    for (QWidget *page = control; page; page = page->parentWidget())
        if (pages->indexOf(page) >= 0)
            pages->setCurrentWidget(page);
    return control;
}

void TypeText(QWidget *control, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            QTest::keyClick(control, Qt::Key_Return);
            continue;
        }
        // A surrogate pair goes out as one event carrying both units. For example, a character
        // above U+FFFF advances i by 2 in all. Characters outside ASCII get Qt::Key_unknown, with
        // the character carried only in the event's text.
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        const QString typed = text.mid(i, length);
        const Qt::Key key = typed[0].unicode() < 0x80 ? QTest::asciiToKey(char(typed[0].unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, control, key, typed, Qt::NoModifier);
        i += length - 1;
    }
}

void Retype(QWidget *control, const QString &text)
{
    control->setFocus();
    // Ctrl+A selects everything and Delete clears it, so the typed text replaces the old contents
    // rather than joining them.
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Delete);
    TypeText(control, text);
}

ErrorBoxes::ErrorBoxes()
{
    // The handler captures this, which is why the destructor replaces it before the object goes
    // away.
    SetErrorBoxHandler([this](const QString &text) { texts << text; });
}

ErrorBoxes::~ErrorBoxes()
{
    SetErrorBoxHandler({});
}

TemporaryFolderGuard::TemporaryFolderGuard(const QString &folder)
    : temporary_("TMPDIR", QFile::encodeName(folder)), state_("XDG_STATE_HOME", QFile::encodeName(folder))
{
}

// The folder is saved at construction and restored in the destructor, since starting a window
// enters its stored working folder.
WorkingFolderGuard::WorkingFolderGuard() : saved_(QDir::currentPath()) {}

WorkingFolderGuard::~WorkingFolderGuard()
{
    QDir::setCurrent(saved_);
}

DesktopFont::DesktopFont(double points) : saved_(QApplication::font())
{
    // Only the point size changes; every other font property is kept from the saved font.
    QFont font = saved_;
    font.setPointSizeF(points);
    QApplication::setFont(font);
}

DesktopFont::~DesktopFont()
{
    QApplication::setFont(saved_);
}
