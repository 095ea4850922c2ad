// A set-up's name and its file name: which names are taken as they are, which are
// spelt with escapes, which are refused, and which file names are set-ups.
#include "settings/SetupNames.h"

#include <QTest>

#include <algorithm>

// Each slot is a Qt Test case; the data slots give their rows one at a time.
class tst_SetupNames : public QObject {
    Q_OBJECT

private slots:
    void nameGivesFileAndBack_data();
    void nameGivesFileAndBack();
    void fileNameGivesName_data();
    void fileNameGivesName();
    void namesSortForDisplay();
};

namespace {

// Fault texts shared by several rows; an accepted name gives an empty fault.
const QByteArray NoName = "A set-up needs a name.";
const QByteArray Usual = "\"Default\" is the name of the usual settings; choose another one.";
const QByteArray TooLong = "The name is too long for a file name.";

} // namespace

void tst_SetupNames::nameGivesFileAndBack_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("stem"); // the file name without ".ini"
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("plain") << QByteArray("Pac") << QByteArray("Pac") << QByteArray();
    QTest::newRow("spaces") << QByteArray("Donkey Kong") << QByteArray("Donkey Kong") << QByteArray();
    QTest::newRow("blanks at the ends") << QByteArray(" Pac ") << QByteArray(" Pac ") << QByteArray();
    QTest::newRow("not ASCII") << QByteArray("Adam \u2014 SmartBASIC") << QByteArray("Adam \u2014 SmartBASIC")
                               << QByteArray();
    // Bytes that are not UTF-8 still make a name and a stem; only a menu entry refuses them, as
    // tst_setupmenuentry checks.
    QTest::newRow("not UTF-8") << QByteArray("Caf\xe9") << QByteArray("Caf\xe9") << QByteArray();
    QTest::newRow("a dot inside and at the end") << QByteArray("Mr. T.") << QByteArray("Mr. T.") << QByteArray();
    // A stem is a single file name, so '/' is spelt %2F.
    QTest::newRow("slash") << QByteArray("AC/DC") << QByteArray("AC%2FDC") << QByteArray();
    QTest::newRow("slashes only") << QByteArray("//") << QByteArray("%2F%2F") << QByteArray();
    // A leading dot is escaped so the file is neither hidden nor "." or ".."; dots further on
    // stay.
    QTest::newRow("leading dot") << QByteArray(".hack") << QByteArray("%2Ehack") << QByteArray();
    QTest::newRow("dot") << QByteArray(".") << QByteArray("%2E") << QByteArray();
    // Only the first dot needs it: "%2E." neither starts with '.' nor is "." or "..".
    QTest::newRow("dot dot") << QByteArray("..") << QByteArray("%2E.") << QByteArray();
    QTest::newRow("tab") << QByteArray("Tab\there") << QByteArray("Tab%09here") << QByteArray();
    QTest::newRow("escape character") << QByteArray("\x1b[1m") << QByteArray("%1B[1m") << QByteArray();
    QTest::newRow("delete character") << QByteArray("a\x7f") << QByteArray("a%7F") << QByteArray();
    // A '%' that cannot be read as an escape, being followed by blanks or by small letters, is
    // kept as it is.
    QTest::newRow("percent alone stands") << QByteArray("100% Kong") << QByteArray("100% Kong") << QByteArray();
    QTest::newRow("percent and small letters stands") << QByteArray("a%2fb") << QByteArray("a%2fb") << QByteArray();
    // It would read back as an escape.
    QTest::newRow("percent and two digits") << QByteArray("50%25") << QByteArray("50%2525") << QByteArray();
    // Once the stem holds an escape, a '%' is escaped too even where it stands alone: "1/2 %"
    // gives "1%2F2 %25".
    QTest::newRow("slash and percent") << QByteArray("1/2 %") << QByteArray("1%2F2 %25") << QByteArray();
    // 236 bytes is the longest stem accepted.
    QTest::newRow("longest") << QByteArray(236, 'x') << QByteArray(236, 'x') << QByteArray();
    // Each slash becomes three bytes, so 78 × 3 + 2 = 236 and the limit applies to the escaped
    // stem, not the name.
    QTest::newRow("longest escaped") << QByteArray(78, '/') + "xx" << QByteArray("%2F").repeated(78) + "xx"
                                     << QByteArray();

    // For refused rows the stem column is empty and unused; the test only checks that nothing
    // decodes back to a name.
    QTest::newRow("empty") << QByteArray() << QByteArray() << NoName;
    QTest::newRow("blanks") << QByteArray(" \t ") << QByteArray() << NoName;
    // Names made only of wide or zero-width blanks count as empty, like " \t ".
    QTest::newRow("wide blanks") << QByteArray("\u00a0\u3000\u2003") << QByteArray() << NoName;
    QTest::newRow("zero-width") << QByteArray("\u200b\ufeff") << QByteArray() << NoName;
    const QByteArray lineBreak = "A set-up's name cannot hold a line break.";
    QTest::newRow("line break") << QByteArray("Donkey\nKong") << QByteArray() << lineBreak;
    QTest::newRow("carriage return") << QByteArray("Donkey\rKong") << QByteArray() << lineBreak;
    // "Default" is refused in any mix of capital and small letters.
    QTest::newRow("Default") << QByteArray("Default") << QByteArray() << Usual;
    QTest::newRow("default") << QByteArray("default") << QByteArray() << Usual;
    QTest::newRow("DEFAULT") << QByteArray("DEFAULT") << QByteArray() << Usual;
    // 237 bytes, one past the limit; 79 slashes escape to 79 × 3 = 237.
    QTest::newRow("too long") << QByteArray(237, 'x') << QByteArray() << TooLong;
    QTest::newRow("too long escaped") << QByteArray(79, '/') << QByteArray() << TooLong;
}

