/*
 * Tests the language module, which keeps the window's texts in the shared globals Lang_Texts,
 * Lang_Texts_Count and Lang_Version. Load_Default_Texts fills the built-in English table of 1000
 * entries. Load_Language_File applies a .lng file's "STRn =text" and "//VERSION" lines to the
 * filled table. Load_Language picks a file by language name, refills the built-in texts first and
 * falls back to English. Install_Language_Files writes the shipped translation files into a
 * folder. The fixture resets the globals before each test, and each table is checked against the
 * built-in one plus the expected changes.
 */
#include "app/ULanguage.h"

#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// The keep mark: a text between two of these keeps its outer blanks, and a text after one leading
// mark keeps its leading blanks, as the line grammar cases show.
const QString kMark(QChar(0x00B6));

void WriteFile(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Builds a UTF-16 file image: the byte order mark for the chosen order, then each QChar code unit
// as two bytes. For example 'A' (0x0041) gives 41 00 little-endian and 00 41 big-endian.
QByteArray Utf16(const QString &text, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : text) {
        // Splits the 16-bit unit into its high and low byte; the order in which they are appended
        // below depends on bigEndian.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// Expected table: the built-in texts with the given entries replaced.
QStringList BuiltInWith(const std::map<int, QString> &changes)
{
    // Starts from a copy of the built-in table, so an empty map gives the table a file that
    // changes nothing should leave.
    QStringList t = Built_In_English_Texts();
    for (const auto &[n, text] : changes)
        t[n] = text;
    return t;
}

// Names the first entry where two tables differ, for readable failures.
std::string FirstDifference(const QStringList &actual, const QStringList &expected)
{
    // Sizes are compared first so the loop below never indexes past the end of either list.
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.size()) + " != " + std::to_string(expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i])
            return "text " + std::to_string(i) + ": \"" + actual[i].toStdString() + "\" != \""
                + expected[i].toStdString() + "\"";
    }
    // Tests compare against this exact word, so a failure prints the first differing index instead
    // of two 1000-entry lists.
    return "equal";
}

class LanguageTest : public ::testing::Test {
protected:
    // The loader's state is global and outlives each test, so it is emptied here and the version
    // is set to the value the loader uses when no version line was read.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Lang_Texts.clear();
        Lang_Texts_Count = 0;
        Lang_Version = QStringLiteral("NO VER.");
    }
    QString Path(const QString &name) const { return dir.filePath(name); }

    // A fresh temporary folder per fixture, deleted with it, so files written by one test are
    // never seen by another.
    QTemporaryDir dir;
};

// ---------------------------------------------------------------------------
// Built-in table

TEST_F(LanguageTest, DefaultFillHoldsThousandTextsAndRefillClearsFirst)
{
    Load_Default_Texts();
    EXPECT_EQ(Lang_Texts.size(), 1000);
    EXPECT_EQ(Lang_Texts_Count, 1000);
    // Changing an entry and adding a 1001st one lets the refill below show that it clears the
    // table rather than overwriting in place; an in-place fill would leave size 1001.
    Lang_Texts[5] = "changed";
    Lang_Texts.append("extra");
    Load_Default_Texts();
    EXPECT_EQ(Lang_Texts.size(), 1000);
    EXPECT_EQ(Lang_Texts, Built_In_English_Texts());
}

TEST_F(LanguageTest, BuiltInTextsAreExact)
{
    const std::map<int, const char *> expected = {
        {0, "File"},
        {12, "Update Device"},
        {17, "None Configuration Opened"},
        {18, "Do you want to save the configuration?"},
        {19, "Error! When try to save the configuration"},
        {21, "Error! The configuration is a link and is not opened"},
        {22, "The configuration file could not be read. Replace it? The unreadable file is kept as "},
        {101, "Save Configuration As..."},
        {106, "Error! Name Configuration is already used"},
        {202, "OK"},
        {310, "Enable automatic switch in \"daylight saving time\" and beck (Only for Europe)"},
        {326, "Error! Max SMS for day must be between 0 and 9999"},
        {327, "Disable UCS2 Encoding for Strings"},
        {403, "Digital Input "},
        {424, "Analog Input "},
        {451, "Error Digital Input "},
        {453, "! From 0 to 1, SMS message too long. Maximun 64 characters. Row "},
        {458, "Error Analog Input "},
        {468, "! Low, Phone Number Wrong. Row "},
        {470, "! From 0 to 1, Event not selected. Row "},
        {473, "! Low, Event not selected. Row "},
        {502, "Digital Output "},
        {505, "SMS - Digital Output 1"},
        {514, "Send back an echo SMS "},
        {550, "Error Digital Output "},
        {558, "! CALL Automatic Hang Up Pulse Duration must be between 0 and 60000 ms"},
        {561, "! CALL, Phone Number Wrong. Row "},
        {602, "Set Date && Time"},
        {614, "Date Time : "},
        {615, "Firmware Version : "},
        {705, "Enable Profile Weekly "},
        {713, "00.00"},
        {717, "11.30"},
        {733, "23.30"},
        {737, "Clear All"},
        {807, "COM Port"},
        {900, "Software Preferences"},
        {901, "Select Language"},
    };
    const QStringList &t = Built_In_English_Texts();
    for (const auto &[n, text] : expected)
        EXPECT_EQ(t[n].toStdString(), text) << "text " << n;
}

