// CSV, aligned text and fixed-width files on real grids and files: the
// saved bytes, byte-order marks, the OEM code page, MaxRows, the first line
// skipped, empty files and streams, appends, rows inserted above a floating
// footer, random texts through save and load, the aligned layout and the
// fixed-width columns.

#include "tests/grid/data/FileGrid.h"

#include "grid/core/ExtGridCells.h"
#include "grid/core/GridLists.h"

#include "platform/core/SysUtils.h"

#include <QBuffer>
#include <QStringEncoder>

#include "tests/grid/data/CsvTexts.h"

#include <gtest/gtest.h>

#include <random>

using namespace grid;
using namespace filetest;

namespace {

// Expected bytes: the embedded quote is doubled. The comma, the line break and the leading blank
// each force quotes. The CR LF inside a cell goes out as a single 0x0B byte. The empty cell (1,1)
// is written as a quoted empty field. é is written as its two UTF-8 bytes with no mark. Every row
// ends in CR LF.
TEST(GridCsv, SavesTheSaveRangeWithItsQuotes)
{
    auto f = FileGrid::Plain(3, 2);
    f->grid->SetCells(0, 0, QStringLiteral("a\"b"));
    f->grid->SetCells(1, 0, QStringLiteral("x,y"));
    f->grid->SetCells(2, 0, QStringLiteral("two\r\nlines"));
    f->grid->SetCells(0, 1, QStringLiteral(" lead"));
    f->grid->SetCells(2, 1, QStringLiteral("\u00E9"));
    const QString path = f->Path(QStringLiteral("s.csv"));
    f->grid->SaveToCSV(path);
    EXPECT_EQ(ReadBytes(path), QByteArray("\"a\"\"b\",\"x,y\",\"two\x0Blines\"\r\n\" lead\",\"\",\xC3\xA9\r\n"));
    // The second argument prepends the UTF-8 byte-order mark EF BB BF; the rest of the file is the
    // same as before.
    f->grid->SaveToCSV(path, true);
    EXPECT_TRUE(ReadBytes(path).startsWith("\xEF\xBB\xBF\"a\"\"b\""));
    f->grid->SetDelimiter(u';');
    f->grid->SetQuoteEmptyCells(false);
    // With ';' as the delimiter, "x,y" no longer needs quotes. With empty-cell quoting off, the
    // empty cell becomes nothing between two delimiters.
    f->grid->SaveToCSV(path);
    EXPECT_EQ(ReadBytes(path), QByteArray("\"a\"\"b\";x,y;\"two\x0Blines\"\r\n\" lead\";;\xC3\xA9\r\n"));
}

TEST(GridCsv, ReadsEveryMarkAndNone)
{
    // Neither encoder writes a mark: each case prepends its mark by hand, so the same text is
    // tested with and without one.
    QStringEncoder le(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    QStringEncoder be(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
    const QString text = QStringLiteral("\u00E9,\u20AC\r\nb,c\r\n");
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf-8 mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf-16 le mark", QByteArray("\xFF\xFE") + QByteArray(le.encode(text))},
        {"utf-16 be mark", QByteArray("\xFE\xFF") + QByteArray(be.encode(text))},
        {"utf-8 without mark", text.toUtf8()},
        {"windows-1252", QByteArray("\xE9,\x80\r\nb,c\r\n")},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh grid and file, so a case cannot pass on what an earlier load left
        // behind.
        auto g = FileGrid::Plain(2, 2);
        const QString path = g->Path(QStringLiteral("m.csv"));
        WriteBytes(path, c.bytes);
        g->grid->LoadFromCSV(path);
        EXPECT_EQ(g->Row(0), (QStringList{QStringLiteral("\u00E9"), QStringLiteral("\u20AC")})) << c.name;
        EXPECT_EQ(g->Row(1), (QStringList{"b", "c"})) << c.name;
    }
}

// Files big enough that their text and field list are read into blocks
// advised for huge pages: the same texts as a small file gives, UTF-8 with
// characters of every length, and a late byte that is no UTF-8 turning the
// whole file into Windows-1252.
TEST(GridCsv, BigFilesReadAsSmallOnesDo)
{
    // In UTF-8, é takes two bytes, € three, the emoji four and x one. Every UTF-8 sequence length
    // therefore follows the 3 Mi-character field.
    const QString rest = QStringLiteral("\u00E9\u20AC") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("x");
    const QString big(3 * 1024 * 1024, u'a');
    const QString line = big + QStringLiteral(",") + rest + QStringLiteral("\r\nb,c\r\n");
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList first;
        QStringList second;
    } cases[] = {
        {"utf-8", line.toUtf8(), {big, rest}, {"b", "c"}},
        {"windows-1252", line.toUtf8() + QByteArray("d,\xE9\r\n"),
         {big, QString::fromLatin1("\xC3\xA9\xE2") + QChar(0x201A) + QChar(0x00AC) + QChar(0x00F0) + QChar(0x0178) +
                   QChar(0x02DC) + QChar(0x20AC) + QStringLiteral("x")},
         {"b", "c"}},
    };
    for (const auto &c : cases) {
        auto g = FileGrid::Plain(2, 2);
        const QString path = g->Path(QStringLiteral("big.csv"));
        // The file is rewritten for each case under the same name in that case's own grid.
        WriteBytes(path, c.bytes);
        g->grid->LoadFromCSV(path);
        EXPECT_EQ(g->Row(0), c.first) << c.name;
        EXPECT_EQ(g->Row(1), c.second) << c.name;
    }
}

TEST(GridCsv, OemConvertWritesAndReadsTheOemCodePage)
{
    auto f = FileGrid::Plain(2, 1);
    f->grid->SetOemConvert(true);
    f->grid->SetCells(0, 0, QStringLiteral("\u00E9t\u00E9"));
    f->grid->SetCells(1, 0, QStringLiteral("\u00C7a"));
    const QString path = f->Path(QStringLiteral("o.csv"));
    f->grid->SaveToCSV(path);
    // é is saved as byte 0x82 and Ç as byte 0x80, one byte per character with no quotes. The
    // literal is split after \x80 because a following "a" would otherwise join the hex escape.
    EXPECT_EQ(ReadBytes(path), QByteArray("\x82t\x82,\x80" "a\r\n"));
    auto g = FileGrid::Plain(2, 1);
    g->grid->SetOemConvert(true);
    // A second grid with OEM conversion on reads the bytes back into the same texts, proving the
    // load converts too.
    g->grid->LoadFromCSV(path);
    EXPECT_EQ(g->Row(0), f->Row(0));
}

TEST(GridCsv, LoadsFromTheSaveRangeAndCutsTheRowCount)
{
    FileGrid f(5, 10); // one fixed row and column, no fixed cells saved
    // With fixed cells left out of the save range, the load starts at column 1, row 1.
    f.grid->SetSaveFixedCells(false);
    f.grid->SetFixedFooters(1);
    const QString path = f.Path(QStringLiteral("l.csv"));
    WriteBytes(path, "a,b,c\r\nd\r\ne,f\r\ng,h\r\n");
    f.grid->SetCells(4, 2, QStringLiteral("beyond a short line"));
    // MaxRows 3 reads only a,b,c / d / e,f; g,h is never read. The row count is then cut to the
    // fixed row, the three loaded rows and the one footer.
    f.grid->LoadFromCSV(path, 3);
    EXPECT_EQ(f.grid->RowCount(), 1 + 3 + 1) << "the last loaded row plus the footer";
    EXPECT_EQ(f.grid->ColCount(), 5);
    EXPECT_EQ(f.Row(1), (QStringList{"", "a", "b", "c", ""}));
    // The short line "d" fills only column 1. The text already in column 4 of that row is left in
    // place.
    EXPECT_EQ(f.Row(2), (QStringList{"", "d", "", "", "beyond a short line"}));
    EXPECT_EQ(f.Row(3), (QStringList{"", "e", "f", "", ""}));

    auto wide = FileGrid::Plain(1, 1);
    // A 1x1 grid with no limit grows to the widest line (3 fields) and the 4 lines.
    wide->grid->LoadFromCSV(path);
    EXPECT_EQ(wide->grid->ColCount(), 3) << "columns are added";
    EXPECT_EQ(wide->grid->RowCount(), 4);

    auto g = FileGrid::Plain(2, 2);
    // The first line is skipped before MaxRows counts, so the 2 rows read are "d" and "e,f".
    g->grid->SetLoadFirstRow(false);
    g->grid->LoadFromCSV(path, 2);
    EXPECT_EQ(g->grid->RowCount(), 2);
    EXPECT_EQ(g->Row(0), (QStringList{"d", ""}));
    EXPECT_EQ(g->Row(1), (QStringList{"e", "f"}));
}

TEST(GridCsv, LoadedCellsShareTheFileYetEditKeepAndReloadAlone)
{
    // The cells of a load share the file's characters: each still edits,
    // outlives its grid and ends with a terminator as any string does.
    auto g = FileGrid::Plain(2, 2);
    const QString path = g->Path(QStringLiteral("shared.csv"));
    WriteBytes(path, "ab,cd\r\n\"e\"\"f\",gh\r\n");
    g->grid->LoadFromCSV(path);
    // A copy of "cd" is taken before any edit, reload or destruction, to check that it stays valid
    // on its own.
    const QString kept = g->grid->Cells(1, 0);
    g->grid->SetCells(0, 0, g->grid->Cells(0, 0) + QStringLiteral("++"));
    EXPECT_EQ(g->Row(0), (QStringList{"ab++", "cd"}));
    EXPECT_EQ(g->Row(1), (QStringList{"e\"f", "gh"}));
    // The character just past the last one must be the null terminator, as for any QString. "gh"
    // has length 2, so index 2 of (1,1) is checked the same way.
    EXPECT_EQ(kept.utf16()[kept.size()], 0);
    EXPECT_EQ(g->grid->Cells(1, 1).utf16()[2], 0);

    const QString other = g->Path(QStringLiteral("other.csv"));
    WriteBytes(other, "x,y\r\n");
    // Loading another file replaces the cells, while the copy taken earlier still refers to the
    // first file's text.
    g->grid->LoadFromCSV(other);
    EXPECT_EQ(g->Row(0), (QStringList{"x", "y"}));
    g.reset();
    EXPECT_EQ(kept, QStringLiteral("cd"));
}

TEST(GridCsv, EmptyFilesAndStreams)
{
    auto f = FileGrid::Plain(2, 2);
    f->grid->SetCells(0, 0, QStringLiteral("kept"));
    const QString empty = f->Path(QStringLiteral("empty.csv"));
    WriteBytes(empty, QByteArray());
    f->grid->LoadFromCSV(empty);
    // Neither a load nor an insert from an empty file changes a cell or the row count.
    f->grid->InsertFromCSV(empty);
    EXPECT_EQ(f->grid->Cells(0, 0), QStringLiteral("kept"));
    EXPECT_EQ(f->grid->RowCount(), 2);
    QBuffer stream;
    stream.open(QIODevice::ReadOnly);
    try {
        // An empty stream is treated differently from an empty file: it throws a
        // platform::Exception whose message is checked.
        f->grid->LoadFromCSVStream(&stream);
        ADD_FAILURE() << "an empty stream loaded";
    } catch (const platform::Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("File is empty"));
    }
    // A missing file throws EInOutError and leaves the cells untouched.
    EXPECT_THROW(f->grid->LoadFromCSV(f->Path(QStringLiteral("missing.csv"))), platform::EInOutError);
    EXPECT_EQ(f->grid->Cells(0, 0), QStringLiteral("kept"));
}

