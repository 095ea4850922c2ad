// Reading a read-me for a memo: line breaks, and every way a file can fail to read.
#include "ui/text/ReadMeText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// All slots share one temporary folder. initTestCase makes the fixed files once: a plain file, a
// subfolder, an oversized sparse file and a FIFO.
class tst_ReadMeText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lineBreaks_data();
    void lineBreaks();
    void encodings_data();
    void encodings();
    void unreadableGivesNothing_data();
    void unreadableGivesNothing();
    void fileAtTheLimitIsRead();
    void nameInAnyEncodingIsFound();
    void relativePathIsFromTheCurrentFolder();
    void loadingLeavesNoDescriptorOpen_data();
    void loadingLeavesNoDescriptorOpen();

private:
    // encodeName turns the path into the file system's bytes, which is what LoadReadMeText takes.
    std::string Path(const char *name) const { return QFile::encodeName(dir.filePath(name)).toStdString(); }
    QTemporaryDir dir;
};

namespace {

// Plain POSIX open and write hand the path bytes to the kernel unchanged. O_TRUNC lets each data
// row reuse one file name without leftovers from the row before.
void WriteBytes(const std::string &path, const QByteArray &bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    close(fd);
}

// A file of the given size whose bytes cost no disk space.
void WriteSparse(const std::string &path, int64_t size)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    // ftruncate only extends the file, so a file of MaxReadMeBytes + 1 bytes is made without
    // writing them.
    QCOMPARE(ftruncate(fd, off_t(size)), 0);
    close(fd);
}

int OpenDescriptors()
{
    // Counts this process's open descriptors by listing /proc/self/fd, so it depends on that
    // folder existing, as on Linux.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

} // namespace

void tst_ReadMeText::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    WriteBytes(Path("plain.txt"), "text\n");
    WriteSparse(Path("over.txt"), MaxReadMeBytes + 1);
    // Opening a FIFO for reading blocks until a writer appears, so this entry tests that loading
    // does not hang on one.
    QCOMPARE(mkfifo(Path("fifo").c_str(), 0644), 0);
}

void tst_ReadMeText::lineBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << "one\ntwo\n";
    QTest::newRow("lone CR") << QByteArray("one\rtwo\r") << "one\ntwo\n";
    QTest::newRow("lone LF") << QByteArray("one\ntwo\n") << "one\ntwo\n";
    QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd\r\n") << "a\nb\nc\nd\n";
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << "a\nb";
    // The first CR stands alone and becomes one break, then CR LF becomes a second: "a", an empty
    // line, "b".
    QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << "a\n\nb";
    // LF followed by CR is two breaks, not one pair; only CR followed by LF counts as a single
    // break.
    QTest::newRow("LF before CR") << QByteArray("a\n\rb") << "a\n\nb";
    // CR LF, CR LF, LF and CR give four breaks.
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n\n\r") << "\n\n\n\n";
    // An empty file must still load, as an empty string rather than no value.
    QTest::newRow("empty file") << QByteArray() << "";
}

void tst_ReadMeText::lineBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    WriteBytes(Path("breaks.txt"), bytes);
    const std::optional<QString> loaded = LoadReadMeText(Path("breaks.txt"));
    // Checking that the optional is engaged separates an empty text from a failed load.
    QVERIFY(loaded);
    QCOMPARE(*loaded, text);
}

void tst_ReadMeText::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x80\x9cVexlor\xe2\x80\x9d \xe2\x82\xac")
                           << QString::fromUtf8("café “Vexlor” €");
    // Bytes that are not valid UTF-8 make the whole file decode as Windows-1252, as the expected
    // text shows for every byte.
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x93Vexlor\x94 \x80 \x85 \x99")
                                  << QString::fromUtf8("café “Vexlor” € … ™");
    QTest::newRow("Windows-1252, undefined bytes")
        << QByteArray("\x81\x8d\x8f\x90\x9d\xff") << QString::fromUtf8("\u0081\u008d\u008f\u0090\u009dÿ");
    // A sequence cut off at the end makes the whole file fall back, so the last byte becomes "Ã".
    // The CR LF is still normalised.
    QTest::newRow("UTF-8 cut short") << QByteArray("line\r\ncaf\xc3") << QString::fromUtf8("line\ncafÃ");
    // An overlong encoding is not accepted as UTF-8 and falls back the same way.
    QTest::newRow("overlong UTF-8") << QByteArray("\xc0\xaf") << QString::fromUtf8("À¯");
    QTest::newRow("plain ASCII") << QByteArray("Vexlor 1.0\n") << "Vexlor 1.0\n";
}

