// Typed cell access on the regional settings, text marking, cell checking,
// fills, header lists and the attribute arrays of the cell model.

#include "tests/grid/core/ExtCellsFixture.h"
#include "tests/support/QtPrinters.h"

#include "platform/core/DateText.h"
#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

using gridtest::TExtCellsFixture;
using gridtest::Texts;

// Empty text and a lone minus read as 0, and surrounding spaces and the tags around "<b>7</b>" are
// dropped. A stray character, a decimal point or a value past the 32-bit range such as 2147483648
// raises EExtGridError.
TEST(ExtGridTypedTest, IntsReadIntegersOnly)
{
    struct Case {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"", true, 0},
        {"-", true, 0},
        {" 12 ", true, 12},
        {"<b>7</b>", true, 7},
        {"-42", true, -42},
        {"12a", false, 0},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-99999999999", false, 0},
        {"1.5", false, 0},
    };
    TExtCellsFixture f(2, 2);
    for (const Case &c : cases) {
        // Every case overwrites the same cell.
        f.cells->SetCellEx(1, 1, QString::fromLatin1(c.text));
        if (c.ok) {
            EXPECT_EQ(f.cells->Ints(1, 1), c.value) << c.text;
            continue;
        }
        try {
            f.cells->Ints(1, 1);
            ADD_FAILURE() << c.text << " read as an integer";
        } catch (const grid::EExtGridError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cell does not contain integer value")) << c.text;
        }
    }
    // SetInts writes plain decimal text, so -5 reads back as "-5".
    f.cells->SetInts(1, 1, -5);
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QStringLiteral("-5"));
}

// With a comma decimal, "(1.234,50)" takes the dot as the thousands separator and the parentheses
// as a minus, giving -1234.5. Text without digits such as "abc" reads as 0, while "1..2" or a lone
// "." raises.
TEST(ExtGridTypedTest, FloatsFollowTheRegionalSeparators)
{
    struct Case {
        QChar decimal;
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {u',', "(1.234,50)", true, -1234.5},
        {u',', "3,25", true, 3.25},
        {u'.', "1,234.50", true, 1234.5},
        {u'.', "3.25", true, 3.25},
        {u'.', "-", true, 0},
        {u'.', "", true, 0},
        {u'.', "abc", true, 0},
        {u'.', "1..2", false, 0},
        {u'.', ".", false, 0},
    };
    for (const Case &c : cases) {
        // The fixture is built after the scoped settings, so the grid reads with this case's
        // separator.
        platform::ScopedFormatSettings settings(platform::FormatSettingsWithDecimal(c.decimal));
        TExtCellsFixture f(2, 2);
        f.cells->SetCellEx(1, 1, QString::fromLatin1(c.text));
        if (c.ok) {
            EXPECT_DOUBLE_EQ(f.cells->Floats(1, 1), c.value) << c.text;
        } else {
            EXPECT_THROW(f.cells->Floats(1, 1), grid::EExtGridError) << c.text;
        }
    }
    platform::ScopedFormatSettings comma(platform::FormatSettingsWithDecimal(u','));
    TExtCellsFixture f(2, 2);
    // The default FloatFormat "%.2f" gives two decimals, and the comma replaces the point, so 2.5
    // becomes "2,50".
    f.cells->SetFloats(1, 1, 2.5);
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QStringLiteral("2,50")) << "written with FloatFormat in the regional separator";
}

// Row 3 is hidden after it is written. AllInts and AllFloats address it by its real index, so it
// stays readable and writable.
TEST(ExtGridTypedTest, AllIntsAndAllFloatsReadHiddenRows)
{
    TExtCellsFixture f(2, 5);
    f.cells->SetCellEx(1, 3, QStringLiteral("17"));
    f.cells->HideRow(3);
    EXPECT_EQ(f.cells->AllInts(1, 3), 17);
    f.cells->SetAllFloats(1, 3, 1.5);
    EXPECT_DOUBLE_EQ(f.cells->AllFloats(1, 3), 1.5);
}