TEST_F(LanguageTest, UnnamedNumbersHoldASingleBlank)
{
    const QStringList &t = Built_In_English_Texts();
    for (int n : {20, 99, 107, 199, 203, 328, 399, 469, 562, 616, 738, 808, 902, 999})
        EXPECT_EQ(t[n], " ") << "text " << n;
    // Counts the entries that are not the single blank; no entry may be empty, so " " is the only
    // placeholder for an unused number.
    int named = 0;
    for (const QString &s : t) {
        EXPECT_FALSE(s.isEmpty());
        if (s != " ")
            ++named;
    }
    EXPECT_EQ(named, 259);
}

TEST_F(LanguageTest, WholeBuiltInTableMatchesItsReferenceDigest)
{
    // SHA-256 of the 1000 texts joined by LF, taken from the reviewed list of
    // texts; any changed character, blank or number shows up here.
    const QByteArray digest = QCryptographicHash::hash(Built_In_English_Texts().join('\n').toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex();
    // Any edit to the built-in table, even to a placeholder blank, must come with a new digest
    // here.
    EXPECT_EQ(digest, "fb88e13c4f575889a2dbecb2b32b08fd0504bb0083107b1d706ca0f0f7b00817");
}

TEST_F(LanguageTest, LanguageNamesAndTextAccess)
{
    // The offered languages in menu order; each name is also the base name of its .lng file.
    EXPECT_EQ(Lang_Names(), QStringList({"English", "Italiano", "Deutsch", QStringLiteral("Espa\u00F1ol")}));
    EXPECT_EQ(QString(Lang_Default_Name), "English");
    // SetUp left the table empty, so even a valid number gives an empty string until a fill.
    EXPECT_EQ(Lang_Text(17), QString()) << "empty table";
    Load_Default_Texts();
    EXPECT_EQ(Lang_Text(17), "None Configuration Opened");
    EXPECT_EQ(Lang_Text(999), " ");
    // Numbers outside 0..999 give an empty string instead of reading out of range.
    EXPECT_EQ(Lang_Text(-1), QString());
    EXPECT_EQ(Lang_Text(1000), QString());
}

// ---------------------------------------------------------------------------
// Encodings

TEST_F(LanguageTest, EachByteOrderMarkAndTheWindows1252Fallback)
{
    // U+0416 cannot be written in Windows-1252: it proves the Unicode path.
    const QString line1 = "STR403 =" + kMark + QStringLiteral("Entr\u00E9e \u0416 ") + kMark;
    const QString line2 = QStringLiteral("STR901 =Espa\u00F1ol \u20AC");
    const QString utfText = "//VERSION 7\r\n" + line1 + "\r\n" + line2 + "\r\n";
    // The three Unicode cases share one text and one set of expected changes; only the byte
    // encoding differs.
    const std::map<int, QString> unicodeChanges = {{403, QStringLiteral("Entr\u00E9e \u0416 ")},
                                                   {901, QStringLiteral("Espa\u00F1ol \u20AC")}};
    const struct {
        const char *name;
        QByteArray bytes;
        std::map<int, QString> changes;
    } cases[] = {
        {"utf8", QByteArray("\xEF\xBB\xBF", 3) + utfText.toUtf8(), unicodeChanges},
        {"utf16 le", Utf16(utfText, false), unicodeChanges},
        {"utf16 be", Utf16(utfText, true), unicodeChanges},
        // 0xB6 is the keep mark, 0xE9 e acute, 0xF1 n tilde, 0x80 the euro sign.
        {"windows-1252", QByteArray("//VERSION 7\nSTR403 =\xB6" "Entr\xE9" "e \xB6\nSTR901 =Espa\xF1ol \x80\n"),
         {{403, QStringLiteral("Entr\u00E9e ")}, {901, QStringLiteral("Espa\u00F1ol \u20AC")}}},
        // Without a mark, UTF-8 bytes are taken as Windows-1252 characters.
        {"utf8 without mark", QByteArray("STR901 =Espa\xC3\xB1ol\n"), {{901, QStringLiteral("Espa\u00C3\u00B1ol")}}},
    };
    // Each case refills the built-in texts first, because Load_Language_File only overwrites
    // entries and would otherwise carry over the previous case's changes.
    for (const auto &c : cases) {
        const QString file = Path(QString::fromLatin1(c.name) + ".lng");
        WriteFile(file, c.bytes);
        Load_Default_Texts();
        // The file's name ends in ".lng" but is loaded by full path, so the language-name lookup
        // is not involved here.
        Load_Language_File(file);
        EXPECT_EQ(FirstDifference(Lang_Texts, BuiltInWith(c.changes)), "equal") << c.name;
    }
}

TEST_F(LanguageTest, LineBreaksOfEveryKind)
{
    // CR, LF and CRLF are all line ends, and the last line needs none; with no byte order mark
    // this file takes the Windows-1252 path.
    WriteFile(Path("Mixed.lng"), "STR1 =one\rSTR2 =two\nSTR3 =three\r\nSTR4 =four");
    QString lang = "Mixed";
    // Load_Language takes the folder and the name by reference, because the name is rewritten when
    // the loader falls back to English.
    Load_Language(dir.path(), lang);
    EXPECT_EQ(FirstDifference(Lang_Texts, BuiltInWith({{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}})),
              "equal");
}

// ---------------------------------------------------------------------------
// Line grammar

struct LineCase {
    const char *name;
    // Written with a UTF-8 mark so the keep mark and other non-ASCII characters survive.
    QString content;                // whole file, UTF-8 with a mark
    std::map<int, QString> changes; // expected differences from built-in
    const char *version;            // expected Lang_Version
};

TEST_F(LanguageTest, EdgeLines)
{
    const QString m = kMark;
    // The character just before '=' is a separator and is never part of the number. For example,
    // in "STR12=abc" the number read is 1 and '2' is the separator, so entry 1 changes, not 12.
    const LineCase cases[] = {
        {"separator blank before =", "STR12 =abc", {{12, "abc"}}, "NO VER."},
        {"no separator: the last digit is eaten", "STR12=abc", {{1, "abc"}}, "NO VER."},
        {"blank after STR", "STR 12 =abc", {{12, "abc"}}, "NO VER."},
        {"tab after STR", "STR\t12 =abc", {{12, "abc"}}, "NO VER."},
        {"any separator character", "STR12x=abc", {{12, "abc"}}, "NO VER."},
        {"last entry", "STR999 =x", {{999, "x"}}, "NO VER."},
        {"first entry", "STR0 =x", {{0, "x"}}, "NO VER."},
        {"leading zeros", "STR005 =x", {{5, "x"}}, "NO VER."},
        {"plus sign", "STR+5 =x", {{5, "x"}}, "NO VER."},
        {"one past the end", "STR1000 =x", {}, "NO VER."},
        {"huge number", "STR99999999999999999999 =x", {}, "NO VER."},
        {"negative", "STR-1 =x", {}, "NO VER."},
        {"lower-case str", "str5 =x", {}, "NO VER."},
        {"mixed-case Str", "Str5 =x", {}, "NO VER."},
        {"not a number", "STRx5 =x", {}, "NO VER."},
        {"blank inside the number", "STR1 2 =x", {}, "NO VER."},
        {"hex is not a number", "STR$A =x", {}, "NO VER."},
        {"no number", "STR =x", {}, "NO VER."},
        {"= right after STR", "STR=x", {}, "NO VER."},
        {"= right after one digit", "STR5=x", {}, "NO VER."},
        {"no =", "STR5 x", {}, "NO VER."},
        {"something before STR", "; STR5 =x", {}, "NO VER."},
        {"line blanks and controls trimmed", " \t STR5 =x \t\x01", {{5, "x"}}, "NO VER."},
        {"empty text", "STR5 =", {}, "NO VER."},
        {"only blanks", "STR5 =    ", {}, "NO VER."},
        {"two marks: empty text", "STR5 =" + m + m, {{5, ""}}, "NO VER."},
        {"marks round a blank", "STR5 =" + m + " " + m, {{5, " "}}, "NO VER."},
        {"marks keep outer blanks", "STR403 =" + m + "Digital Input " + m, {{403, "Digital Input "}}, "NO VER."},
        {"plain text loses outer blanks", "STR403 = Digital Input ", {{403, "Digital Input"}}, "NO VER."},
        {"only a leading mark", "STR5 =" + m + " abc", {{5, " abc"}}, "NO VER."},
        {"inner mark ends the text", "STR5 =abc" + m + "def", {{5, "abc"}}, "NO VER."},
        {"text after the closing mark dropped", "STR5 =" + m + "a" + m + "b" + m, {{5, "a"}}, "NO VER."},
        {"only the first = separates", "STR7 =a = b", {{7, "a = b"}}, "NO VER."},
        {"comment", "STR7 =Input /#/ old text", {{7, "Input"}}, "NO VER."},
        {"comment right after =", "STR5 =/#/ note", {}, "NO VER."},
        {"marks then comment", "STR5 =" + m + m + " /#/ note", {{5, ""}}, "NO VER."},
        {"comment cuts a mark-held text", "STR5 =" + m + " a /#/ b " + m, {{5, " a"}}, "NO VER."},
        {"no escapes", "STR5 =a\\nb\tc", {{5, "a\\nb\tc"}}, "NO VER."},
        {"duplicates: last wins", "STR5 =first\nSTR5 =second\nSTR6 =six", {{5, "second"}, {6, "six"}}, "NO VER."},
        {"empty duplicate keeps earlier", "STR5 =first\nSTR5 =", {{5, "first"}}, "NO VER."},
        {"version only", "//version 2.1", {}, "2.1"},
        {"first version counts", "//VERSION 1.0\n//VERSION 2.0", {}, "1.0"},
        {"version any case, trimmed", "  //VeRsIoN   3 beta  \nSTR5 =x", {{5, "x"}}, "3 beta"},
        {"version without blank", "//VERSION4", {}, "4"},
        {"empty version", "//VERSION\n//VERSION 5", {}, ""},
        {"blank inside // VERSION", "// VERSION 1", {}, "NO VER."},
        {"only ASCII letters fold", QStringLiteral("//VER\u017FION 1"), {}, "NO VER."},
        {"version inside a text", "STR5 =x //VERSION 9", {{5, "x //VERSION 9"}}, "NO VER."},
        {"blank and junk lines", "\n\n   \nhello\n[section]\nSTR8 =ok\n", {{8, "ok"}}, "NO VER."},
    };
    // Nothing is reset between cases: Load_Language refills the built-in texts and resets the
    // version itself, which "blank inside // VERSION" expecting "NO VER." after earlier cases set
    // versions shows.
    for (const LineCase &c : cases) {
        WriteFile(Path("Test.lng"), QByteArray("\xEF\xBB\xBF", 3) + c.content.toUtf8());
        QString lang = "Test";
        Load_Language(dir.path(), lang);
        // The file exists, so the name must come back unchanged, not as the English fallback.
        EXPECT_EQ(lang, "Test") << c.name;
        EXPECT_EQ(FirstDifference(Lang_Texts, BuiltInWith(c.changes)), "equal") << c.name;
        EXPECT_EQ(Lang_Version.toStdString(), c.version) << c.name;
    }
}

TEST_F(LanguageTest, FileAppliedBeforeAnyFillChangesNothing)
{
    // Before any fill the table is empty, so the file's entries have nowhere to go and the count
    // stays at zero.
    WriteFile(Path("x.lng"), "STR0 =x\n//VERSION 1");
    Load_Language_File(Path("x.lng"));
    EXPECT_TRUE(Lang_Texts.isEmpty());
    EXPECT_EQ(Lang_Texts_Count, 0);
}

// ---------------------------------------------------------------------------
// Choosing the file

TEST_F(LanguageTest, ChosenLanguageFileApplied)
{
    WriteFile(Path("Italiano.lng"), "//VERSION it-1\nSTR0 =Archivio");
    WriteFile(Path("English.lng"), "STR0 =Not used");
    QString lang = "Italiano";
    Load_Language(dir.path(), lang);
    EXPECT_EQ(lang, "Italiano");
    EXPECT_EQ(FirstDifference(Lang_Texts, BuiltInWith({{0, "Archivio"}})), "equal");
    EXPECT_EQ(Lang_Version, "it-1");
}

TEST_F(LanguageTest, NonAsciiLanguageName)
{
    const QString name = QStringLiteral("Espa\u00F1ol");
    WriteFile(dir.filePath(name + ".lng"), "STR0 =Archivo");
    QString lang = name;
    Load_Language(dir.path(), lang);
    EXPECT_EQ(lang, name);
    EXPECT_EQ(Lang_Text(0), "Archivo");
}

TEST_F(LanguageTest, MissingFileFallsBackToEnglish)
{
    // No Italiano.lng: the name is rewritten to "English" and, with no English.lng either, the
    // built-in texts and the "NO VER." version stay.
    QString lang = "Italiano";
    Load_Language(dir.path(), lang);
    EXPECT_EQ(lang, "English");
    EXPECT_EQ(Lang_Texts, Built_In_English_Texts());
    EXPECT_EQ(Lang_Version, "NO VER.");

    // Once English.lng exists, the fallback reads it, so its version and entries replace the
    // built-in ones.
    WriteFile(Path("English.lng"), "//VERSION en\nSTR17 =No project open");
    lang = "Deutsch";
    Load_Language(dir.path(), lang);
    EXPECT_EQ(lang, "English");
    EXPECT_EQ(FirstDifference(Lang_Texts, BuiltInWith({{17, "No project open"}})), "equal");
    EXPECT_EQ(Lang_Version, "en");
}

TEST_F(LanguageTest, SwitchingReplacesThePreviousLanguageWhole)
{
    WriteFile(Path("Italiano.lng"), "//VERSION it\nSTR0 =Archivio\nSTR1 =Nuova");
    WriteFile(Path("Deutsch.lng"), "STR0 =Datei");
    QString lang = "Italiano";
    Load_Language(dir.path(), lang);
    lang = "Deutsch";
    Load_Language(dir.path(), lang);
    EXPECT_EQ(FirstDifference(Lang_Texts, BuiltInWith({{0, "Datei"}})), "equal");
    EXPECT_EQ(Lang_Version, "NO VER.");
}

TEST_F(LanguageTest, NamesAreMatchedExactly)
{
    // "english" is not "English": the file name differs on Linux.
    WriteFile(Path("English.lng"), "STR0 =from English.lng");
    // The lookup is case-sensitive, so "english" misses and falls back; the fallback then reads
    // English.lng.
    QString lang = "english";
    Load_Language(dir.path(), lang);
    EXPECT_EQ(lang, "English");
    EXPECT_EQ(Lang_Text(0), "from English.lng");
}

TEST_F(LanguageTest, AFolderNamedLikeAFileIsNoFile)
{
    // A folder with the file's name is not read as a language file, and the loader falls back as
    // if nothing were there.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Deutsch.lng"));
    QString lang = "Deutsch";
    Load_Language(dir.path(), lang);
    EXPECT_EQ(lang, "English");
    EXPECT_EQ(Lang_Texts, Built_In_English_Texts());
}

TEST_F(LanguageTest, NoFileOutsideTheLanguageFolderIsRead)
{
    // An unknown folder (before start-up sets it) or a name with a path in it
    // must never reach a file elsewhere.
    ASSERT_TRUE(QDir(dir.path()).mkdir("LANGUAGE"));
    // The files written beside LANGUAGE would be reached if "../outside" resolved, so the fallback
    // result shows the name was refused, not merely missing.
    const QString folder = Path("LANGUAGE");
    WriteFile(Path("outside.lng"), "STR0 =outside");
    WriteFile(Path(".lng"), "STR0 =dot");
    for (const QString &name : {QString("../outside"), QString(".."), QString("."), QString(""),
                                QString("..\\outside")}) {
        QString lang = name;
        Load_Language(folder, lang);
        EXPECT_EQ(lang, "English") << name.toStdString();
        EXPECT_EQ(Lang_Texts, Built_In_English_Texts()) << name.toStdString();
    }
    QString lang = "Italiano";
    // An empty folder is refused the same way even for a name that is offered.
    Load_Language(QString(), lang);
    EXPECT_EQ(lang, "English");
    EXPECT_EQ(Lang_Texts, Built_In_English_Texts());

    // Language_File_Name gives an empty string for an empty folder or a name with a path
    // separator; otherwise it joins folder, name and ".lng", as in "/p/LANGUAGE/English.lng".
    EXPECT_EQ(Language_File_Name(QString(), "English"), QString());
    EXPECT_EQ(Language_File_Name("/p/LANGUAGE", "a/b"), QString());
    EXPECT_EQ(Language_File_Name("/p/LANGUAGE", "English"), "/p/LANGUAGE/English.lng");
}

TEST_F(LanguageTest, UnreadableFileRaisesAndLeavesBuiltInTexts)
{
    // A file that exists but cannot be read. /proc/self/mem is a regular file
    // whose first page can never be read, so this works for root as well.
    ASSERT_TRUE(QFile::link("/proc/self/mem", Path("Italiano.lng")));
    // English.lng exists, so if the loader fell back on a read error, "not used" would appear; the
    // checks below show it does not.
    WriteFile(Path("English.lng"), "STR0 =not used");
    QString lang = "Italiano";
    Load_Default_Texts();
    Lang_Texts[0] = "stale";
    Lang_Version = "old";
    // A stale text and version are planted first so the checks after the throw prove the built-in
    // texts and "NO VER." were put back before the failing read.
    EXPECT_THROW(Load_Language(dir.path(), lang), platform::EInOutError);
    EXPECT_EQ(Lang_Texts, Built_In_English_Texts());
    EXPECT_EQ(Lang_Version, "NO VER.");
    // On a read error the name is not rewritten to English, unlike the missing-file case.
    EXPECT_EQ(lang, "Italiano");
}

TEST_F(LanguageTest, LoadingAMissingFileDirectlyRaises)
{
    Load_Default_Texts();
    // Loading a missing file by path raises instead of falling back, and the filled table stays
    // the built-in one.
    EXPECT_THROW(Load_Language_File(Path("missing.lng")), platform::EInOutError);
    EXPECT_EQ(Lang_Texts, Built_In_English_Texts());
}

} // namespace

