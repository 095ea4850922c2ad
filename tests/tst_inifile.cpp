// The settings-file object: the profile format, every unknown byte kept, safe writes.
#include "settings/IniText.h"
#include "settings/TIniFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Each private slot is one test that QtTest runs in declaration order; a slot ending in _data
// fills a table whose rows run its namesake once each, read there with QFETCH.
class tst_IniFile : public QObject {
    Q_OBJECT

private slots:
    void numberRule_data();
    void numberRule();
    void messyFileReadsAndKeepsEveryOtherByte();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void newLinesKeepLoneCarriageReturnsApart_data();
    void newLinesKeepLoneCarriageReturnsApart();
    void lineBreaksAndBadNamesAreRefused();
    void longValuesReadCut();
    void utf16FileIsTextAndStaysUtf16_data();
    void utf16FileIsTextAndStaysUtf16();
    void utf16FileTakesAnyValue_data();
    void utf16FileTakesAnyValue();
    void utf16FileKeepsWhatIsNoText();
    void missingFileGivesDefaultsAndCreatesNothing();
    void failedWriteNamesFileAndKeepsIt();
    void newFileIsOnDiskBeforeItReplacesTheOld();
    void symbolicLinkStaysALink();
    void permissionBitsAreKept();
    void newFileFollowsTheUmask_data();
    void newFileFollowsTheUmask();
    void fileTheUserMayNotWriteIsNotReplaced_data();
    void fileTheUserMayNotWriteIsNotReplaced();
    void folderWithoutNewFilesIsWrittenInPlace();
    void leftoversOfKilledSavesAreRemoved();
};