TEST(GridCsv, AppendsToAnExistingFileOnly)
{
    auto f = FileGrid::Plain(2, 1);
    f->grid->SetCells(0, 0, QStringLiteral("x"));
    const QString path = f->Path(QStringLiteral("a.csv"));
    // AppendToCSV needs an existing file: on a missing path it throws and creates nothing.
    EXPECT_THROW(f->grid->AppendToCSV(path), platform::EInOutError);
    EXPECT_FALSE(QFile::exists(path));
    WriteBytes(path, "old,line");
    f->grid->AppendToCSV(path);
    // The old content has no final line break, so CR LF is written before the appended row. The
    // empty cell (1,0) is quoted by default.
    EXPECT_EQ(ReadBytes(path), QByteArray("old,line\r\nx,\"\"\r\n"));
}

TEST(GridCsv, InsertFromCsvAboveAFloatingFooter)
{
    FileGrid f(3, 4);
    f.grid->SetCells(1, 1, QStringLiteral("row 1"));
    f.grid->SetCells(1, 2, QStringLiteral("row 2"));
    // The visible floating footer takes the last row (row 3), which is given the "footer" text
    // next.
    f.grid->FloatingFooter().SetVisible(true);
    f.grid->SetCells(1, 3, QStringLiteral("footer"));
    const QString path = f.Path(QStringLiteral("i.csv"));
    WriteBytes(path, "n1,m1\r\nn2,m2\r\n");
    // The two lines go in above the footer, at rows 3 and 4. The footer moves to row 5 and the row
    // count grows from 4 to 6.
    f.grid->InsertFromCSV(path);
    EXPECT_EQ(f.grid->RowCount(), 6);
    EXPECT_EQ(f.grid->Cells(1, 2), QStringLiteral("row 2"));
    EXPECT_EQ(f.grid->Cells(0, 3), QStringLiteral("n1")) << "from the save range's first column";
    EXPECT_EQ(f.grid->Cells(1, 4), QStringLiteral("m2"));
    EXPECT_EQ(f.grid->Cells(1, 5), QStringLiteral("footer")) << "the footer keeps its texts in the last row";
}