// ---- the translation files the program ships

namespace {

// Every number whose built-in text is not the single blank: the texts the
// window uses.
QList<int> UsedNumbers()
{
    // Collects the numbers whose built-in text is not the single blank; the built-in table test
    // fixes their count at 259.
    QList<int> used;
    const QStringList &english = Built_In_English_Texts();
    for (int n = 0; n < english.size(); ++n)
        if (english[n] != QStringLiteral(" "))
            used << n;
    return used;
}

} // namespace

TEST_F(LanguageTest, TheProgramShipsOneFilePerLanguageItOffers)
{
    // Both lists are sorted because Shipped_Language_Files need not follow the menu order of
    // Lang_Names.
    QStringList expected;
    for (const QString &name : Lang_Names())
        expected << name + QStringLiteral(".lng");
    QStringList shipped = Shipped_Language_Files();
    shipped.sort();
    expected.sort();
    EXPECT_EQ(shipped, expected);
    // A name that is not shipped gives empty contents.
    EXPECT_TRUE(Shipped_Language_File(QStringLiteral("Klingon.lng")).isEmpty());
}

// Each shipped file, read by the program's own reader: a text for every
// number the window uses, its version line, blanks at either end where the
// English text has them (a number or a text follows there), and "&&" where
// a label shows "&". The English file is the built-in table; the others
// translate it.
TEST_F(LanguageTest, EveryShippedFileHasATextForEveryNumberTheWindowUses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList installed = Install_Language_Files(dir.path());
    ASSERT_EQ(installed.size(), Lang_Names().size());
    const QStringList &english = Built_In_English_Texts();
    // Every entry is first set to this value, so any entry still holding it after loading was
    // never written by the file.
    const QString unset = QStringLiteral("\x01unset");
    for (const QString &language : Lang_Names()) {
        SCOPED_TRACE(language.toStdString());
        const QString file = dir.path() + u'/' + language + QStringLiteral(".lng");
        // The installed copy must equal the embedded bytes; the second argument caps the read at 1
        // MiB.
        ASSERT_EQ(platform::ReadFileBytes(file, 1 << 20), Shipped_Language_File(language + QStringLiteral(".lng")));
        Load_Default_Texts();
        for (QString &text : Lang_Texts)
            text = unset;
        Lang_Version = QStringLiteral("NO VER.");
        Load_Language_File(file);
        // Every shipped file carries version 1.0.
        EXPECT_EQ(Lang_Version, QStringLiteral("1.0"));
        int translated = 0;
        for (const int n : UsedNumbers()) {
            const QString &text = Lang_Texts[n];
            ASSERT_NE(text, unset) << "no text " << n;
            EXPECT_FALSE(text.trimmed().isEmpty()) << "text " << n;
            EXPECT_EQ(text.endsWith(u' '), english[n].endsWith(u' ')) << "text " << n << ": " << text.toStdString();
            EXPECT_EQ(text.startsWith(u'!'), english[n].startsWith(u'!')) << "text " << n;
            EXPECT_EQ(text.contains(QStringLiteral("&&")), english[n].contains(QStringLiteral("&&"))) << n;
            // Counts entries whose text differs from English, to tell a translation from a copy.
            if (text != english[n])
                ++translated;
        }
        // The threshold uses integer arithmetic: with 259 used numbers, 259 * 8 / 10 = 207, so at
        // least 208 texts must differ for a translated file.
        if (language == u"English")
            EXPECT_EQ(translated, 0) << "the English file holds the built-in texts";
        else
            EXPECT_GT(translated, UsedNumbers().size() * 8 / 10) << "most texts read differently";
        // The reader finds it under its language's name.
        QString current = language;
        // Reading through the name lookup also refills and re-applies the file, and the name must
        // not fall back to English.
        Load_Language(dir.path(), current);
        EXPECT_EQ(current, language);
    }
}

