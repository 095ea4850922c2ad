// A save that fails at the close when it was not foreseeable (here: the settings
// file's folder removed while the window was open): the box says why and offers
// Retry and Discard; the settings wait in memory until the user chooses, Retry
// saves everything once the cause is gone, and only Discard loses them.
#include "ui/dialogs/ErrorBox.h"
#include "MainWindowFixture.h"
#include "ui/dialogs/SaveFailureBox.h"
#include "settings/TIniFile.h"
#include "support/TimeLimit.h"
#include "ui/dialogs/UnattendedEnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <stdexcept>

class tst_SaveFailure : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void retryOnceTheCauseIsGoneSavesEverything();
    void onlyDiscardLosesTheSettings();
    void boxOffersRetryAndDiscard();
    void refusedSaveAsksNothing();
    void libraryErrorsAreSaidInWords();
    void unattendedFailureGoesToARescueCopy();
    void unattendedErrorIsSaidOnStandardError();

private:
    QString iniPath() const { return folder->path() + "/settings/VexlorKit.ini"; }
    // A window on a settings file in a folder of its own, with the volume changed.
    void StartWithAChange();
    void RemoveTheFolder() const { QVERIFY(QDir(folder->path() + "/settings").removeRecursively()); }

    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<ErrorBoxes> errors;
    std::unique_ptr<TVexlorKitMainForm> form;
    QStringList asked;
};

void tst_SaveFailure::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
    errors = std::make_unique<ErrorBoxes>();
    asked.clear();
    ResetUnattendedEnd();
}

void tst_SaveFailure::cleanup()
{
    SetSaveFailureHandler({});
    ResetUnattendedEnd();
    form.reset();
    errors.reset();
    folder.reset();
    cwd.reset();
}

void tst_SaveFailure::StartWithAChange()
{
    QVERIFY(QDir(folder->path()).mkdir("settings"));
    QFile ini(iniPath());
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Vexlor]\nVolume=4\n" + VexlorKitSection(folder->path(), "2"));
    ini.close();
    form = std::make_unique<TVexlorKitMainForm>(SettingsFile{QFile::encodeName(iniPath()).toStdString()}, folder->readMeFile());
    form->FormCreate();
    ShowControl<QLineEdit>(*form, "VolumeEdit")->setText("9");
}

void tst_SaveFailure::retryOnceTheCauseIsGoneSavesEverything()
{
    StartWithAChange();
    RemoveTheFolder();
    SetSaveFailureHandler([&](const QString &text) {
        asked << text;
        // The settings wait while the user looks into it.
        if (!form->SettingsRecord() || form->SettingsRecord()->Volume != 9)
            return SaveFailureAnswer::Discard;
        QDir(folder->path()).mkdir("settings");
        return SaveFailureAnswer::Retry;
    });
    RunGuarded([&] { form->FormDestroy(); });

    QCOMPARE(asked, QStringList{"Unable to write to " + iniPath() + ": No such file or directory."});
    QCOMPARE(errors->texts, QStringList());
    QVERIFY(!form->SettingsRecord());
    const IniText saved = TIniFile(QFile::encodeName(iniPath()).toStdString()).Read();
    QCOMPARE(saved.Find("Vexlor", "Volume"), std::optional<std::string>("9"));
    // The window's own section was saved with them.
    QCOMPARE(saved.Find("VexlorKit", "Page"), std::optional<std::string>("2"));
    QCOMPARE(saved.Find("VexlorKit", "cwd"),
             std::optional<std::string>(QFile::encodeName(folder->path()).toStdString()));
}

// Retry while the cause is still there fails again and asks again; the settings
// are lost only when the user discards them, and then nothing is written.
void tst_SaveFailure::onlyDiscardLosesTheSettings()
{
    StartWithAChange();
    RemoveTheFolder();
    bool keptWhileAsked = true;
    SetSaveFailureHandler([&](const QString &text) {
        asked << text;
        keptWhileAsked = keptWhileAsked && form->SettingsRecord() && form->SettingsRecord()->Volume == 9;
        return asked.size() < 3 ? SaveFailureAnswer::Retry : SaveFailureAnswer::Discard;
    });
    RunGuarded([&] { form->FormDestroy(); });

    QCOMPARE(asked.size(), 3);
    QVERIFY(keptWhileAsked);
    QCOMPARE(errors->texts, QStringList());
    QVERIFY(!form->SettingsRecord());
    QVERIFY(!QDir(folder->path() + "/settings").exists());
}