TEST(GridCsv, RandomTextsSurviveSaveThenLoad)
{
    // The fixed seed makes every run produce the same texts, so a failure can be repeated.
    std::mt19937 rng(7);
    const QChar delimiters[] = {u',', u';', u'\t', u'|'};
    for (const QChar d : delimiters)
        for (int variant = 0; variant < 4; ++variant)
            for (const bool unicode : {false, true}) {
                auto f = FileGrid::Plain(3, 4);
                f->grid->SetDelimiter(d);
                // Variant 0 uses the defaults, 1 always quotes, 2 leaves empty cells unquoted and
                // 3 turns on Java CSV. Only the delimiter and Java CSV are set on the loading
                // grid, so the quoting options must not change what a default load reads back.
                f->grid->SetAlwaysQuotes(variant == 1);
                f->grid->SetQuoteEmptyCells(variant != 2);
                f->grid->SetJavaCSV(variant == 3);
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 3; ++c)
                        f->grid->SetCells(c, r, csvtest::RandomText(rng, variant == 3, 5));
                // Never an empty line: an empty line reads as no fields.
                f->grid->SetCells(0, 3, QStringLiteral("a"));
                for (int r = 0; r < 4; ++r)
                    if (f->grid->Cells(0, r).isEmpty())
                        f->grid->SetCells(0, r, QStringLiteral("b"));
                const QString path = f->Path(QStringLiteral("r.csv"));
                f->grid->SaveToCSV(path, unicode);
                // The loading grid starts at 1x1 and must grow to the saved grid's size for the
                // snapshots to match.
                auto g = FileGrid::Plain(1, 1);
                g->grid->SetDelimiter(d);
                g->grid->SetJavaCSV(variant == 3);
                g->grid->LoadFromCSV(path);
                // On failure, the delimiter's code, the variant and the unicode flag identify the
                // case.
                EXPECT_EQ(g->Snapshot(), f->Snapshot()) << int(d.unicode()) << " " << variant << " " << unicode;
            }
}