namespace {

// Runs body in a child process, as the unprivileged user "nobody" when asked, so
// that permission bits count even where the tests run as root. Gives its exit code.
int InChild(bool asNobody, const std::function<int()> &body)
{
    // fork gives 0 in the child and the child's pid in the parent, so only the child runs the
    // branch below.
    const pid_t pid = fork();
    if (pid == 0) {
        // Groups, then group id, then user id: once setuid has given up root, the process could no
        // longer change its groups or group. A failed drop exits with 100, a code no body here
        // returns. Without root the child stays the current user, whose permission bits already
        // count.
        if (asNobody && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        // _exit ends the child at once with body's result as its status, cut to 0..255. Returning
        // instead would carry the child back into the test runner and run the rest of the tests a
        // second time.
        _exit(body());
    }
    int status = 0;
    // Blocks until the child has ended, so its writes are on disk before the parent reads the
    // file.
    waitpid(pid, &status, 0);
    // A child ended by a signal, such as SIGXFSZ when it is not ignored, gives 200, which no test
    // expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// A folder that the child's user can enter.
QString OpenFolder(const QTemporaryDir &dir, const char *name, mode_t mode)
{
    const QString path = dir.filePath(name);
    // The umask may cut 0777 here, so the exact mode is set by the chmod below.
    mkdir(QFile::encodeName(path).constData(), 0777);
    // Opens the temporary folder to other users, so that a child running as another user can pass
    // through it to the subfolder.
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

// While on, every fsync and rename of the process is noted here, in order, with
// the paths it concerned, so that a test sees the order in which a save makes its
// file safe.
bool noting = false;
// Appended to by the fsync and rename overrides below; a test clears it before turning noting on.
QStringList noted;

QString PathOf(int fd)
{
    // On Linux, /proc/self/fd/N is a symbolic link to what descriptor N has open, so its target is
    // the path of that file or folder.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

template <typename Function>
Function Real(const char *name)
{
    // RTLD_NEXT finds the next definition of name after this program in the lookup order, the C
    // library's, so each override can forward to it instead of calling itself.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The text as UTF-16 in the given byte order, behind its byte order mark.
std::string Utf16(const std::u16string &units, bool bigEndian)
{
    // The byte order mark comes first, in the same order as the units after it.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
        // Each 16-bit unit becomes two bytes: big-endian puts the high byte first, little-endian
        // the low one. For U+00E9 that is 00 E9 or E9 00.
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::string Utf16(const QString &text, bool bigEndian)
{
    // QString holds UTF-16 units of the same size as char16_t, and size() counts units, so a
    // character beyond 16 bits stays a pair of units.
    return Utf16(std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())),
                 bigEndian);
}

} // namespace

// Defined in the test program, this fsync is found before the C library's, so the saves of the
// code under test pass through it.
extern "C" int fsync(int fd)
{
    // Looked up once, on the first call; the static is set before any later call uses it.
    static const auto real = Real<int (*)(int)>("fsync");
    if (noting)
        noted << "fsync " + PathOf(fd);
    return real(fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto real = Real<int (*)(const char *, const char *)>("rename");
    // Recorded only while a test notes, so renames and flushes made elsewhere, by the temporary
    // folders for instance, stay out of the list.
    if (noting)
        noted << "rename " + QFile::decodeName(from) + " " + QFile::decodeName(to);
    return real(from, to);
}

// Rows give a text, whether it is a 32-bit integer, and its value; refused texts carry 0, which
// the test then ignores.
void tst_IniFile::numberRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "12" << true << 12;
    // Blanks are taken in front of a number, but not behind it or inside it, as the rows below
    // show.
    QTest::newRow("blanks in front") << " \t12" << true << 12;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("minus") << "-5" << true << -5;
    // Hex takes a 0x, 0X or $ prefix, upper or lower case digits; 1F is 31.
    QTest::newRow("0x") << "0x1F" << true << 31;
    QTest::newRow("0X lower digits") << "0X1f" << true << 31;
    QTest::newRow("dollar") << "$1F" << true << 31;
    // The sign goes before the $ prefix: -$10 is -16.
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << int(INT32_MAX);
    QTest::newRow("smallest") << "-2147483648" << true << int(INT32_MIN);
    // Values past the signed 32-bit range are refused, not wrapped.
    QTest::newRow("past largest") << "2147483648" << false << 0;
    QTest::newRow("past smallest") << "-2147483649" << false << 0;
    // 0x80000000 is 2147483648, one past the largest value, so a hex text is not read as an
    // unsigned bit pattern either.
    QTest::newRow("hex past largest") << "0x80000000" << false << 0;
    QTest::newRow("very long") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letter") << "12x" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("blank after sign") << "- 3" << false << 0;
    QTest::newRow("prefix alone") << "0x" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("hex digits without prefix") << "1F" << false << 0;
    QTest::newRow("grouped") << "1,000" << false << 0;
}

void tst_IniFile::numberRule()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(int, value);
    // Checks the parser alone first, then the same text as a file holds it.
    const auto parsed = ParseProfileInteger(text.toStdString());
    QCOMPARE(parsed.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*parsed, value);
    // The text is written inside double quotes, so ReadInteger is checked after the quotes are
    // taken off; a refused text gives the default -77 instead.
    IniText file("[S]\nk=\"" + text.toStdString() + "\"\n");
    QCOMPARE(file.ReadInteger("S", "k", -77), isNumber ? value : -77);
}

void tst_IniFile::messyFileReadsAndKeepsEveryOtherByte()
{
    // A mix of a byte order mark, CR LF, LF and lone CR line ends, section names differing in
    // case, blanks around key and value, quoted values, a line with no '=', bytes that are no
    // UTF-8, a repeated key and no newline at the end.
    const std::string messy = "\xEF\xBB\xBF; VexlorKit settings\r\n"
                              "\r\n"
                              "[other]\r\n"
                              "volume=99\r\n"
                              "[vexlor]\r\n"
                              "  volume = 12  \r\n"
                              "Unknown=keep me\n"
                              "EOSImage = \" spaced \"\n"
                              "WPImage='single'\r"
                              "not an entry line\r\n"
                              "bytes=\xff\xfe\x80\r\n"
                              "VOLUME=3\r\n"
                              "; trailing comment\r\n"
                              "\r\n"
                              "[Last]\r\n"
                              "x=1";
    QTemporaryDir dir;
    const QString path = dir.filePath("VexlorKit.ini");
    WriteAll(path, messy);
    TIniFile ini(path.toStdString());

    // Section and key names match without regard to case, blanks around the name and value are
    // dropped, and of two entries for one key the first is read: 12, not the 3 of VOLUME.
    QCOMPARE(ini.ReadInteger("Vexlor", "Volume", 0), 12);
    QCOMPARE(ini.ReadInteger("OTHER", "Volume", 0), 99);
    // Quotes around a value are taken off and the blanks inside them kept.
    QCOMPARE(ini.ReadString("Vexlor", "EOSImage", "-"), std::string(" spaced "));
    // Single quotes count too, and a lone CR ends the line, so the next line is read as its own.
    QCOMPARE(ini.ReadString("Vexlor", "WPImage", "-"), std::string("single"));
    QCOMPARE(ini.ReadString("Vexlor", "bytes", "-"), std::string("\xff\xfe\x80"));
    // A line with no '=' is no entry, even when its whole text is asked for as a key.
    QCOMPARE(ini.ReadString("Vexlor", "not an entry line", "-"), std::string("-"));
    QCOMPARE(ini.ReadString("Vexlor", "Missing", "-"), std::string("-"));
    QCOMPARE(ini.ReadString("Last", "x", "-"), std::string("1"));

    ini.WriteInteger("Vexlor", "Volume", 15);
    // The value already stored, so this write leaves its line as it is.
    ini.WriteString("Vexlor", "EOSImage", " spaced ");
    ini.WriteString("Vexlor", "DiskA", "");
    ini.WriteString("VexlorKit", "cwd", "/home/u");
    // Only the changed line is rewritten, as volume=15 with the file's spelling of the key and its
    // CR LF. DiskA goes after the section's last entry, before the trailing comment; the last line
    // gets a line end, and a new section follows a blank line.
    QCOMPARE(ReadAll(path), std::string("\xEF\xBB\xBF; VexlorKit settings\r\n"
                                        "\r\n"
                                        "[other]\r\n"
                                        "volume=99\r\n"
                                        "[vexlor]\r\n"
                                        "volume=15\r\n"
                                        "Unknown=keep me\n"
                                        "EOSImage = \" spaced \"\n"
                                        "WPImage='single'\r"
                                        "not an entry line\r\n"
                                        "bytes=\xff\xfe\x80\r\n"
                                        "VOLUME=3\r\n"
                                        "DiskA=\r\n"
                                        "; trailing comment\r\n"
                                        "\r\n"
                                        "[Last]\r\n"
                                        "x=1\r\n"
                                        "\r\n"
                                        "[VexlorKit]\r\n"
                                        "cwd=/home/u\r\n"));
}

// Values that a careless writer or reader would change: blanks at the ends, quotes, '=', brackets,
// a semicolon and bytes with a NUL among them.
void tst_IniFile::writtenValuesReadBack_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blank in front") << QByteArray("  lead");
    QTest::newRow("blank behind") << QByteArray("trail\t");
    QTest::newRow("only blanks") << QByteArray("   ");
    QTest::newRow("double quoted") << QByteArray("\"q\"");
    QTest::newRow("single quoted") << QByteArray("'q'");
    QTest::newRow("one quote") << QByteArray("\"");
    QTest::newRow("unmatched quotes") << QByteArray("\"q'");
    QTest::newRow("equals") << QByteArray("a=b=c");
    QTest::newRow("backslashes") << QByteArray("C:\\EMU\\x.dsk");
    QTest::newRow("section-like") << QByteArray("[Vexlor]");
    QTest::newRow("comment-like") << QByteArray("; no comment");
    QTest::newRow("not text") << QByteArray("\xff\x00\x80", 3);
}

void tst_IniFile::writtenValuesReadBack()
{
    QFETCH(QByteArray, value);
    // DiskA already exists and DiskB does not, so both replacing an entry and adding one are
    // checked.
    IniText file("[Vexlor]\nDiskA=old\n");
    file.WriteString("Vexlor", "DiskA", value.toStdString());
    file.WriteString("Vexlor", "DiskB", value.toStdString());
    // Read again from the bytes alone, so what is checked is what the file would hold.
    const IniText reread(file.Bytes());
    QCOMPARE(reread.ReadString("Vexlor", "DiskA", "-"), value.toStdString());
    QCOMPARE(reread.ReadString("Vexlor", "DiskB", "-"), value.toStdString());
}

// Files with mixed line ends: a line ending in a lone CR and an empty line ending in
// LF must not meet, or the two would read back as one CR LF and a line would vanish.
void tst_IniFile::newLinesKeepLoneCarriageReturnsApart_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("after");
    // The file ends in a lone CR after x=1; the blank line before the new section is written as CR
    // LF, giving \r\r\n, which reads back as the CR line end and then an empty line.
    QTest::newRow("blank line before a new section")
        << QByteArray("[Other]\nx=1\r") << QByteArray("Volume")
        << QByteArray("[Other]\nx=1\r\r\n[Vexlor]\nVolume=5\n");
    QTest::newRow("new key before a blank line")
        << QByteArray("[Vexlor]\rDiskA=a\r\n\n[Other]\r") << QByteArray("Volume")
        << QByteArray("[Vexlor]\rDiskA=a\r\nVolume=5\r\n\n[Other]\r");
}

void tst_IniFile::newLinesKeepLoneCarriageReturnsApart()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, after);
    IniText file(before.toStdString());
    file.WriteInteger("Vexlor", key.toStdString(), 5);
    // Compares every byte, line ends included.
    QCOMPARE(QByteArray::fromStdString(file.Bytes()), after);
}

