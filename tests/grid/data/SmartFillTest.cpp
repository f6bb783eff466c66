// Pasting into a selection with the smart clipboard: one value
// everywhere, date, time, number and integer series under the regional
// settings, repeated text, and nothing more when the pasted block already
// covers the selection.

#include "tests/grid/data/ClipboardGrid.h"

#include "platform/controls/Clipboard.h"
#include "platform/core/FormatSettings.h"
#include "tests/support/InputFakes.h"

using namespace grid;
using namespace cliptest;

namespace {

// Builds settings from a decimal separator, then sets the short date format and date separator;
// the defaults give day-first dates with slashes.
platform::TFormatSettings Settings(QChar decimal, const QString &shortDate = QStringLiteral("dd/mm/yyyy"),
                                   QChar dateSep = u'/')
{
    platform::TFormatSettings s = platform::FormatSettingsWithDecimal(decimal);
    s.ShortDateFormat = shortDate;
    s.DateSeparator = dateSep;
    return s;
}

struct TFillCase {
    const char *name;
    platform::TFormatSettings settings;
    int cols, rows;
    // Cells as text: '|' between columns and '/' between rows. For example, "1|2|/3|4|" is 3
    // columns by 2 rows with the third column empty.
    QString before;            // the grid's cells before
    // Left, top, right, bottom; for example, {0, 0, 4, 0} is the first five cells of row 0.
    platform::TGridRect sel;
    QString clipboard;         // the clipboard's text
    QString after;             // the grid's cells after
    // Read-only cells, written "col,row".
    QStringList readOnly = {};
    // When set, read-only cells take the pasted values too, as the "clipboard always" case shows.
    bool always = false;
};

TEST(SmartFill, Table)
{
    const auto us = Settings(u'.');
    const auto eu = Settings(u',', QStringLiteral("dd.mm.yyyy"), u'.');
    // Series step from the first two values: 1 and 3 give 5, 7, 9; 10 and 7 give 4, 1. Numbers
    // come out with two decimals in the regional separator. Dates a month apart keep the second
    // date's day, so 31.01 and 28.02 give 28.03, and a day step crosses the month end. Text
    // repeats in a cycle. A block or line that already fills the selection is pasted as it is.
    const TFillCase cases[] = {
        {"block covering the selection fills nothing", us, 3, 2, "||/||", {0, 0, 1, 1}, "1\t2\r\n3\t4\r\n",
         "1|2|/3|4|"},
        {"one value everywhere", us, 3, 3, "", {0, 0, 2, 2}, "v", "v|v|v/v|v|v/v|v|v"},
        {"one value skips read-only cells", us, 3, 3, "", {0, 0, 2, 2}, "v", "v|v|v/v||v/v|v|v", {"1,1"}},
        {"one value with clipboard always", us, 3, 3, "", {0, 0, 2, 2}, "v", "v|v|v/v|v|v/v|v|v", {"1,1"}, true},
        {"integer series in a row", us, 5, 1, "", {0, 0, 4, 0}, "1\t3", "1|3|5|7|9"},
        {"integer series in a column", us, 1, 4, "", {0, 0, 0, 3}, "10\r\n7", "10/7/4/1"},
        {"number series, decimal point", us, 5, 1, "", {0, 0, 4, 0}, "1.5\t2", "1.50|2.00|2.50|3.00|3.50"},
        {"number series, decimal comma", eu, 5, 1, "", {0, 0, 4, 0}, "1,5\t2", "1,50|2,00|2,50|3,00|3,50"},
        {"number series skips read-only cells", us, 4, 1, "", {0, 0, 3, 0}, "0.5\t1", "0.50|1.00||2.00", {"2,0"}},
        {"dates a month apart", us, 4, 1, "", {0, 0, 3, 0}, "15/01/2026\t15/02/2026",
         "15/01/2026|15/02/2026|15/03/2026|15/04/2026"},
        {"dates a month apart, day first with dots", eu, 1, 3, "", {0, 0, 0, 2}, "31.01.2026\r\n28.02.2026",
         "31.01.2026/28.02.2026/28.03.2026"},
        {"dates a day apart", us, 3, 1, "", {0, 0, 2, 0}, "28/02/2026\t01/03/2026", "28/02/2026|01/03/2026|02/03/2026"},
        {"times", us, 4, 1, "", {0, 0, 3, 0}, "10:00:00\t10:30:00", "10:00:00|10:30:00|11:00:00|11:30:00"},
        {"text repeats in a row", us, 5, 1, "", {0, 0, 4, 0}, "a\tb", "a|b|a|b|a"},
        {"text repeats in a column", us, 1, 5, "", {0, 0, 0, 4}, "a\r\nb\r\nc\r\n", "a/b/c/a/b"},
        {"a one-row copy that fills the selection stays", us, 3, 1, "", {0, 0, 2, 0}, "1\t5\t2", "1|5|2"},
    };
    for (const TFillCase &t : cases) {
        // Each case gets its own settings, clipboard and grid; the scoped objects put the settings
        // and clipboard back at the end of the iteration.
        platform::ScopedFormatSettings settings(t.settings);
        testsupport::TMemoryClipboard clipboard;
        platform::ScopedClipboard scoped(&clipboard);
        clipboard.SetAsText(t.clipboard);
        ClipGrid f(t.cols, t.rows);
        f.grid->Navigation().SetAllowSmartClipboard(true);
        f.grid->Navigation().SetAllowClipboardAlways(t.always);
        // With growing off, a paste cannot add rows or columns, so the grid keeps cols x rows and
        // Cells() can be compared as written.
        f.grid->Navigation().SetAllowClipboardColGrow(false);
        f.grid->Navigation().SetAllowClipboardRowGrow(false);
        f.ReadOnly(t.readOnly);
        f.Fill(t.before);
        f.grid->SetSelection(t.sel);
        f.grid->PasteSelectionFromClipboard();
        EXPECT_EQ(f.Cells(), t.after) << t.name;
    }
}

TEST(SmartFill, ACoveringBlockReturnsItsCountAndStartsNoFill)
{
    testsupport::TMemoryClipboard clipboard;
    platform::ScopedClipboard scoped(&clipboard);
    clipboard.SetAsText("1\t2\r\n3\t4\r\n");
    ClipGrid f(3, 3);
    f.grid->Navigation().SetAllowSmartClipboard(true);
    int fields = 0, lines = 0;
    // The block is first pasted at (0, 0) to take its count. Then, with the hook log cleared,
    // pasting over the same 2 x 2 selection logs imports but no begin, so no fill starts.
    EXPECT_EQ(f.grid->PasteClipboardAt(0, 0, fields, lines), 5);
    f.grid->SetSelection({0, 0, 1, 1});
    f.grid->Hooks.clear();
    f.grid->PasteSelectionFromClipboard();
    EXPECT_FALSE(f.grid->Hooks.contains("begin")) << f.grid->Hooks.join(u';').toStdString();
    EXPECT_EQ(f.grid->Hooks.first(), "import 0 -1");
    EXPECT_EQ(f.grid->Hooks.last(), "import 2 -1");
}

TEST(SmartFill, OneValueFiresTheEventsForEveryCellButTheFirstAndTakesCheckBoxStates)
{
    testsupport::TMemoryClipboard clipboard;
    platform::ScopedClipboard scoped(&clipboard);
    clipboard.SetAsText(QStringLiteral("Y"));
    ClipGrid f(2, 2);
    // Column 0 holds check boxes, so the pasted "Y" sets a state rather than only a text.
    f.grid->AddCheckBoxColumn(0);
    f.grid->Navigation().SetAllowSmartClipboard(true);
    QStringList log;
    f.grid->OnClipboardBeforePasteCell = [&](platform::TObject *, int c, int r, QString &v, bool &allow) {
        log << QStringLiteral("%1,%2 %3").arg(c).arg(r).arg(v);
        // Refusing (1, 0) leaves that cell empty while the fill goes on to (1, 1).
        allow = !(c == 1 && r == 0);
    };
    f.grid->SetSelection({0, 0, 1, 1});
    f.grid->PasteSelectionFromClipboard();
    // The text block's own event for the first cell, then the fill's.
    EXPECT_EQ(log, QStringList({"0,0 Y", "0,1 Y", "1,0 Y", "1,1 Y"}));
    bool state = false;
    ASSERT_TRUE(f.grid->GetCheckBoxState(0, 1, state));
    EXPECT_TRUE(state);
    EXPECT_EQ(f.grid->Cells(1, 0), "");
    EXPECT_EQ(f.grid->Cells(1, 1), "Y");
}

TEST(SmartFill, OneLineGoesIntoEveryRowOfABlockSelection)
{
    testsupport::TMemoryClipboard clipboard;
    platform::ScopedClipboard scoped(&clipboard);
    clipboard.SetAsText("a\tb");
    ClipGrid f(2, 3);
    f.grid->Navigation().SetAllowSmartClipboard(true);
    f.grid->SetSelection({0, 0, 1, 2});
    f.grid->PasteSelectionFromClipboard();
    // A single line "a\tb" is repeated down every row of a 2 x 3 selection, and the selection
    // keeps its bottom row 2.
    EXPECT_EQ(f.Cells(), "a|b/a|b/a|b");
    EXPECT_EQ(f.grid->Selection().Bottom, 2);
}

} // namespace
