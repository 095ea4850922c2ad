// "Launch Vexlor" from the window: a real process (the stand-in) gets what the
// window shows, typed text included, and a launch that fails says why.
#include "MainWindowFixture.h"
#include "StandinReport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

class tst_WindowLaunch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void launchCarriesTypedValuesToTheEmulator();
    void failedLaunchSaysWhy_data();
    void failedLaunchSaysWhy();

private:
    std::unique_ptr<WorkingFolderGuard> cwd;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<TVexlorKitMainForm> form;
    std::unique_ptr<TemporaryFolderGuard> temporary;
    std::unique_ptr<ErrorBoxes> errors;
};

void tst_WindowLaunch::init()
{
    cwd = std::make_unique<WorkingFolderGuard>();
    folder = std::make_unique<ProgramFolder>();
    // The temporary folder guard needs this folder to exist before it points at it.
    QDir(folder->path()).mkpath("tmp");
    temporary = std::make_unique<TemporaryFolderGuard>(folder->path() + "/tmp");
    qputenv(standinReportVariable, QFile::encodeName(folder->path() + "/report"));
    folder->writeIni(VexlorKitSection(folder->path(), "2"));
    errors = std::make_unique<ErrorBoxes>();
    form = StartWindow(*folder);
    QVERIFY(ShowWindow(*form));
}

void tst_WindowLaunch::cleanup()
{
    // The window goes first, while its error boxes are still caught and its folders still exist;
    // the working folder is put back last.
    form.reset();
    errors.reset();
    qunsetenv(standinReportVariable);
    temporary.reset();
    folder.reset();
    cwd.reset();
}

// Enter in a number field launches with what it holds, although the field never
// lost the focus; the emulator starts in the start-up folder with the list the
// Options page shows.
void tst_WindowLaunch::launchCarriesTypedValuesToTheEmulator()
{
    QDir(folder->path()).mkdir("games");
    Retype(ShowControl(*form, "VexlorPathEdit"), standinPath());
    Retype(ShowControl(*form, "StartupDirectoryEdit"), folder->path() + "/games/");
    auto *volume = ShowControl<QLineEdit>(*form, "VolumeEdit");
    Retype(volume, "12");
    QTest::keyClick(volume, Qt::Key_Return);

    const auto report = waitForStandinReport(folder->path() + "/report");
    QVERIFY(report);
    QVERIFY(WaitForLaunch(*form));
    QVERIFY(errors->texts.isEmpty());
    const QByteArray response = QByteArray::fromStdString(form->ResponseFile());
    // The response file is made in the temporary folder the guard set, under a name beginning
    // "m2b".
    QVERIFY(response.startsWith(QFile::encodeName(folder->path() + "/tmp/m2b")));
    QCOMPARE(report->arguments, (QList<QByteArray>{QFile::encodeName(standinPath()), "@" + response}));
    QCOMPARE(report->workingDirectory, QFile::encodeName(folder->path() + "/games"));
    QVERIFY(report->response);
    // Options in the response file are separated by CR LF, so the volume typed as 12 shows as its
    // own line.
    QVERIFY(report->response->contains("\r\n-volume 12\r\n"));

    ShowPage(*form, 5);
    // The memo shows plain line ends, so they are turned into CR LF before comparing it with what
    // the emulator read.
    QCOMPARE(QString::fromLocal8Bit(*report->response),
             Find<QPlainTextEdit>(*form, "OptionsMemo")->toPlainText().replace("\n", "\r\n"));
}

void tst_WindowLaunch::failedLaunchSaysWhy_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("temporary");
    QTest::addColumn<QString>("message");
    // "@" stands for the program's folder and is replaced in the test itself.
    QTest::newRow("no such program") << "@/nowhere/vexlor" << "@/tmp"
                                     << "Cannot start \"@/nowhere/vexlor\": No such file or directory.";
    QTest::newRow("not a program") << "@/VexlorKit.ini" << "@/tmp"
                                   << "Cannot start \"@/VexlorKit.ini\": Permission denied.";
    // A file cannot hold a folder, so the response file cannot be written and the launch stops
    // before any program starts.
    QTest::newRow("no temporary folder") << "@/VexlorKit.ini" << "@/VexlorKit.ini/tmp"
                                         << "Unable to write to @/VexlorKit.ini/tmp.";
}

void tst_WindowLaunch::failedLaunchSaysWhy()
{
    QFETCH(QString, program);
    QFETCH(QString, temporary);
    QFETCH(QString, message);
    folder->writeIni("[Vexlor]\n");
    // Each row's temporary folder replaces the one set in init.
    qputenv("TMPDIR", QFile::encodeName(temporary.replace("@", folder->path())));
    Retype(ShowControl(*form, "VexlorPathEdit"), program.replace("@", folder->path()));
    QTest::mouseClick(Find<QPushButton>(*form, "LaunchButton"), Qt::LeftButton);
    QVERIFY(WaitForLaunch(*form));
    // Exactly one error box, with the row's message, is expected.
    QCOMPARE(errors->texts, QStringList{message.replace("@", folder->path())});
}

QTEST_MAIN(tst_WindowLaunch)
#include "tst_windowlaunch.moc"
