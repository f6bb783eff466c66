// Every write of a cell's text that comes from the user or from a
// program-level operation lands in the cell the user sees, by its real
// column: a hidden column's cells keep their texts, and so does every
// other cell.

#include "tests/grid/editing/EditFixture.h"

#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace gridtest {
namespace {

using TCell = std::pair<int, int>; // real column, row

// A table like the window's with its first column hidden: displayed
// column 0 is real column 1, displayed column 1 the combo-list column 2.
struct THiddenColumnTable : TEditFixture {
    // The column is hidden before the snapshot, so Before records every real column, the hidden
    // one included, as it stands before the action.
    THiddenColumnTable()
    {
        g->HideColumn(0);
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->AllColCount(); ++c)
                Before[{c, r}] = g->Cells(c, r);
    }
    // Every cell as it was, but for the expected ones.
    void ExpectOnly(const std::map<TCell, QString> &changed, const char *name) const
    {
        // Only cells that are in the snapshot are checked; each should equal its entry in changed
        // if it has one, and its snapshot text otherwise.
        for (const auto &[cell, text] : Before) {
            const auto it = changed.find(cell);
            const QString expected = it == changed.end() ? text : it->second;
            EXPECT_EQ(g->Cells(cell.first, cell.second), expected)
                << name << ": cell " << cell.first << "," << cell.second;
        }
    }
    // Keyed by real column and row, so cells of the hidden column are compared too.
    std::map<TCell, QString> Before;
};

TEST(CellTextRoad, TypingIntoTheCellBesideAHiddenColumnKeepsTheHiddenCell)
{
    // Hide column 0, go to the displayed cell (0, 2) (real column 1), F2,
    // type "X", Enter.
    THiddenColumnTable t;
    // Displayed cell (0, 2) is real cell (1, 2).
    t.Goto(0, 2);
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("X"));
    EXPECT_EQ(t.g->Cells(0, 2), QStringLiteral("c0r2")) << "while typing";
    // F2 keeps the cell's text and puts the typing after it, and the real cell shows each
    // keystroke before Enter is pressed.
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("c1r2X")) << "the cell follows the typing";
    t.Key(Qt::Key_Return);
    t.ExpectOnly({{{1, 2}, QStringLiteral("c1r2X")}}, "F2, X, Enter");
}

// One scenario: a name, the action it runs on a fresh table, and the cells it should change, by
// real column.
struct TRoadCase {
    const char *name;
    std::function<void(THiddenColumnTable &)> act;
    std::map<TCell, QString> changed;
};

// gtest prints a case by its name instead of its bytes.
void PrintTo(const TRoadCase &c, std::ostream *os) { *os << c.name; }

class CellTextRoadTable : public ::testing::TestWithParam<TRoadCase> {};

TEST_P(CellTextRoadTable, WritesOnlyTheCellTheUserSees)
{
    const TRoadCase &c = GetParam();
    THiddenColumnTable t;
    c.act(t);
    // Events posted by the action are handled before the cells are compared.
    QCoreApplication::processEvents();
    t.ExpectOnly(c.changed, c.name);
}