void tst_IniFile::lineBreaksAndBadNamesAreRefused()
{
    IniText file("[S]\nk=v\n");
    // A line break in a value would split the entry into two lines, so it throws.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, file.WriteString("S", "k", "a\r\nb"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, file.WriteString("S", "k", "a\nb"));
    // '=' in a key, ']' in a section name and an empty key would make a line that reads back as
    // something else.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, file.WriteString("S", "k=x", "v"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, file.WriteString("S]", "k", "v"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, file.WriteString("S", "", "v"));
    // Each refused write left the bytes as they were.
    QCOMPARE(file.Bytes(), std::string("[S]\nk=v\n"));
}

void tst_IniFile::longValuesReadCut()
{
    const std::string longValue(1500, 'x');
    IniText file;
    file.WriteString("S", "k", longValue);
    // The whole value is stored, but a read gives at most 1023 bytes: 1500 becomes its first 1023.
    QCOMPARE(file.ReadString("S", "k", ""), longValue.substr(0, 1023));
}

// Windows editors save "Unicode" text as UTF-16 behind a byte order mark. Its values
// read as UTF-8, and it is written back as UTF-16, every other line as it was.
void tst_IniFile::utf16FileIsTextAndStaysUtf16_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("little-endian") << false;
    QTest::newRow("big-endian") << true;
}