// Installing writes the shipped files the folder lacks and keeps every file
// it has, edited or not.
TEST_F(LanguageTest, InstallingWritesOnlyTheMissingShippedFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList all = Shipped_Language_Files();
    // The return value lists the file names written, so on an empty folder it matches every
    // shipped file.
    QStringList first = Install_Language_Files(dir.path());
    first.sort();
    all.sort();
    EXPECT_EQ(first, all);
    // A second run finds every file present and writes nothing.
    EXPECT_TRUE(Install_Language_Files(dir.path()).isEmpty()) << "nothing is missing";

    const QString german = dir.path() + QStringLiteral("/Deutsch.lng");
    const QString italian = dir.path() + QStringLiteral("/Italiano.lng");
    ASSERT_TRUE(QFile::remove(german));
    WriteFile(italian, "STR0 =Mio file\r\n");
    // Only the removed German file is written back, and the edited Italian one is kept byte for
    // byte.
    EXPECT_EQ(Install_Language_Files(dir.path()), QStringList{QStringLiteral("Deutsch.lng")});
    EXPECT_EQ(platform::ReadFileBytes(german, 1 << 20), Shipped_Language_File(QStringLiteral("Deutsch.lng")));
    EXPECT_EQ(platform::ReadFileBytes(italian, 1 << 20), QByteArray("STR0 =Mio file\r\n")) << "an edited file stays";

    // Whatever stands in a shipped file's place stays: a folder, a link
    // (a broken one too).
    const QString spanish = dir.path() + QStringLiteral("/Espa\u00F1ol.lng");
    const QString english = dir.path() + QStringLiteral("/English.lng");
    ASSERT_TRUE(QFile::remove(spanish));
    ASSERT_TRUE(QFile::remove(english));
    ASSERT_TRUE(QDir().mkdir(spanish));
    // The English slot becomes a link to a path that does not exist, to check that installing does
    // not write through it.
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/nowhere"), english));
    EXPECT_TRUE(Install_Language_Files(dir.path()).isEmpty());
    EXPECT_TRUE(QFileInfo(spanish).isDir());
    EXPECT_TRUE(QFileInfo(english).isSymLink());
    // The link's target still does not exist, so nothing was created through the broken link.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/nowhere")));

    // No folder: nothing is written anywhere.
    EXPECT_TRUE(Install_Language_Files(dir.path() + QStringLiteral("/missing")).isEmpty());
    // A missing folder is not created, and no file is written into it.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/missing")));
    // An empty path is refused outright and writes nothing.
    EXPECT_TRUE(Install_Language_Files(QString()).isEmpty());
}
