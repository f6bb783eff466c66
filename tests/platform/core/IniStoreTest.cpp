#include "platform/core/IniStore.h"
#include "platform/core/SysUtils.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

TIniStore Parsed(const QByteArray &bytes)
{
    TIniStore store;
    store.Parse(bytes);
    return store;
}

void WriteBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(IniStore, ReadsSectionsKeysAndRawValuesIgnoringCase)
{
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
    EXPECT_EQ(s.ReadSection("GRID COLUMNS"), QStringList({"Width0", "Caption", "Extra"}));
    EXPECT_EQ(s.ReadString("grid columns", "WIDTH0"), "64"); // the first occurrence
    EXPECT_EQ(s.ReadString("Grid Columns", "Caption"), "\"a;b\" = c");
    EXPECT_EQ(s.ReadString("Grid Columns", "orphan", "none"), "none");
    EXPECT_TRUE(s.ValueExists("grid COLUMNS", "extra"));
    EXPECT_FALSE(s.ValueExists("Other", "Extra"));
}

TEST(IniStore, IntegersInDecimalAndHexadecimalElseTheDefault)
{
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
    EXPECT_EQ(Parsed("[S]\nk=caf\xC3\xA9\n").ReadString("S", "k"), QString::fromUtf8("café"));
    EXPECT_EQ(Parsed("[S]\nk=caf\xE9 \x80\n").ReadString("S", "k"), QString::fromUtf8("café €"));
    EXPECT_EQ(Parsed("\xEF\xBB\xBF[S]\nk=v\n").ReadString("S", "k"), "v");
    QByteArray utf16("\xFF\xFE");
    for (QChar ch : QStringLiteral("[S]\nk=\u00e9\n"))
        utf16.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
    EXPECT_EQ(Parsed(utf16).ReadString("S", "k"), QString::fromUtf8("é"));
}

TEST(IniStore, WritesReplaceAndRoundTrip)
{
    TIniStore s;
    s.WriteString("Sizes", "Col0", "80");
    s.WriteInteger("sizes", "COL0", 81);
    s.WriteString("Sizes", "Note", "two\r\nlines");
    s.WriteString("Other", "k", " padded ");
    EXPECT_EQ(s.ReadSection("Sizes"), QStringList({"Col0", "Note"}));
    EXPECT_EQ(s.ReadInteger("Sizes", "col0", 0), 81);
    EXPECT_EQ(s.ReadString("Sizes", "Note"), "two  lines");
    EXPECT_EQ(s.ToBytes(), QByteArray("[Sizes]\r\nCol0=81\r\nNote=two  lines\r\n\r\n[Other]\r\nk=padded\r\n\r\n"));
    EXPECT_EQ(Parsed(s.ToBytes()), s);

    s.DeleteKey("SIZES", "note");
    s.EraseSection("other");
    EXPECT_EQ(s.ToBytes(), QByteArray("[Sizes]\r\nCol0=81\r\n\r\n"));
    EXPECT_THROW(s.WriteString("Sizes", "a=b", "x"), EConvertError);
    EXPECT_THROW(s.WriteString("Sizes", "  ", "x"), EConvertError);
    EXPECT_THROW(s.WriteString("a]b", "k", "x"), EConvertError);
}

TEST(IniStore, FilesMissingTooLargeAndSavedAtomically)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    TIniStore missing(file);
    EXPECT_TRUE(missing.ReadSections().isEmpty());
    missing.WriteInteger("S", "k", 5);
    missing.Save();
    EXPECT_EQ(TIniStore(file).ReadInteger("S", "k", 0), 5);

    TIniStore unnamed;
    EXPECT_THROW(unnamed.Save(), EInOutError);

    const QString big = dir.filePath("big.ini");
    WriteBytes(big, QByteArray(int(kMaxIniFileBytes) + 1, 'x'));
    EXPECT_THROW(TIniStore{big}, EInOutError);

    // A folder that cannot be written keeps the previous file.
    TIniStore blocked(dir.filePath("no/such/folder/x.ini"));
    blocked.WriteInteger("S", "k", 1);
    EXPECT_THROW(blocked.Save(), EInOutError);
}