void tst_IniFile::utf16FileIsTextAndStaysUtf16()
{
    QFETCH(bool, bigEndian);
    QTemporaryDir dir;
    const QString path = dir.filePath("VexlorKit.ini");
    // Each é is two bytes in UTF-8, so the value read below has C3 A9 twice.
    WriteAll(path, Utf16(QString::fromUtf8("; réglages\r\n[Vexlor]\r\nVolume=12\r\nDiskA=/jeux/été.dsk\r\n"
                                           "[Other]\r\nx=1\r\n"),
                         bigEndian));
    TIniFile ini(path.toStdString());
    QCOMPARE(ini.ReadInteger("Vexlor", "Volume", 0), 12);
    QCOMPARE(ini.ReadString("Vexlor", "DiskA", ""), std::string("/jeux/\xC3\xA9t\xC3\xA9.dsk"));
    QCOMPARE(ini.ReadString("Other", "x", ""), std::string("1"));

    ini.WriteInteger("Vexlor", "Volume", 9);
    ini.WriteString("Vexlor", "DiskB", "/disques/\xC3\xBC.dsk");
    ini.WriteString("VexlorKit", "cwd", "/home/u");
    // The file is written back in its byte order behind its byte order mark, with changes made as
    // in a byte file: Volume in place, DiskB after DiskA, the new section after a blank line.
    QCOMPARE(ReadAll(path), Utf16(QString::fromUtf8("; réglages\r\n[Vexlor]\r\nVolume=9\r\nDiskA=/jeux/été.dsk\r\n"
                                                    "DiskB=/disques/ü.dsk\r\n[Other]\r\nx=1\r\n"
                                                    "\r\n[VexlorKit]\r\ncwd=/home/u\r\n"),
                                  bigEndian));
}