// A name that is taken gives a file name that gives the name back; one that is
// refused gives no file that any name comes from.
void tst_SetupNames::nameGivesFileAndBack()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, stem);
    QFETCH(QByteArray, fault);
    // The fault decides which half of the check runs.
    QCOMPARE(QByteArray::fromStdString(SetupNameFault(name.toStdString())), fault);
    if (!fault.isEmpty()) {
        // Whatever SetupStem gives for a refused name must decode to no name, so such a file can
        // never be taken for a set-up.
        QCOMPARE(SetupNameOfStem(SetupStem(name.toStdString())), std::nullopt);
        return;
    }
    QCOMPARE(QByteArray::fromStdString(SetupStem(name.toStdString())), stem);
    // A stem must be one visible file name: no '/', no leading '.', no byte below 0x20 and no DEL.
    QVERIFY(!stem.contains('/') && !stem.startsWith('.'));
    QVERIFY(std::none_of(stem.begin(), stem.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; }));
    // The stem gives back exactly the name it came from.
    QCOMPARE(SetupNameOfStem(stem.toStdString()), std::optional<std::string>(name.toStdString()));
}

void tst_SetupNames::fileNameGivesName_data()
{
    QTest::addColumn<QByteArray>("stem");
    QTest::addColumn<bool>("isSetup");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray("Donkey Kong") << true << QByteArray("Donkey Kong");
    QTest::newRow("escaped slash") << QByteArray("AC%2FDC") << true << QByteArray("AC/DC");
    QTest::newRow("escaped dot") << QByteArray("%2Ehack") << true << QByteArray(".hack");
    QTest::newRow("escaped tab") << QByteArray("Tab%09here") << true << QByteArray("Tab\there");
    QTest::newRow("percent alone") << QByteArray("100% sure") << true << QByteArray("100% sure");
    QTest::newRow("small letters are no escape") << QByteArray("a%2fb") << true << QByteArray("a%2fb");
    QTest::newRow("hidden") << QByteArray(".hidden") << false << QByteArray();
    QTest::newRow("tab as it is") << QByteArray("Tab\there") << false << QByteArray();
    // The escape stands for a byte SetupStem would leave as it is, so this stem differs from the
    // one its name would give and is refused.
    QTest::newRow("escape where none is needed") << QByteArray("%41dam") << false << QByteArray();
    // Decoded it is "50%", whose own stem is "50%" by the "percent alone stands" row, so this file
    // is not that set-up's.
    QTest::newRow("escaped percent that stands alone") << QByteArray("50%25") << false << QByteArray();
    // Decodes to a name holding a line break, which is refused as a name.
    QTest::newRow("escaped line break") << QByteArray("a%0Ab") << false << QByteArray();
    QTest::newRow("the usual settings") << QByteArray("Default") << false << QByteArray();
    QTest::newRow("the usual settings, small") << QByteArray("default") << false << QByteArray();
    QTest::newRow("blanks") << QByteArray("  ") << false << QByteArray();
}

// A file put into the folder by hand is the set-up its name decodes to, as long as
// that set-up's file would have this very name.
void tst_SetupNames::fileNameGivesName()
{
    QFETCH(QByteArray, stem);
    QFETCH(bool, isSetup);
    QFETCH(QByteArray, name);
    const std::optional<std::string> found = SetupNameOfStem(stem.toStdString());
    QCOMPARE(found.has_value(), isSetup);
    if (isSetup)
        QCOMPARE(QByteArray::fromStdString(*found), name);
}

void tst_SetupNames::namesSortForDisplay()
{
    std::vector<std::string> names = {"pac", "\xc3\x84rger", "Donkey Kong", "Pac", "donkey", "10 Yard", "Adam"};
    // Letters compare regardless of ASCII case, "Pac" goes before "pac" when only case differs,
    // and the name starting with a non-ASCII letter sorts after every ASCII one.
    std::sort(names.begin(), names.end(), SetupNameBefore);
    const std::vector<std::string> sorted = {"10 Yard", "Adam", "donkey", "Donkey Kong", "Pac", "pac", "\xc3\x84rger"};
    QCOMPARE(names, sorted);
    // Only ASCII case is ignored: the capital and small A with diaeresis are different names.
    QVERIFY(SameSetupName("Donkey Kong", "dONKEY kONG"));
    QVERIFY(!SameSetupName("\xc3\x84", "\xc3\xa4"));
}

QTEST_MAIN(tst_SetupNames)
#include "tst_setupnames.moc"
