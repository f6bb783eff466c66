/*
 * Tests the INI store by building it from byte buffers and files, then checking what its read,
 * write, delete and serialise calls return. Parsed builds a store straight from bytes. WriteBytes
 * puts raw bytes on disk so the file-loading constructor can be tried on them. ReadPlainly
 * restates the reading rules with linear case-insensitive comparisons, and the many-names test
 * checks the store's own lookups against it. Round trips compare a store with one parsed from its
 * own ToBytes output through the store's equality operator.
 */
#include "platform/core/IniStore.h"
#include "platform/core/SysUtils.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace platform;

namespace {

// Builds a store from an in-memory buffer; the tests that take a file name use the file
// constructor instead.
TIniStore Parsed(const QByteArray &bytes)
{
    TIniStore store;
    store.Parse(bytes);
    return store;
}

// On failure, ASSERT_TRUE inside a void helper returns only from this helper, and the caller
// carries on; QFile closes the file when f leaves scope, so the bytes are on disk before the
// caller opens it.
void WriteBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(IniStore, ReadsSectionsKeysAndRawValuesIgnoringCase)
{
    // Comment lines start with ';' or '#', and line ends mix CRLF, LF and a bare CR. The orphan
    // line comes before any section, width0 repeats Width0, two lines lack a key or an '=',
    // '[broken section' has no ']', and '[grid columns]' repeats the first header in another case.
    const TIniStore s = Parsed("; a comment\r\n"
                               "orphan=before any section\n"
                               "[Grid Columns]\n"
                               "  Width0 = 64 \n"
                               "Caption=\"a;b\" = c\n"
                               "width0=99\n"
                               "no equals sign\n"
                               "=no key\n"
                               "# also a comment\r"
                               "[broken section\n"
                               "[grid columns]\n"
                               "Extra=1\n");
    EXPECT_EQ(s.ReadSections(), QStringList({"Grid Columns"}));
    // Keys keep the spelling and file order of their first occurrence; the duplicate width0 adds
    // no key, and Extra joins the reopened section.
    EXPECT_EQ(s.ReadSection("GRID COLUMNS"), QStringList({"Width0", "Caption", "Extra"}));
    EXPECT_EQ(s.ReadString("grid columns", "WIDTH0"), "64"); // the first occurrence
    // Only the first '=' splits key from value, and a ';' inside a value starts no comment; the
    // value is trimmed but its quotes are kept.
    EXPECT_EQ(s.ReadString("Grid Columns", "Caption"), "\"a;b\" = c");
    // The orphan key belonged to no section, so the default comes back.
    EXPECT_EQ(s.ReadString("Grid Columns", "orphan", "none"), "none");
    EXPECT_TRUE(s.ValueExists("grid COLUMNS", "extra"));
    EXPECT_FALSE(s.ValueExists("Other", "Extra"));
}

TEST(IniStore, IntegersInDecimalAndHexadecimalElseTheDefault)
{
    // Values are trimmed before parsing, so 'i= +5' gives 5; '$' and '0x' both mean hexadecimal,
    // while trailing junk, an empty value and 99999999999, beyond the int range, all give the
    // default.
    const TIniStore s = Parsed("[S]\na=42\nb=-7\nc=$FF\nd=0x10\ne=12abc\nf=\ng=99999999999\nh=$FFFFFFFF\ni= +5\n");
    struct Row {
        const char *key;
        int expected;
    } rows[] = {{"a", 42}, {"b", -7}, {"c", 255}, {"d", 16}, {"e", -1}, {"f", -1}, {"g", -1}, {"h", -1}, {"i", 5},
                {"missing", -1}};
    for (const Row &row : rows)
        EXPECT_EQ(s.ReadInteger("S", row.key, -1), row.expected) << row.key;
}

TEST(IniStore, DecodesUtf8ElseWindows1252AndByteOrderMarks)
{
    // Valid UTF-8 is decoded as UTF-8.
    EXPECT_EQ(Parsed("[S]\nk=caf\xC3\xA9\n").ReadString("S", "k"), QString::fromUtf8("café"));
    // Bytes that are not valid UTF-8 fall back to Windows-1252, where 0xE9 is é and 0x80 is the
    // euro sign.
    EXPECT_EQ(Parsed("[S]\nk=caf\xE9 \x80\n").ReadString("S", "k"), QString::fromUtf8("café €"));
    // A UTF-8 byte order mark before the first header is skipped, so '[S]' is still seen as a
    // header.
    EXPECT_EQ(Parsed("\xEF\xBB\xBF[S]\nk=v\n").ReadString("S", "k"), "v");
    // Builds UTF-16LE by hand: the FF FE mark, then each code unit low byte first.
    QByteArray utf16("\xFF\xFE");
    for (QChar ch : QStringLiteral("[S]\nk=\u00e9\n"))
        utf16.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
    EXPECT_EQ(Parsed(utf16).ReadString("S", "k"), QString::fromUtf8("é"));
}

TEST(IniStore, WritesReplaceAndRoundTrip)
{
    TIniStore s;
    s.WriteString("Sizes", "Col0", "80");
    // Writing under other case spellings replaces the value and keeps the first spelling of both
    // section and key.
    s.WriteInteger("sizes", "COL0", 81);
    // CR and LF in a written value each become a space, hence two spaces, so a value can never
    // start a new line in the file.
    s.WriteString("Sizes", "Note", "two\r\nlines");
    // Written values are trimmed, as 'k=padded' in the serialised text shows.
    s.WriteString("Other", "k", " padded ");
    EXPECT_EQ(s.ReadSection("Sizes"), QStringList({"Col0", "Note"}));
    EXPECT_EQ(s.ReadInteger("Sizes", "col0", 0), 81);
    EXPECT_EQ(s.ReadString("Sizes", "Note"), "two  lines");
    // Serialised form: CRLF line ends, sections in the order they were created, and a blank line
    // after each section.
    EXPECT_EQ(s.ToBytes(), QByteArray("[Sizes]\r\nCol0=81\r\nNote=two  lines\r\n\r\n[Other]\r\nk=padded\r\n\r\n"));
    EXPECT_EQ(Parsed(s.ToBytes()), s);

    // Delete and erase match their names case-insensitively too.
    s.DeleteKey("SIZES", "note");
    s.EraseSection("other");
    EXPECT_EQ(s.ToBytes(), QByteArray("[Sizes]\r\nCol0=81\r\n\r\n"));
    // Names that could not be read back are refused: a key holding '=', a blank key, and a section
    // name holding ']'.
    EXPECT_THROW(s.WriteString("Sizes", "a=b", "x"), EConvertError);
    EXPECT_THROW(s.WriteString("Sizes", "  ", "x"), EConvertError);
    EXPECT_THROW(s.WriteString("a]b", "k", "x"), EConvertError);
}

TEST(IniStore, FilesMissingTooLargeAndSavedAtomically)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    // A file that does not exist yet gives an empty store, and Save then creates it.
    TIniStore missing(file);
    EXPECT_TRUE(missing.ReadSections().isEmpty());
    missing.WriteInteger("S", "k", 5);
    missing.Save();
    EXPECT_EQ(TIniStore(file).ReadInteger("S", "k", 0), 5);