// Values are bytes: what no UTF-16 text can hold still reads back as written.
void tst_IniFile::utf16FileTakesAnyValue_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("UTF-8") << QByteArray("/jeux/\xC3\xA9t\xC3\xA9");
    // A character beyond 16 bits needs a surrogate pair in the file.
    QTest::newRow("beyond 16 bits") << QByteArray("\xF0\x9F\x8E\xAE.rom");
    QTest::newRow("Latin-1") << QByteArray("/jeux/\xE9t\xE9");
    // The first and the last byte that is no UTF-8: U+DC80 and U+DCFF in the file.
    QTest::newRow("Latin-1, the lowest and highest byte") << QByteArray("/jeux/\x80\xFF");
    QTest::newRow("NUL") << QByteArray("a\0b", 3);
    // A surrogate spelled in UTF-8 is no valid UTF-8, so it must not be turned into that surrogate
    // in the file.
    QTest::newRow("surrogate spelled in UTF-8") << QByteArray("\xED\xA0\x80x");
    QTest::newRow("high surrogate, then a stray byte") << QByteArray("\xED\xA0\x80\x80");
    QTest::newRow("high and low surrogate spelled apart") << QByteArray("\xED\xA0\x80\xED\xB0\x80");
    // This is U+DCE9 in UTF-8, the unit the stray byte E9 is stored as; writing it must not read
    // back as E9.
    QTest::newRow("the surrogate a stray byte becomes") << QByteArray("\xED\xB3\xA9");
    // A lead byte with nothing after it.
    QTest::newRow("cut UTF-8") << QByteArray("\xC3");
}

void tst_IniFile::utf16FileTakesAnyValue()
{
    QFETCH(QByteArray, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("VexlorKit.ini");
    // A little-endian file with a non-ASCII value in another section, so the write must keep the
    // file UTF-16.
    const std::string other = Utf16(QString::fromUtf8("[Other]\r\nx=é\r\n"), false);
    WriteAll(path, other);
    TIniFile ini(path.toStdString());
    ini.WriteString("Vexlor", "DiskA", value.toStdString());
    QCOMPARE(ini.ReadString("Vexlor", "DiskA", "-"), value.toStdString());
    QCOMPARE(ini.ReadString("Other", "x", "-"), std::string("\xC3\xA9"));
    const std::string bytes = ReadAll(path);
    // The bytes already in the file come first, unchanged.
    QCOMPARE(bytes.substr(0, other.size()), other);
    // An even size means the file is still whole UTF-16 units.
    QCOMPARE(bytes.size() % 2, std::size_t(0));
}

// Lone surrogates, a NUL and an odd last byte are no text, but nothing here is
// changed by a write elsewhere in the file.
void tst_IniFile::utf16FileKeepsWhatIsNoText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VexlorKit.ini");
    using namespace std::string_literals;
    // A lone high surrogate, a lone low one, U+DCE9 and a NUL; the odd byte Z follows after the
    // last whole unit.
    const std::u16string head = u"[S]\r\na=\xD800x\r\nb=\xDFFF\r\nc=\xDCE9\r\nn=\0!\r\n"s;
    WriteAll(path, Utf16(head, false) + "Z");
    TIniFile ini(path.toStdString());
    // A lone surrogate reads as its three-byte UTF-8 spelling.
    QCOMPARE(ini.ReadString("S", "a", "-"), std::string("\xED\xA0\x80x"));
    QCOMPARE(ini.ReadString("S", "b", "-"), std::string("\xED\xBF\xBF"));
    // U+DCE9 reads as the single byte E9, as row 664 describes the other way.
    QCOMPARE(ini.ReadString("S", "c", "-"), std::string("\xE9"));
    QCOMPARE(ini.ReadString("S", "n", "-"), std::string("\0!", 2));
    ini.WriteInteger("S", "d", 1);
    // d=1 is added after the section's last entry and every other unit, Z included, is kept.
    QCOMPARE(ReadAll(path), Utf16(head + u"d=1\r\n", false) + "Z");
}