// Day 0 is 30 December 1899 and shows like any other date until SetShowNullDates(false). After
// that, a zero date empties the cell.
TEST(ExtGridTypedTest, DatesEmptyANullDateUnlessShown)
{
    platform::TFormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    platform::ScopedFormatSettings scoped(settings);
    TExtCellsFixture f(2, 2);
    f.cells->SetDates(1, 1, 0);
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QStringLiteral("30/12/1899"));
    f.cells->SetShowNullDates(false);
    f.cells->SetDates(1, 1, 0);
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QString());
    const platform::TDateTime date = platform::EncodeDate(2024, 2, 29);
    f.cells->SetDates(1, 1, date);
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QStringLiteral("29/02/2024"));
    EXPECT_DOUBLE_EQ(f.cells->Dates(1, 1), date);
    // Times are written as hours, minutes and seconds, with two digits each.
    f.cells->SetTimes(1, 0, platform::EncodeTime(13, 5, 9, 0));
    EXPECT_EQ(f.cells->GetCellEx(1, 0), QStringLiteral("13:05:09"));
    // 31 February does not exist, so the read raises the platform's EConvertError rather than the
    // grid's error.
    f.cells->SetCellEx(1, 1, QStringLiteral("31/02/2024"));
    EXPECT_THROW(f.cells->Dates(1, 1), platform::EConvertError);
}

// Without doCase, both "Ab" and "ab" are wrapped; with it, only the exact "ab" is. A searched "<"
// appears as &lt; inside the mark, and UnHilightInCell restores the original text each time.
TEST(ExtGridTypedTest, HighlightAndMarkWrapOccurrencesAndComeBack)
{
    struct Case {
        const char *text;
        const char *search;
        bool doCase;
        const char *marked;
    } cases[] = {
        {"xAbyab", "ab", false, "x<hi>Ab</hi>y<hi>ab</hi>"},
        {"xAbyab", "ab", true, "xAby<hi>ab</hi>"},
        {"a<b", "<", false, "a<hi>&lt;</hi>b"},
        {"no match", "zz", false, "no match"},
    };
    for (const Case &c : cases) {
        TExtCellsFixture f(2, 2);
        f.cells->SetCellEx(1, 1, QString::fromLatin1(c.text));
        f.cells->HilightInCell(c.doCase, 1, 1, QString::fromLatin1(c.search));
        EXPECT_EQ(f.cells->GetCellEx(1, 1), QString::fromLatin1(c.marked)) << c.text;
        f.cells->UnHilightInCell(1, 1);
        EXPECT_EQ(f.cells->GetCellEx(1, 1), QString::fromLatin1(c.text)) << c.text;
    }
    TExtCellsFixture f(3, 3);
    // TextFill(true) fills fixed cells too, which lets (0, 0) show that MarkInGrid skips them.
    f.cells->TextFill(true, QStringLiteral("abab"));
    f.cells->MarkInGrid(false, false, QStringLiteral("a"));
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QStringLiteral("<e>a</e>b<e>a</e>b"));
    EXPECT_EQ(f.cells->GetCellEx(0, 0), QStringLiteral("abab")) << "fixed cells left alone";
    f.cells->UnMarkInGrid(true);
    EXPECT_EQ(f.cells->GetCellEx(2, 2), QStringLiteral("abab"));
}

namespace {

// Calls records the logged calls so the tests can check their order. The three flags are returned
// as the checker's answers to the grid.
class TFakeChecker : public grid::ICellChecker {
public:
    bool Goto = false;
    bool UseCorrectFlag = true;
    bool UseMarkErrorFlag = false;
    QStringList Calls;
    bool GotoCell() const override { return Goto; }
    bool UseCorrect() const override { return UseCorrectFlag; }
    bool UseMarkError() const override { return UseMarkErrorFlag; }
    void StartCheck() override { Calls << QStringLiteral("start"); }
    void StopCheck() override { Calls << QStringLiteral("stop"); }
    // Only the exact text "teh" is replaced, and each call logs its column and row.
    QString Correct(int col, int row, const QString &value) override
    {
        Calls << QStringLiteral("correct %1,%2").arg(col).arg(row);
        return value == QLatin1String("teh") ? QStringLiteral("the") : value;
    }
    // A value containing "bad" is wrapped whole in e tags; this call is not logged.
    QString MarkError(int col, int row, const QString &value) override
    {
        Q_UNUSED(col) Q_UNUSED(row)
        return value.contains(QLatin1String("bad")) ? QStringLiteral("<e>") + value + QStringLiteral("</e>") : value;
    }
};

} // namespace