// The box itself: why, in words, with Retry and Discard; closing it retries, so
// that no key but Discard loses the settings.
void tst_SaveFailure::boxOffersRetryAndDiscard()
{
    // The first box is closed with Escape, the second answered with Discard.
    QList<int> keys{Qt::Key_Escape, -1};
    QStringList texts;
    QList<QList<QMessageBox::StandardButton>> buttons;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || keys.isEmpty())
            return;
        texts << box->text();
        buttons << QList<QMessageBox::StandardButton>();
        for (QAbstractButton *button : box->buttons())
            buttons.last() << box->standardButton(button);
        std::sort(buttons.last().begin(), buttons.last().end());
        const int key = keys.takeFirst();
        if (key == Qt::Key_Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::Discard)->click();
    });
    answer.start();
    int saves = 0;
    SaveUntilDoneOrDiscarded("/x/VexlorKit.ini", [&](const std::string &path) {
        ++saves;
        throw IniWriteError(path, ENOSPC, "No space left on device");
    });
    QCOMPARE(saves, 2);
    QCOMPARE(keys, QList<int>());
    const QString text = "Unable to write to /x/VexlorKit.ini: No space left on device.";
    QCOMPARE(texts, (QStringList{text, text}));
    const QList<QMessageBox::StandardButton> offered{QMessageBox::Retry, QMessageBox::Discard};
    QCOMPARE(buttons, (QList<QList<QMessageBox::StandardButton>>{offered, offered}));
}

// A file made read-only was made so on purpose: the one error box, nothing to try.
void tst_SaveFailure::refusedSaveAsksNothing()
{
    SetSaveFailureHandler([&](const QString &text) {
        asked << text;
        return SaveFailureAnswer::Discard;
    });
    for (const int error : {EACCES, EPERM, EROFS, 0}) {
        try {
            SaveUntilDoneOrDiscarded("/x/VexlorKit.ini",
                                     [&](const std::string &path) { throw IniWriteError(path, error, "refused"); });
            QFAIL("the error should pass on");
        } catch (const IniWriteError &e) {
            QCOMPARE(e.kind(), IniWriteError::Kind::Refused);
        }
    }
    QCOMPARE(asked, QStringList());
}

// No box names a class of the library: what happened is said in words.
void tst_SaveFailure::libraryErrorsAreSaidInWords()
{
    RunGuarded([] { throw std::bad_alloc(); });
    RunGuarded([] { throw std::bad_function_call(); });
    RunGuarded([] { throw std::runtime_error("Unable to write to /x: Input/output error"); });
    QCOMPARE(errors->texts, (QStringList{"There is not enough memory to go on.", "An unexpected error occurred.",
                                         "Unable to write to /x: Input/output error."}));
}

// A quit signal has come, or the display has gone: nobody answers a box, and the
// settings that their folder can no longer take go to a copy that says when.
void tst_SaveFailure::unattendedFailureGoesToARescueCopy()
{
    StartWithAChange();
    const TemporaryFolderGuard state(folder->path() + "/state");
    RemoveTheFolder();
    SetSaveFailureHandler([&](const QString &text) {
        asked << text;
        return SaveFailureAnswer::Retry;
    });
    BeginUnattendedEnd();
    RunGuarded([&] { form->FormDestroy(); });

    QCOMPARE(asked, QStringList());
    QCOMPARE(errors->texts, QStringList());
    QCOMPARE(UnattendedExitStatus(), SettingsNotSavedStatus);
    const QStringList copies =
        QDir(folder->path() + "/state/VexlorKit").entryList({"VexlorKit-rescued-VexlorKit-*.ini"});
    QCOMPARE(copies.size(), 1);
    const IniText saved =
        TIniFile(QFile::encodeName(folder->path() + "/state/VexlorKit/" + copies.first()).toStdString()).Read();
    QCOMPARE(saved.Find("Vexlor", "Volume"), std::optional<std::string>("9"));
    QCOMPARE(saved.Find("VexlorKit", "Page"), std::optional<std::string>("2"));
    QVERIFY(!QDir(folder->path() + "/settings").exists());
}

// An error box that would wait for an answer no one gives: its text goes to
// standard error, and the run goes on to its end.
void tst_SaveFailure::unattendedErrorIsSaidOnStandardError()
{
    errors.reset();
    const TimeLimit limit;
    QTemporaryFile said;
    QVERIFY(said.open());
    std::fflush(stderr);
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(said.handle(), STDERR_FILENO);
    BeginUnattendedEnd();
    ShowErrorBox("Unable to write to /x/VexlorKit.ini: Permission denied");
    std::fflush(stderr);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    said.seek(0);
    QCOMPARE(said.readAll(), QByteArray(program_invocation_short_name)
                                 + ": Unable to write to /x/VexlorKit.ini: Permission denied.\n");
}

QTEST_MAIN(tst_SaveFailure)
#include "tst_savefailure.moc"