void tst_IniFile::missingFileGivesDefaultsAndCreatesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VexlorKit.ini");
    TIniFile ini(path.toStdString());
    // Reads of a missing file give the defaults and make no file.
    QCOMPARE(ini.ReadString("Vexlor", "DiskA", "d"), std::string("d"));
    QCOMPARE(ini.ReadInteger("Vexlor", "Volume", 4), 4);
    QVERIFY(!QFile::exists(path));

    ini.WriteInteger("Vexlor", "Volume", 5);
    // A new file gets LF line ends and no byte order mark.
    QCOMPARE(ReadAll(path), std::string("[Vexlor]\nVolume=5\n"));
}

void tst_IniFile::failedWriteNamesFileAndKeepsIt()
{
    QTemporaryDir dir;
    // A file stands where a folder is needed, so saving below it fails with ENOTDIR.
    WriteAll(dir.filePath("plain"), "not a folder");
    const QString under = dir.filePath("plain/VexlorKit.ini");
    try {
        TIniFile(under.toStdString()).WriteInteger("Vexlor", "Volume", 5);
        QFAIL("the write should fail");
    } catch (const IniWriteError &e) {
        QCOMPARE(QString(e.what()), "Unable to write to " + under + ": Not a directory");
        QCOMPARE(QString::fromStdString(e.Path()), under);
        QCOMPARE(e.Error(), ENOTDIR);
    }

    // A write that dies halfway leaves the old file whole: here the file-size
    // limit stops it, which holds for root as well.
    const QString path = dir.filePath("VexlorKit.ini");
    const std::string old = "[Vexlor]\nVolume=3\n";
    WriteAll(path, old);
    // Run in a child, so the ignored signal and the file-size limit do not stay on the test
    // process.
    const int outcome = InChild(false, [&] {
        signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is less than the new content, 18 old bytes plus a 200-byte value, so the write
        // fails midway with EFBIG instead of the signal.
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            TIniFile(path.toStdString()).WriteString("Vexlor", "DiskA", std::string(200, 'x'));
        } catch (const IniWriteError &e) {
            return e.Error() == EFBIG && e.kind() == IniWriteError::Kind::Unforeseen ? 0 : 2;
        }
        return 1;
    });
    QCOMPARE(outcome, 0);
    QCOMPARE(ReadAll(path), old);
    // Only "plain" and the settings file: the half-written new file was removed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A crash right after the rename must find the new content on disk, so the new file