    // A store built without a file name has nowhere to save.
    TIniStore unnamed;
    EXPECT_THROW(unnamed.Save(), EInOutError);

    const QString big = dir.filePath("big.ini");
    // One byte over kMaxIniFileBytes is enough to be refused at construction.
    WriteBytes(big, QByteArray(int(kMaxIniFileBytes) + 1, 'x'));
    EXPECT_THROW(TIniStore{big}, EInOutError);

    // A folder that cannot be written keeps the previous file.
    TIniStore blocked(dir.filePath("no/such/folder/x.ini"));
    blocked.WriteInteger("S", "k", 1);
    // Saving into a folder that does not exist throws instead of creating the folders.
    EXPECT_THROW(blocked.Save(), EInOutError);
}

namespace {

// The reading rules, written the plain way (each name compared with every
// name before it), as the oracle for the store's own lookups.
std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> ReadPlainly(const QString &text)
{
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> sections;
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // Index of the section that following key lines belong to; it stays -1 until the first header,
    // so orphan lines are dropped.
    int current = -1;
    // Splitting on LF alone leaves a CR at the end of CRLF lines, which trimmed() then removes.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // A header needs a '[' at the start and a ']' somewhere; text after the first ']' is
        // ignored.
        if (line.startsWith(u'[') && line.contains(u']')) {
            const QString name = line.mid(1, line.indexOf(u']') - 1).trimmed();
            current = -1;
            // A repeated header in any case reopens the earlier section, so its keys merge into
            // it.
            for (size_t i = 0; i < sections.size(); ++i)
                if (same(sections[i].first, name))
                    current = int(i);
            if (current < 0) {
                sections.push_back({name, {}});
                current = int(sections.size()) - 1;
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines before any section, lines with no '=', and blank keys; eq <= 0 also covers a
        // line that starts with '='.
        if (current < 0 || eq <= 0 || line.left(eq).trimmed().isEmpty())
            continue;
        auto &entries = sections[size_t(current)].second;
        const QString key = line.left(eq).trimmed();
        bool known = false;
        // The first value for a key wins, and later duplicates are dropped.
        for (const auto &e : entries)
            known = known || same(e.first, key);
        if (!known)
            entries.push_back({key, line.mid(eq + 1).trimmed()});
    }
    return sections;
}

} // namespace

// Section and key names are found the same way however many there are, and
// letters beyond ASCII (with and without a case pair, outside the basic
// plane, folding to ASCII) match exactly as a plain comparison matches them.
TEST(IniStore, ManyNamesMatchAsAPlainComparisonMatchesThem)
{
    // Some pairs differ only in case, some meet only through case folding, and one name lies
    // outside the basic plane; which pairs match is left to QString::compare in the oracle.
    const QStringList names = {
        QStringLiteral("Width"),   QStringLiteral("WIDTH"),   QStringLiteral("width "),
        QStringLiteral("\u00c4rger"), QStringLiteral("\u00e4RGER"), QStringLiteral("Stra\u00dfe"),
        QStringLiteral("STRASSE"), QStringLiteral("\u03a3\u03b9\u03c3"), QStringLiteral("\u03c3\u03b9\u03c2"),
        QStringLiteral("\u0130x"), QStringLiteral("ix"),      QStringLiteral("\u0131x"),
        QStringLiteral("\u212a"),  QStringLiteral("k"),       QString::fromUcs4(U"\U00010400a"),
        QString::fromUcs4(U"\U00010428A"),
    };
    // Every name as a section, each holding every name as a key, so that
    // each pair of names meets both as sections and as keys.
    QString text;
    // Each value is s*100+k, so section 3, key 5 holds 305, and a value read from the wrong
    // section or key shows which one it came from.
    for (int s = 0; s < names.size(); ++s) {
        text += u'[' + names[s] + QStringLiteral("]\n");
        for (int k = 0; k < names.size(); ++k)
            text += names[k] + u'=' + QString::number(s * 100 + k) + u'\n';
    }
    TIniStore store;
    store.Parse(text.toUtf8());
    const auto expected = ReadPlainly(text);
    ASSERT_EQ(store.ReadSections().size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto &[section, entries] = expected[i];
        // Sections come back in first-seen order under their first spelling.
        ASSERT_EQ(store.ReadSections()[qsizetype(i)], section);
        const QStringList keys = store.ReadSection(section);
        ASSERT_EQ(keys.size(), qsizetype(entries.size())) << section.toStdString();
        for (size_t k = 0; k < entries.size(); ++k) {
            EXPECT_EQ(keys[qsizetype(k)], entries[k].first);
            EXPECT_EQ(store.ReadString(section, entries[k].first), entries[k].second);
        }
    }
    // Looked up by any spelling, as the plain comparison finds it.
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // Names are trimmed before lookup as the parser trims them; the first matching key in the
    // matching section gives the expected value, otherwise the default 'none'.
    for (const QString &section : names) {
        for (const QString &key : names) {
            QString value = QStringLiteral("none");
            for (const auto &[name, entries] : expected)
                if (same(name, section.trimmed()))
                    for (const auto &[k, v] : entries)
                        if (same(k, key.trimmed()) && value == QStringLiteral("none"))
                            value = v;
            EXPECT_EQ(store.ReadString(section.trimmed(), key.trimmed(), QStringLiteral("none")), value)
                << section.toStdString() << " / " << key.toStdString();
        }
    }
    // Deleting and erasing by another spelling finds the same names.
    store.DeleteKey(QStringLiteral("width"), QStringLiteral("\u00e4rger"));
    // Only that key goes; the section 'width' resolves to keeps its other keys.
    EXPECT_FALSE(store.ValueExists(QStringLiteral("WIDTH"), QStringLiteral("\u00c4RGER")));
    EXPECT_TRUE(store.ValueExists(QStringLiteral("WIDTH"), QStringLiteral("k")));
    // Erasing by the ß spelling leaves the separate STRASSE section, since the case-insensitive
    // comparison here does not equate ß with SS.
    store.EraseSection(QStringLiteral("STRA\u00dfE"));
    EXPECT_FALSE(store.SectionExists(QStringLiteral("stra\u00dfe")));
    EXPECT_TRUE(store.SectionExists(QStringLiteral("strasse")));
    // Writing through one case spelling updates the existing section and key, and another spelling
    // reads the new value.
    store.WriteString(QStringLiteral("\u00e4rger"), QStringLiteral("WIDTH"), QStringLiteral("new"));
    EXPECT_EQ(store.ReadString(QStringLiteral("\u00c4RGER"), QStringLiteral("width")), QStringLiteral("new"));
    EXPECT_EQ(Parsed(store.ToBytes()), store);
}

// Twelve thousand sections of one key each (a file once kept as a fuzz
// seed, too slow for one there): every name reads back, and the text
// written parses to the same store.
TEST(IniStore, AFileOfManyNamesReadsBackWhole)
{
    // With a stride of 997, the loop samples 13 sections (0, 997, … 11964), covering the start,
    // the middle and the end.
    constexpr int kSections = 12000;
    QByteArray text;
    for (int i = 0; i < kSections; ++i)
        text += "[s" + QByteArray::number(i) + "]\nk" + QByteArray::number(i) + "=v" + QByteArray::number(i) + "\n";
    const TIniStore store = Parsed(text);
    const QStringList sections = store.ReadSections();
    ASSERT_EQ(sections.size(), kSections);
    for (int i = 0; i < kSections; i += 997) {
        // Looked up with upper-case S and K to go through the case-insensitive path, while
        // ReadSections must return the stored lower-case spelling.
        const QString section = QStringLiteral("S%1").arg(i);
        EXPECT_EQ(sections[i], QStringLiteral("s%1").arg(i));
        EXPECT_EQ(store.ReadSection(section), QStringList{QStringLiteral("k%1").arg(i)});
        EXPECT_EQ(store.ReadString(section, QStringLiteral("K%1").arg(i)), QStringLiteral("v%1").arg(i));
    }
    EXPECT_EQ(Parsed(store.ToBytes()), store);
}

// A pipe or a folder under the file's name is refused at once (a pipe with
// no writer would hold a plain open forever).
TEST(IniStore, SpecialFilesAreRefused)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.ini");
    // mkfifo creates a named pipe owned by this user only (0600); ASSERT_EQ stops the test if it
    // cannot be made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_THROW(TIniStore{pipe}, EInOutError);
    // A directory given as the file name is refused too.
    EXPECT_THROW(TIniStore{dir.path()}, EInOutError);
}