// The handler installed here always marks the value as not valid; when corrected is not empty it
// also replaces the value, and the corrected text is what the case expects to land in the cell.
void Refusing(THiddenColumnTable &t, const QString &corrected)
{
    t.g->OnCellValidate = [corrected](platform::TObject *, int, int, QString &value, bool &valid) {
        valid = false;
        if (!corrected.isEmpty())
            value = corrected;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CellTextRoadTable,
    ::testing::Values(
        TRoadCase{"TypedThenEscape",
                  [](THiddenColumnTable &t) {
                      t.Goto(0, 2);
                      // Typing without F2 opens the editor on a fresh text, and Esc drops it, so
                      // no cell changes.
                      t.Type(QStringLiteral("ab"));
                      t.Key(Qt::Key_Escape);
                  },
                  {}},
        TRoadCase{"TypedThenClickElsewhere",
                  [](THiddenColumnTable &t) {
                      t.Goto(0, 3);
                      t.Type(QStringLiteral("ab"));
                      // Moving to another cell commits the typed "ab", which replaces the old text
                      // instead of being added to it.
                      t.Click(2, 5);
                  },
                  {{{1, 3}, QStringLiteral("ab")}}},
        TRoadCase{"RefusedValue",
                  [](THiddenColumnTable &t) {
                      Refusing(t, {});
                      t.Goto(0, 2);
                      t.Type(QStringLiteral("bad"));
                      t.Key(Qt::Key_Return);
                  },
                  {}},
        TRoadCase{"HandlersCorrection",
                  [](THiddenColumnTable &t) {
                      Refusing(t, QStringLiteral("fixed"));
                      t.Goto(0, 2);
                      t.Type(QStringLiteral("bad"));
                      t.Key(Qt::Key_Return);
                  },
                  {{{1, 2}, QStringLiteral("fixed")}}},
        TRoadCase{"ComboListCommit",
                  [](THiddenColumnTable &t) {
                      t.Goto(1, 2);
                      t.Key(Qt::Key_F2);
                      t.Key(Qt::Key_Down);
                      // Displayed column 1 is real column 2, the combo-list column. Down and
                      // Return commit "On" only there.
                      t.Key(Qt::Key_Return);
                  },
                  {{{2, 2}, QStringLiteral("On")}}},
        TRoadCase{"SetCellEditValue",
                  [](THiddenColumnTable &t) { t.g->SetCellEditValue(2, 4, QStringLiteral("v")); },
                  {{{2, 4}, QStringLiteral("v")}}},
        TRoadCase{"SetCurrentCellText",
                  [](THiddenColumnTable &t) {
                      t.Goto(0, 4);
                      t.g->SetCurrentCellText(QStringLiteral("w"));
                  },
                  {{{1, 4}, QStringLiteral("w")}}},
        TRoadCase{"PlatformRowsWrite",
                  [](THiddenColumnTable &t) {
                      platform::TStringList row;
                      row.Add(QStringLiteral("a"));
                      row.Add(QStringLiteral("b"));
                      row.Add(QStringLiteral("c"));
                      // Through the TStringGrid view, column 0 is the first shown column, so the
                      // three strings fill real columns 1 to 3 of row 3 and the hidden cell keeps
                      // its text.
                      static_cast<platform::TStringGrid *>(t.g)->SetRows(3, row);
                  },
                  {{{1, 3}, QStringLiteral("a")}, {{2, 3}, QStringLiteral("b")}, {{3, 3}, QStringLiteral("c")}}},
        TRoadCase{"PlatformCellsWrite",
                  [](THiddenColumnTable &t) {
                      // Displayed column 0 maps to real column 1.
                      static_cast<platform::TStringGrid *>(t.g)->SetCells(0, 5, QStringLiteral("p"));
                  },
                  {{{1, 5}, QStringLiteral("p")}}}),
    [](const ::testing::TestParamInfo<TRoadCase> &info) { return std::string(info.param.name); });

TEST(CellTextRoad, ThePlatformRowsReadTheCellsTheUserSees)
{
    THiddenColumnTable t;
    // The platform row holds only the shown columns, three of them: its first string comes from
    // real column 1 and its third from real column 3.
    const std::unique_ptr<platform::TStringList> row = static_cast<platform::TStringGrid *>(t.g)->Rows(2);
    ASSERT_EQ(row->Count(), 3);
    EXPECT_EQ(row->Strings(0), QStringLiteral("c1r2"));
    EXPECT_EQ(row->Strings(2), QStringLiteral("c3r2"));
}

TEST(CellTextRoad, APlatformObjectWriteNeverReplacesACellsProperties)
{
    THiddenColumnTable t;
    t.g->SetColors(1, 2, 0x123456);
    platform::TObject marker;
    // Displayed column 0 of the platform view is real column 1, the cell whose colour was just
    // set.
    static_cast<platform::TStringGrid *>(t.g)->SetObjects(0, 2, &marker);
    EXPECT_EQ(t.g->Colors(1, 2), 0x123456u) << "the properties stay";
    // Objects returns the stored pointer as an integer, and the colour set before still holds
    // beside it.
    EXPECT_EQ(t.g->Objects(1, 2), reinterpret_cast<quintptr>(&marker));
    EXPECT_TRUE(t.g->Model().isConsistent());
}

} // namespace
} // namespace gridtest