// is flushed before it replaces the old one, and the folder, which holds the
// rename, after.
void tst_IniFile::newFileIsOnDiskBeforeItReplacesTheOld()
{
    QTemporaryDir dir;
    // The canonical path, as the /proc links that PathOf reads name files by their resolved path.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString path = folder + "/VexlorKit.ini";
    WriteAll(path, "[Vexlor]\nVolume=3\n");
    noted.clear();
    noting = true;
    TIniFile(path.toStdString()).WriteInteger("Vexlor", "Volume", 9);
    noting = false;
    // Exactly one flush of the new file, one rename and one flush of the folder.
    QCOMPARE(noted.size(), 3);
    const QString newFile = noted[0].mid(QStringLiteral("fsync ").size());
    // The new file sits in the target's folder, hidden, named for the target with a number and
    // .new.
    QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(folder) + "/\\.VexlorKit\\.ini\\.\\d+\\.new$")
                 .match(newFile)
                 .hasMatch(),
             qPrintable(noted.join('\n')));
    // The order matters: flush, then rename over the old file, then flush the folder that records
    // the rename.
    QCOMPARE(noted, QStringList({"fsync " + newFile, "rename " + newFile + " " + path, "fsync " + folder}));
    QCOMPARE(ReadAll(path), std::string("[Vexlor]\nVolume=9\n"));
}

void tst_IniFile::symbolicLinkStaysALink()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("real.ini");
    const QString link = dir.filePath("VexlorKit.ini");
    WriteAll(target, "[Vexlor]\nVolume=3\n");
    // The link's target is relative, found from the link's own folder.
    QVERIFY(QFile::link("real.ini", link));
    TIniFile(link.toStdString()).WriteInteger("Vexlor", "Volume", 9);
    // The save wrote through the link and did not put a plain file in its place.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadAll(target), std::string("[Vexlor]\nVolume=9\n"));
}

void tst_IniFile::permissionBitsAreKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VexlorKit.ini");
    WriteAll(path, "[Vexlor]\n");
    chmod(QFile::encodeName(path).constData(), 0640);
    TIniFile(path.toStdString()).WriteInteger("Vexlor", "Volume", 9);
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
    // 07777 keeps the permission, set-id and sticky bits, so all of them must match the old file.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
}

// A new settings file is made as the user's other files are.
void tst_IniFile::newFileFollowsTheUmask_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");
    // A new file gets 0666 less the umask bits: 0666 with 022 taken off is 0644.
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("002") << 002 << 0664;
}

void tst_IniFile::newFileFollowsTheUmask()
{
    QFETCH(int, umask);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("VexlorKit.ini");
    // The umask is shared by the whole process, so it is put back right after the save.
    const mode_t saved = ::umask(mode_t(umask));
    TIniFile(path.toStdString()).WriteInteger("Vexlor", "Volume", 9);
    ::umask(saved);
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(mode));
}

// The file belongs to whoever saves it. A file without any write bit is read-only
// for root as well; one its owner may write but not read is not replaced either,
// as what it holds would be lost.
void tst_IniFile::fileTheUserMayNotWriteIsNotReplaced_data()
{
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<int>("mode");
    QTest::newRow("read-only, saved by root") << false << 0444;
    QTest::newRow("no permission at all, saved by root") << false << 0000;
    QTest::newRow("read-only, saved by a user") << true << 0444;
    QTest::newRow("write-only, saved by a user") << true << 0200;
}

