// The Games page's folders in the Default settings file: kept byte for byte in the
// program's own section, every other line left as it stands, and a write that
// cannot be made says why.
#include "settings/GameFolders.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>
#include <QTest>

using Folders = std::vector<std::string>;
// Registers the list of folder strings as a metatype, so a QTest data column and QFETCH can carry
// it; QCOMPARE then compares the whole vectors element by element.
Q_DECLARE_METATYPE(Folders)

class tst_GameFolders : public QObject {
    Q_OBJECT

private slots:
    void foldersAreKeptAmongTheOtherLines_data();
    void foldersAreKeptAmongTheOtherLines();
    void foldersThatCannotBeKeptAreRefused_data();
    void foldersThatCannotBeKeptAreRefused();
    void aFileThatCannotBeWrittenSaysWhy();
    void theFileIsMadeWithItsFolder();
};

namespace {

// Every case starts from this settings file: a comment line and another section around the
// program's own, CRLF line ends throughout, three folders numbered from 1, and other keys before
// and after them. The expected results keep each of these lines, and its line end, as it was.
const std::string before = "; kept as it is\r\n"
                           "[Vexlor]\r\n"
                           "Volume=12\r\n"
                           "[VexlorKit]\r\n"
                           "cwd=/home/player\r\n"
                           "GameFolder1=/old/one\r\n"
                           "GameFolder2=/old/two\r\n"
                           "GameFolder3=/old/three\r\n"
                           "Page=2\r\n";

} // namespace

void tst_GameFolders::foldersAreKeptAmongTheOtherLines_data()
{
    QTest::addColumn<Folders>("folders");
    QTest::addColumn<QByteArray>("after");
    // One folder takes GameFolder1's line in place, and GameFolder2 and 3 are dropped, while cwd
    // and Page stay where they were.
    QTest::newRow("fewer: the rest go") << Folders{"/games"}
                                        << QByteArray("; kept as it is\r\n[Vexlor]\r\nVolume=12\r\n[VexlorKit]\r\n"
                                                      "cwd=/home/player\r\nGameFolder1=/games\r\nPage=2\r\n");
    // With no folders, every GameFolder line goes and the section keeps only its other keys.
    QTest::newRow("none") << Folders{}
                          << QByteArray("; kept as it is\r\n[Vexlor]\r\nVolume=12\r\n[VexlorKit]\r\n"
                                        "cwd=/home/player\r\nPage=2\r\n");
    // The three old folders stay on their lines, and the new fourth is expected after Page=2, at
    // the end of the section. It is quoted because it ends in a blank, and its non-UTF-8 bytes are
    // expected unchanged.
    QTest::newRow("more, with bytes that are no UTF-8 and blanks at the end")
        << Folders{"/old/one", "/old/two", "/old/three", "/m\xe9" "dia/jeux "}
        << QByteArray("; kept as it is\r\n[Vexlor]\r\nVolume=12\r\n[VexlorKit]\r\ncwd=/home/player\r\n"
                      "GameFolder1=/old/one\r\nGameFolder2=/old/two\r\nGameFolder3=/old/three\r\nPage=2\r\n"
                      "GameFolder4=\"/m\xe9" "dia/jeux \"\r\n");
}

// An empty string from WriteGameFolders or ReadGameFolders means success. Reading back must give
// the written list exactly, so the quotes that the write adds must not come back in the read.
void tst_GameFolders::foldersAreKeptAmongTheOtherLines()
{
    QFETCH(Folders, folders);
    QFETCH(QByteArray, after);
    QTemporaryDir root;
    const QString file = root.filePath("VexlorKit.ini");
    WriteAll(file, before);
    QCOMPARE(QString::fromStdString(WriteGameFolders({file.toStdString()}, folders)), QString());
    QCOMPARE(QByteArray::fromStdString(ReadAll(file)), after);
    Folders read;
    QCOMPARE(QString::fromStdString(ReadGameFolders(file.toStdString(), read)), QString());
    QCOMPARE(read, folders);
}

// Each refused folder has its own message, and the whole list is expected to be refused.
void tst_GameFolders::foldersThatCannotBeKeptAreRefused_data()
{
    QTest::addColumn<std::string>("folder");
    QTest::addColumn<QString>("why");
    // Written as it is, the line break would start a new line, and here that line reads as a
    // section header.
    QTest::newRow("a line break") << std::string("/games\n[Vexlor]")
                                  << "The folder \"/games\n[Vexlor]\" cannot be kept: its name holds a line break";
    QTest::newRow("relative") << std::string("games") << "\"games\" is not a full path of a folder";
}

// The refused folder comes second, after a good one, so the check shows that one bad entry refuses
// the whole list; the file must then be byte for byte as before.
void tst_GameFolders::foldersThatCannotBeKeptAreRefused()
{
    QFETCH(std::string, folder);
    QFETCH(QString, why);
    QTemporaryDir root;
    const QString file = root.filePath("VexlorKit.ini");
    WriteAll(file, before);
    QCOMPARE(QString::fromStdString(WriteGameFolders({file.toStdString()}, {"/games", folder})), why);
    QCOMPARE(ReadAll(file), before);
}

void tst_GameFolders::aFileThatCannotBeWrittenSaysWhy()
{
    QTemporaryDir root;
    // Root may write anywhere: the file's folder is a regular file instead.
    WriteAll(root.filePath("plain"), "not a folder");
    const std::string file = root.filePath("plain/VexlorKit.ini").toStdString();
    const QString why = QString::fromStdString(WriteGameFolders({file}, {"/games"}));
    // Only the start of the message is fixed, because the system's reason follows it.
    QVERIFY2(why.startsWith(QStringLiteral("Unable to write to ") + QString::fromStdString(file)), qPrintable(why));
    // The list starts with a stale entry, so the check shows that a failed read empties it. The
    // expected message ends in the system's text for a path that runs through a file.
    Folders read{"stale"};
    QCOMPARE(QString::fromStdString(ReadGameFolders(file, read)), QString::fromStdString("Unable to read " + file + ": Not a directory"));
    QVERIFY(read.empty());
}

void tst_GameFolders::theFileIsMadeWithItsFolder()
{
    QTemporaryDir root;
    const QString file = root.filePath("config/VexlorKit/VexlorKit.ini");
    Folders read{"stale"};
    // Reading a file that does not exist yet is no error and empties the list.
    QCOMPARE(QString::fromStdString(ReadGameFolders(file.toStdString(), read)), QString());
    QVERIFY(read.empty());
    // The second member, true, lets the write make the missing folders. The expected file has only
    // the program's section and plain LF line ends, since there is no earlier file whose line ends
    // could be kept.
    QCOMPARE(QString::fromStdString(WriteGameFolders({file.toStdString(), true}, {"/games"})), QString());
    QCOMPARE(ReadAll(file), std::string("[VexlorKit]\nGameFolder1=/games\n"));
}

// Runs without a GUI application, since nothing here draws.
QTEST_GUILESS_MAIN(tst_GameFolders)
#include "tst_gamefolders.moc"
