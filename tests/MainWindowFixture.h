// What the window tests share: a program folder of their own, a started window,
// the ways a user reaches its controls, and answers for modal dialogs and error
// boxes so that no test blocks.
#pragma once

#include "ui/window/VexlorKitMain.h"
#include "support/ScopedVariable.h"

#include <QFile>
#include <QFont>
#include <QStringList>
#include <QTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWidget;

// A temporary folder standing in for the program's own folder, with the settings
// file and the read-me that the window is given.
class ProgramFolder {
public:
    QString path() const { return dir_.path(); }
    QString iniPath() const { return dir_.filePath(QStringLiteral("VexlorKit.ini")); }
    std::string iniFile() const { return QFile::encodeName(iniPath()).toStdString(); }
    std::string readMeFile() const { return QFile::encodeName(dir_.filePath(QStringLiteral("VexlorKit.txt"))).toStdString(); }
    void writeIni(const QByteArray &bytes) const;
    QByteArray readIni() const;

private:
    QTemporaryDir dir_;
};

// The section "VexlorKit" of a settings file whose working folder is cwd (so no
// About box shows) and whose saved page is page.
QByteArray VexlorKitSection(const QString &cwd, const QByteArray &page = "0");

// Answers the next modal dialog that shows while it lives, once; with a class
// name, only a dialog of that class.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget *dialog)> answer, const char *className = nullptr);
    bool answered() const { return answered_; }

private:
    QTimer timer_;
    bool answered_ = false;
};

// A window created and started up as the program does it; a first-run About box
// is closed, and its title recorded in aboutTitle when given. It returns once the
// stored working folder has been entered, which happens beside the window.
std::unique_ptr<TVexlorKitMainForm> StartWindow(const ProgramFolder &folder, QString *aboutTitle = nullptr);

// Waits until the window has entered the working folders asked for so far.
bool WaitForWorkingFolder(const TVexlorKitMainForm &form);
// Waits until the launch under way has ended, with its message if it failed:
// "Launch Vexlor" can be pressed again.
bool WaitForLaunch(const TVexlorKitMainForm &form);

// The window's widget of that name; nullptr where its page is not built yet.
template <typename Widget>
Widget *Find(const QWidget &form, const char *name)
{
    return form.findChild<Widget *>(QString::fromLatin1(name));
}

// Shows the window and waits until it has the keyboard focus, as the program's
// window does once the message loop runs.
bool ShowWindow(TVexlorKitMainForm &form);

// The record's settings as the lines "key=value" in the settings file's order,
// for comparing records setting by setting.
QByteArray SettingsOf(const TVexlor &record);

// The widget that holds the controls of the page of that index, which scrolls
// inside its tab where the window is too small for it; nullptr where the page is
// not built yet. The Games page, after the settings pages, is its own.
QWidget *PageSheet(const TVexlorKitMainForm &form, int index);

// Makes the page of that index the page showing, as a click on its tab does.
void ShowPage(TVexlorKitMainForm &form, int index);
// Shows every page in turn, as clicks on the tabs do, and then the page that
// showed before: every page is built afterwards.
void VisitEveryPage(TVexlorKitMainForm &form);
// The control of that name, with its page made the page showing; pages are
// opened in tab order until one holds it. nullptr where no page does.
QWidget *ShowControl(TVexlorKitMainForm &form, const QString &name);
template <typename Widget>
Widget *ShowControl(TVexlorKitMainForm &form, const QString &name)
{
    return qobject_cast<Widget *>(ShowControl(form, name));
}

// Types text into a control key by key, any character, a line break as Return.
void TypeText(QWidget *control, const QString &text);
// Gives the control the focus and replaces what it holds with text, typed.
void Retype(QWidget *control, const QString &text);

// Collects the texts of error boxes instead of showing them, while it lives.
class ErrorBoxes {
public:
    ErrorBoxes();
    ~ErrorBoxes();
    QStringList texts;
};

// The desktop's font at a size, for as long as it lives.
class DesktopFont {
public:
    explicit DesktopFont(double points);
    ~DesktopFont();

private:
    QFont saved_;
};

// Points TMPDIR, where launches write their response files, and XDG_STATE_HOME,
// where they log the emulator's output, at a folder while it lives.
class TemporaryFolderGuard {
public:
    explicit TemporaryFolderGuard(const QString &folder);

private:
    ScopedVariable temporary_;
    ScopedVariable state_;
};

// Keeps the test's working folder across a window's start-up and shutdown.
class WorkingFolderGuard {
public:
    WorkingFolderGuard();
    ~WorkingFolderGuard();

private:
    QString saved_;
};