// A descendant whose hooks only call the grid's own: the save and the load
// then take the hook for every cell, where the grid itself reads and writes
// plain stored texts in place.
struct HookedGrid : grid::TExtStringGrid {
    using TExtStringGrid::TExtStringGrid;
    // Each override only forwards to the base, so the saved and loaded texts should match the
    // plain grid's byte for byte.
    void SaveCell(int col, int row, QString &value) override { TExtStringGrid::SaveCell(col, row, value); }
    void LoadCell(int col, int row, QString &value) override { TExtStringGrid::LoadCell(col, row, value); }
};

TEST(GridCsv, TextsReadInPlaceSaveAndLoadAsThroughTheHooks)
{
    std::mt19937 rng(11);
    // Texts the in-place road must leave to the hook, beside random ones.
    const QStringList specials = {QStringLiteral("<B>bold</B> and <I>x</I>"), QStringLiteral("{\\rtf1 {\\b x}\\par}"),
                                  QStringLiteral("=A1+1"), QStringLiteral("\u20AC \u00E9,\"q\""), QString()};
    // § is a delimiter outside ASCII, so it is tested in both ANSI and Unicode saves.
    const QChar delimiters[] = {u',', u';', u'\t', QChar(0x00A7)};
    for (const QChar d : delimiters)
        for (int variant = 0; variant < 6; ++variant)
            for (const bool unicode : {false, true}) {
                // The generator is taken by value, so both grids draw the same texts in the same
                // order from the same starting state.
                const auto fill = [&](auto &f, std::mt19937 cellRng) {
                    f->grid->SetDelimiter(d);
                    f->grid->SetAlwaysQuotes(variant == 1);
                    f->grid->SetQuoteEmptyCells(variant != 2);
                    f->grid->SetJavaCSV(variant == 3);
                    // Variant 4 turns HTML saving off. Variant 5 adds a merged block. Row 5 holds
                    // the special texts in columns 0–3, and cell (3,5) then also gets a checkbox.
                    f->grid->SetSaveWithHTML(variant != 4);
                    for (int r = 0; r < 6; ++r)
                        for (int c = 0; c < 4; ++c)
                            f->grid->SetCells(c, r, r == 5 ? specials[c] : csvtest::RandomText(cellRng, variant == 3, 4));
                    f->grid->SetCells(0, 0, QStringLiteral("first"));
                    f->grid->AddCheckBox(3, 5, true, false); // an empty cell saved as its state
                    if (variant == 5)
                        f->grid->MergeCells(1, 1, 2, 2); // merged cells read through their base cell
                };
                auto plain = filetest::FileGrid::Plain(4, 6);
                auto hooked = filetest::BasicFileGrid<HookedGrid>::Plain(4, 6);
                fill(plain, rng);
                fill(hooked, rng);
                // The copies in fill never advance rng itself, so this step moves it on and the
                // next case gets different texts.
                rng.discard(97);
                const QString plainPath = plain->Path(QStringLiteral("p.csv"));
                const QString hookedPath = hooked->Path(QStringLiteral("h.csv"));
                plain->grid->SaveToCSV(plainPath, unicode);
                hooked->grid->SaveToCSV(hookedPath, unicode);
                const QString label = QStringLiteral("delimiter %1, variant %2, unicode %3").arg(d).arg(variant).arg(unicode);
                // ASSERT stops the test at the first byte mismatch, because the load comparison
                // below would mean nothing after one.
                ASSERT_EQ(ReadBytes(plainPath), ReadBytes(hookedPath)) << qPrintable(label);

                auto plainLoad = filetest::FileGrid::Plain(1, 1);
                auto hookedLoad = filetest::BasicFileGrid<HookedGrid>::Plain(1, 1);
                // The same options are set on both grids through the base type.
                for (auto *g : {static_cast<grid::TExtStringGrid *>(plainLoad->grid), static_cast<grid::TExtStringGrid *>(hookedLoad->grid)}) {
                    g->SetDelimiter(d);
                    g->SetJavaCSV(variant == 3);
                }
                plainLoad->grid->LoadFromCSV(plainPath);
                // Both grids load the same file, so any difference comes from the reading path
                // alone.
                hookedLoad->grid->LoadFromCSV(plainPath);
                EXPECT_EQ(plainLoad->Snapshot(), hookedLoad->Snapshot()) << qPrintable(label);
                // This guards against both loads coming out empty and matching trivially.
                EXPECT_GT(plainLoad->Snapshot().size(), 10) << qPrintable(label);
            }
}