// Without a checker, CheckGrid reports true. With one, CheckGrid(false) runs StartCheck, then
// Correct on each normal cell row by row, then StopCheck. It reports false in this run, where
// "teh" gets corrected.
TEST(ExtGridTypedTest, CheckCellsRunsTheCheckerOverEveryCell)
{
    TExtCellsFixture f(3, 3);
    EXPECT_TRUE(f.cells->CheckGrid(true)) << "no checker: nothing to find";
    f.cells->SetCellEx(1, 1, QStringLiteral("teh"));
    // The old e mark must be dropped before the check, since the expected text afterwards has no
    // tags.
    f.cells->SetCellEx(2, 2, QStringLiteral("<e>bad</e> one"));
    TFakeChecker checker;
    f.cells->SetCellChecker(&checker);
    EXPECT_FALSE(f.cells->CheckGrid(false));
    EXPECT_EQ(checker.Calls, Texts({"start", "correct 1,1", "correct 2,1", "correct 1,2", "correct 2,2", "stop"}));
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QStringLiteral("the"));
    EXPECT_EQ(f.cells->GetCellEx(2, 2), QStringLiteral("bad one")) << "old marks go before the check";
    // With marking on, "bad one" is wrapped and CheckCell reports false. Cell (1, 1) now holds
    // "the", which passes.
    checker.UseMarkErrorFlag = true;
    EXPECT_FALSE(f.cells->CheckCell(2, 2));
    EXPECT_EQ(f.cells->GetCellEx(2, 2), QStringLiteral("<e>bad one</e>"));
    EXPECT_TRUE(f.cells->CheckCell(1, 1));
}

// LinearFill(false) writes "1:1"-style text into normal cells only. FormatFill(true) feeds column
// and row to the format on every cell, so (0, 2) gets "0-2". The counter hands RandomFill 0, 1, 2
// and 3 for the four normal cells, and (2, 2) gets the last.
TEST(ExtGridTypedTest, FillsCoverTheNormalOrAllCells)
{
    TExtCellsFixture f(3, 3);
    f.cells->LinearFill(false);
    EXPECT_EQ(f.cells->GetCellEx(1, 1), QStringLiteral("1:1"));
    EXPECT_EQ(f.cells->GetCellEx(0, 0), QString());
    f.cells->FormatFill(true, QStringLiteral("%d-%d"));
    EXPECT_EQ(f.cells->GetCellEx(0, 2), QStringLiteral("0-2"));
    int next = 0;
    f.cells->RandomFill(false, 10, [&](int bound) { return next++ % bound; });
    EXPECT_EQ(f.cells->GetCellEx(2, 2), QStringLiteral("3"));
}