// A read-me that is no valid UTF-8 was written on Windows: its every byte is a
// character, none is lost to a replacement mark.
void tst_ReadMeText::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    WriteBytes(Path("encoded.txt"), bytes);
    // Comparing the optionals also fails when the load gives nothing at all.
    QCOMPARE(LoadReadMeText(Path("encoded.txt")), std::optional<QString>(text));
}

void tst_ReadMeText::unreadableGivesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty path") << "";
    QTest::newRow("missing") << "missing.txt";
    QTest::newRow("folder") << "folder";
    // A path that goes through a regular file as if it were a folder cannot be opened.
    QTest::newRow("under a regular file") << "plain.txt/Vexlor.txt";
    QTest::newRow("one byte over the limit") << "over.txt";
    QTest::newRow("FIFO, which must not block") << "fifo";
}

void tst_ReadMeText::unreadableGivesNothing()
{
    QFETCH(QString, name);
    // An empty name is passed as an empty path rather than joined to the temporary folder, so the
    // row tests the empty string itself.
    const std::string path = name.isEmpty() ? std::string() : Path(name.toLocal8Bit().constData());
    QVERIFY(!LoadReadMeText(path));
}

void tst_ReadMeText::fileAtTheLimitIsRead()
{
    // The sparse file reads as zero bytes. The size check shows that each byte became exactly one
    // character and that the limit itself is allowed.
    WriteSparse(Path("limit.txt"), MaxReadMeBytes);
    const std::optional<QString> loaded = LoadReadMeText(Path("limit.txt"));
    QVERIFY(loaded);
    QCOMPARE(loaded->size(), MaxReadMeBytes);
}

void tst_ReadMeText::nameInAnyEncodingIsFound()
{
    // A byte that no UTF-8 name holds: it must reach the file system unchanged.
    const std::string path = Path("read\xff" "me.txt");
    // The same bytes are used to write and to load, so the loader has to pass them to the file
    // system unchanged to find the file.
    WriteBytes(path, "found");
    QCOMPARE(LoadReadMeText(path), std::optional<QString>("found"));
}

void tst_ReadMeText::relativePathIsFromTheCurrentFolder()
{
    const QString before = QDir::currentPath();
    WriteBytes(Path("Vexlor.txt"), "beside");
    QVERIFY(QDir::setCurrent(dir.path()));
    const std::optional<QString> loaded = LoadReadMeText("Vexlor.txt");
    // The working folder is restored before the comparison, because a failing QCOMPARE returns at
    // once and would leave the folder changed for later slots.
    QDir::setCurrent(before);
    QCOMPARE(loaded, std::optional<QString>("beside"));
}

// The Read Me page reloads the emulator's read-me each time it opens.
void tst_ReadMeText::loadingLeavesNoDescriptorOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("read") << "plain.txt";
    QTest::newRow("too large") << "over.txt";
    QTest::newRow("folder") << "folder";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("missing") << "missing.txt";
}

void tst_ReadMeText::loadingLeavesNoDescriptorOpen()
{
    QFETCH(QString, name);
    // The count is taken just before the load, and the loader's result is ignored. Only a
    // descriptor left open, on success or on any failure path, changes the count.
    const int before = OpenDescriptors();
    LoadReadMeText(Path(name.toLocal8Bit().constData()));
    QCOMPARE(OpenDescriptors(), before);
}

// No application object is made; these slots use no widgets.
QTEST_APPLESS_MAIN(tst_ReadMeText)
#include "tst_readmetext.moc"