void tst_IniFile::fileTheUserMayNotWriteIsNotReplaced()
{
    QFETCH(bool, asNobody);
    QFETCH(int, mode);
    // Root writes past permission bits, so the root rows only mean something when run as root;
    // user rows run as whoever runs the tests.
    if (!asNobody && geteuid() != 0)
        QSKIP("only root writes past the permission bits");
    QTemporaryDir dir;
    // Anyone may make files in this folder, so a refusal can only come from the file's own bits.
    const QString folder = OpenFolder(dir, "open", 0777);
    const QString path = folder + "/VexlorKit.ini";
    const std::string old = "[Vexlor]\nVolume=3\n";
    WriteAll(path, old);
    // The file is given to the child's user, so its owner bits are the ones that count.
    if (asNobody && geteuid() == 0)
        QCOMPARE(chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    chmod(QFile::encodeName(path).constData(), mode_t(mode));
    const int outcome = InChild(asNobody, [&] {
        try {
            TIniFile(path.toStdString()).WriteInteger("Vexlor", "Volume", 9);
        } catch (const IniWriteError &e) {
            // Made so on purpose: nothing to try again.
            return std::string(e.what()) == "Unable to write to " + path.toStdString() + ": Permission denied"
                           && e.kind() == IniWriteError::Kind::Refused
                       ? 0
                       : 2;
        }
        return 1;
    });
    QCOMPARE(outcome, 0);
    QCOMPARE(ReadAll(path), old);
    // No new file is left behind next to the old one.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"VexlorKit.ini"});
}

void tst_IniFile::folderWithoutNewFilesIsWrittenInPlace()
{
    QTemporaryDir dir;
    const QString folder = OpenFolder(dir, "closed", 0777);
    const QString path = folder + "/VexlorKit.ini";
    // The old value is longer than the new one, so the check below shows the file cut to its new
    // length.
    WriteAll(path, "[Vexlor]\nDiskA=a much longer value than the new one\n");
    chmod(QFile::encodeName(path).constData(), 0666);
    // A folder without write permission allows no new file, so the save cannot replace by rename
    // and must write the file itself.
    chmod(QFile::encodeName(folder).constData(), 0555);
    const int outcome = InChild(true, [&] {
        try {
            TIniFile(path.toStdString()).WriteString("Vexlor", "DiskA", "b");
        } catch (const IniWriteError &) {
            return 1;
        }
        return 0;
    });
    QCOMPARE(outcome, 0);
    QCOMPARE(ReadAll(path), std::string("[Vexlor]\nDiskA=b\n"));
    // Opened again so that the temporary folder can be removed.
    chmod(QFile::encodeName(folder).constData(), 0777);
}

// A save killed between making its new file and renaming it leaves that file. A
// later save removes those of its own file that no one has written to for a
// while; a recent one may be the new file of a save still running elsewhere.
void tst_IniFile::leftoversOfKilledSavesAreRemoved()
{
    QTemporaryDir dir;
    // Makes a file whose access and change times lie age seconds back.
    const auto place = [&](const char *name, time_t age) {
        const QString path = dir.filePath(name);
        WriteAll(path, "[Vexlor]\nVolume=");
        const timespec times[2] = {{time(nullptr) - age, 0}, {time(nullptr) - age, 0}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    // The two old files with this name, a number and .new go; the one written 5 seconds ago stays.
    place(".VexlorKit.ini.123.new", 120);
    place(".VexlorKit.ini.987654321.new", 3600);
    place(".VexlorKit.ini.456.new", 5);
    // Each of these differs in its name: another file, a number with a letter, no number, not
    // hidden, or a further suffix.
    place(".Other.ini.123.new", 3600);
    place(".VexlorKit.ini.12a.new", 3600);
    place(".VexlorKit.ini..new", 3600);
    place("VexlorKit.ini.123.new", 3600);
    place(".VexlorKit.ini.123.new.keep", 3600);
    // A folder of that name is kept, however its name looks.
    QVERIFY(QDir(dir.path()).mkdir(".VexlorKit.ini.321.new"));

    TIniFile(dir.filePath("VexlorKit.ini").toStdString()).WriteInteger("Vexlor", "Volume", 4);
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    // Only .VexlorKit.ini.123.new and .VexlorKit.ini.987654321.new are gone.
    QCOMPARE(left, QStringList({".Other.ini.123.new", ".VexlorKit.ini..new", ".VexlorKit.ini.123.new.keep",
                                ".VexlorKit.ini.12a.new", ".VexlorKit.ini.321.new", ".VexlorKit.ini.456.new",
                                "VexlorKit.ini", "VexlorKit.ini.123.new"}));
}

// No QApplication is made, as these tests need no event loop or window.
QTEST_APPLESS_MAIN(tst_IniFile)
#include "tst_inifile.moc"