// Cells read and written in place must not bypass a descendant's hooks
// or the grid's events.
struct UpperCaseGrid : grid::TExtStringGrid {
    using TExtStringGrid::TExtStringGrid;
    void SaveCell(int col, int row, QString &value) override
    {
        TExtStringGrid::SaveCell(col, row, value);
        // The upper-casing runs after the base hook, so whatever the base produces is what gets
        // upper-cased.
        value = value.toUpper();
    }
    void LoadCell(int col, int row, QString &value) override
    {
        // The brackets are added before the base hook sees the value, so even an empty field loads
        // as "[]".
        value = QStringLiteral("[%1]").arg(value);
        TExtStringGrid::LoadCell(col, row, value);
    }
};

TEST(GridCsv, DescendantsAndEventsSeeEveryCell)
{
    auto upper = filetest::BasicFileGrid<UpperCaseGrid>::Plain(2, 2);
    upper->grid->SetCells(0, 0, QStringLiteral("ab"));
    upper->grid->SetCells(1, 1, QStringLiteral("c\u00E9"));
    const QString path = upper->Path(QStringLiteral("u.csv"));
    upper->grid->SaveToCSV(path);
    // ab is saved as AB, and cé as CÉ in UTF-8 (C3 89). The empty cells stay empty after
    // upper-casing and are written as "".
    EXPECT_EQ(ReadBytes(path), QByteArray("AB,\"\"\r\n\"\",C\xC3\x89\r\n"));
    upper->grid->LoadFromCSV(path);
    EXPECT_EQ(upper->Row(0), QStringList({QStringLiteral("[AB]"), QStringLiteral("[]")}));

    auto f = filetest::FileGrid::Plain(2, 2);
    f->grid->SetCells(0, 0, QStringLiteral("x"));
    QStringList seen;
    f->grid->OnSaveCell = [&](platform::TObject *, int col, int row, QString &value) {
        seen << QStringLiteral("save %1,%2").arg(col).arg(row);
        // Every cell gets a '!', so the empty cells are no longer empty and are written unquoted.
        value += u'!';
    };
    f->grid->OnLoadCell = [&](platform::TObject *, int col, int row, QString &value) {
        seen << QStringLiteral("load %1,%2").arg(col).arg(row);
        value += u'?';
    };
    f->grid->SaveToCSV(path);
    EXPECT_EQ(ReadBytes(path), QByteArray("x!,!\r\n!,!\r\n"));
    f->grid->LoadFromCSV(path);
    EXPECT_EQ(f->Row(0), QStringList({QStringLiteral("x!?"), QStringLiteral("!?")}));
    // On a 2x2 grid, the save and the load each call the handler once per cell: 4 + 4.
    EXPECT_EQ(seen.size(), 8);
}