// Each entry fills the header cell of its index, and a backslash followed by n becomes a carriage
// return. The list from ColumnHeaders() is live, so adding to it fills a third header at once. The
// empty first row entry is for row 0, so "first" lands in row 1.
TEST(ExtGridTypedTest, HeaderListsWriteTheFixedCells)
{
    TExtCellsFixture f(3, 3);
    platform::TStringList headers;
    headers.Add(QStringLiteral("Name"));
    headers.Add(QStringLiteral("Two\\nlines"));
    f.cells->SetColumnHeaders(headers);
    EXPECT_EQ(f.cells->GetCellEx(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(f.cells->GetCellEx(1, 0), QStringLiteral("Two\rlines"));
    f.cells->ColumnHeaders().Add(QStringLiteral("Third"));
    EXPECT_EQ(f.cells->GetCellEx(2, 0), QStringLiteral("Third")) << "a change of the list shows at once";
    platform::TStringList rows;
    rows.Add(QString());
    rows.Add(QStringLiteral("first"));
    f.cells->SetRowHeaders(rows);
    EXPECT_EQ(f.cells->GetCellEx(0, 1), QStringLiteral("first"));
}

// Untouched cells read clNone and 0 without gaining properties. Reading WordWraps, which defaults
// to true, does create them.
TEST(ExtGridTypedTest, AttributeReadsCreateNothingButWordWraps)
{
    TExtCellsFixture f(3, 3);
    EXPECT_EQ(f.cells->Colors(1, 1), platform::clNone);
    EXPECT_EQ(f.cells->FontSizes(1, 1), 0);
    EXPECT_FALSE(f.cells->HasCellProperties(1, 1));
    EXPECT_TRUE(f.cells->WordWraps(1, 1));
    EXPECT_TRUE(f.cells->HasCellProperties(1, 1));
    f.cells->SetAlignments(2, 2, platform::taCenter);
    EXPECT_EQ(f.cells->Alignments(2, 2), platform::taCenter);
}

// Column -1 reads as ctEmpty without failing. An application object set with SetGraphicObjectEx is
// not a cell graphic: CellGraphicOf gives null and FreeCellGraphic refuses it. A new graphic is
// ctNone until it is given a kind, and RemoveCellGraphicOfType acts only on a matching kind.
TEST(ExtGridTypedTest, CellTypesOfGraphicsAndOtherObjects)
{
    TExtCellsFixture f(3, 3);
    EXPECT_EQ(f.cells->CellTypeOf(-1, 0), grid::ctEmpty);
    EXPECT_EQ(f.cells->CellTypeOf(1, 1), grid::ctEmpty);
    struct TAppObject : platform::TObject {
    } app;
    f.cells->SetGraphicObjectEx(1, 1, &app);
    EXPECT_EQ(f.cells->CellGraphicOf(1, 1), nullptr);
    EXPECT_EQ(f.cells->CellTypeOf(1, 1), grid::ctEmpty);
    EXPECT_FALSE(f.cells->FreeCellGraphic(1, 1)) << "an application object is not the grid's to free";
    grid::TCellGraphic *g = f.cells->CreateCellGraphic(2, 2);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(f.cells->CellTypeOf(2, 2), grid::ctNone);
    g->SetCheckBox(true, false, false, grid::haBeforeText, grid::vaTop);
    EXPECT_FALSE(f.cells->RemoveCellGraphicOfType(2, 2, grid::ctIcon));
    EXPECT_TRUE(f.cells->RemoveCellGraphicOfType(2, 2, grid::ctCheckBox));
    EXPECT_EQ(f.cells->CellGraphicOf(2, 2), nullptr);
    // The object is a local of this test, so the cell is cleared before the object leaves scope.
    f.cells->SetGraphicObjectEx(1, 1, nullptr);
}

// Rows 1, 3 and 5 get checked boxes. Row 4 gets a box with other flags, and its cell holds "Y",
// the default CheckTrue text. It is removed too, leaving only fixed row 0 and row 2.
TEST(ExtGridTypedTest, RemoveCheckedRowsFollowsTheBoxes)
{
    TExtCellsFixture f(2, 6);
    for (int r = 1; r < 6; ++r) {
        f.cells->SetCellEx(0, r, QString::number(r));
        f.cells->CreateCellGraphic(1, r)->SetCheckBox(r % 2 == 1, false, false, grid::haBeforeText, grid::vaTop);
    }
    f.cells->SetCellEx(1, 4, QStringLiteral("Y"));
    f.cells->CreateCellGraphic(1, 4)->SetCheckBox(false, true, false, grid::haBeforeText, grid::vaTop);
    f.cells->RemoveCheckedRows(1, true);
    EXPECT_EQ(f.Column(0), Texts({"", "2"}));
}