TEST(GridCsv, AlignedExport)
{
    auto f = FileGrid::Plain(3, 2);
    f->grid->SetCells(0, 0, QStringLiteral("42"));
    f->grid->SetAlignments(0, 0, platform::taRightJustify);
    f->grid->SetCells(0, 1, QStringLiteral("12345"));
    f->grid->SetCells(1, 0, QStringLiteral("x"));
    f->grid->SetCells(1, 1, QStringLiteral("ab"));
    f->grid->SetAlignments(1, 0, platform::taCenter);
    f->grid->SetCells(2, 0, QStringLiteral("one\r\ntwo\r\nthree"));
    f->grid->SetMultilinecells(true);
    const QString path = f->Path(QStringLiteral("t.txt"));
    f->grid->SaveToASCII(path);
    // Each column is padded to its longest text plus one blank: widths 5, 2 and 5. 42 is
    // right-justified and x centred comes out as " x". The three-line cell adds two continuation
    // lines with the other columns blank.
    EXPECT_EQ(ReadBytes(path), QByteArray("   42  x one   \r\n"
                                          "         two   \r\n"
                                          "         three \r\n"
                                          "12345 ab       \r\n"));
    f->grid->AppendToASCII(path);
    // The old block already ends in CR LF, so the appended block follows it directly.
    EXPECT_TRUE(ReadBytes(path).endsWith("\r\n   42  x one   \r\n         two   \r\n         three \r\n12345 ab       \r\n"));
    const QString fresh = f->Path(QStringLiteral("fresh.txt"));
    // Unlike AppendToCSV, AppendToASCII creates a missing file.
    f->grid->AppendToASCII(fresh);
    EXPECT_TRUE(ReadBytes(fresh).startsWith("   42 ")) << "an append creates a missing file";
}

TEST(GridCsv, FixedWidthFiles)
{
    auto f = FileGrid::Plain(3, 2);
    f->grid->SetCells(0, 0, QStringLiteral("abc"));
    f->grid->SetCells(1, 0, QStringLiteral("longer text"));
    f->grid->SetCells(2, 1, QStringLiteral("z"));
    TIntList positions;
    const QString path = f->Path(QStringLiteral("f.txt"));
    f->grid->SaveToFixed(path, positions);
    // The empty list is filled with each column's longest text plus one: "abc" 3+1, "longer text"
    // 11+1, "z" 1+1.
    EXPECT_EQ(positions.StrValue(), QStringLiteral("4,12,2")) << "the widths filled in";
    EXPECT_EQ(ReadBytes(path), QByteArray("abc longer text   \r\n                z \r\n"));
    TIntList narrow;
    narrow.Add(2);
    // Only the first width is given, so "abc" is cut to 2 characters. The other columns get their
    // computed widths of 12 and 2.
    f->grid->SaveToFixed(path, narrow);
    EXPECT_TRUE(ReadBytes(path).startsWith("ablonger text   "));

    WriteBytes(path, "abcdefghijkl\r\n1234 56    \r\nnext\r\n");
    auto g = FileGrid::Plain(1, 1);
    TIntList starts;
    starts.Add(11);
    starts.Add(1);
    starts.Add(5);
    // The starts are 1-based character positions. After sorting, 1, 5 and 11 bound two fields,
    // characters 1–4 and 5–10, so "kl" past position 10 does not appear in the row. The third
    // argument trims the fields.
    g->grid->LoadFromFixed(path, starts, true, 0);
    EXPECT_EQ(starts.StrValue(), QStringLiteral("1,5,11")) << "sorted in place";
    EXPECT_EQ(g->grid->RowCount(), 1) << "MaxRows 0 still reads one line";
    EXPECT_EQ(g->Row(0), (QStringList{"abcd", "efghij"}));
    g->grid->LoadFromFixed(path, starts, true, -1);
    EXPECT_EQ(g->grid->RowCount(), 3);
    // The second line's field 5–10 is " 56   ", which trims to "56".
    EXPECT_EQ(g->Row(1), (QStringList{"1234", "56"}));
    g->grid->LoadFromFixed(path, starts, false, 2);
    // With trimming off, the same field keeps its blanks, all six characters of it.
    EXPECT_EQ(g->grid->Cells(1, 1), QStringLiteral(" 56   ")) << "untrimmed";
    try {
        g->grid->LoadFromFixed(f->Path(QStringLiteral("none.txt")), starts);
        ADD_FAILURE();
    } catch (const EExtGridError &e) {
        // The missing file gives an EExtGridError whose message embeds the full path.
        EXPECT_EQ(e.Message(), QStringLiteral("File ") + f->Path(QStringLiteral("none.txt")) + QStringLiteral(" not found"));
    }
    TIntList widths;
    // A path in a folder that does not exist makes SaveToFixed throw EExtGridError.
    EXPECT_THROW(f->grid->SaveToFixed(f->Path(QStringLiteral("no/such/folder/x.txt")), widths), EExtGridError);
}

} // namespace
