// A drop-down editor writes the cell the user sees, and nothing else: with
// a hidden column, a moved column and a merged cell the value lands in the
// displayed cell (a merge's base cell); Escape leaves every cell, the row's
// modified flag and the undo history as they were, also after the memo
// wrote its text into the cell while typing.

#include "tests/grid/dropdown/DropDownEditorFixture.h"

#include "grid/core/UndoRedo.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace dropdowneditortest {
namespace {

using grid::TEditorType;
using TCell = std::pair<int, int>; // real column, row

struct TLayout {
    const char *name;
    std::function<void(grid::TExtStringGrid &)> arrange;
};

std::map<TCell, QString> AllCells(grid::TExtStringGrid &g)
{
    std::map<TCell, QString> cells;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.AllColCount(); ++c)
            cells[{c, r}] = g.Cells(c, r);
    return cells;
}

TEST(GridDropDownRoad, TheValueLandsInTheDisplayedCellAndEscapeLeavesEverything)
{
    const TLayout layouts[] = {
        {"plain", [](grid::TExtStringGrid &) {}},
        {"hidden column", [](grid::TExtStringGrid &g) { g.HideColumn(1); }},
        {"moved column", [](grid::TExtStringGrid &g) { g.MoveColumn(3, 1); }},
        {"merged cell", [](grid::TExtStringGrid &g) { g.MergeCells(2, 2, 2, 1); }},
    };
    struct TKind {
        TEditorType kind;
        const char *typed;
    };
    const TKind kinds[] = {
        {grid::edMemoDropDown, "new"},
        {grid::edCalculatorDropDown, "7"},
        {grid::edTrackbarDropDown, "7"},
    };
    for (const TLayout &layout : layouts)
        for (const TKind &k : kinds)
            for (const Qt::Key endKey : {Qt::Key_Escape, Qt::Key_Return}) {
                SCOPED_TRACE(testing::Message() << layout.name << ", kind " << int(k.kind) << ", "
                                                << (endKey == Qt::Key_Escape ? "Escape" : "Enter"));
                TEditorFixture t(k.kind);
                t.g->OnGetEditorType = [&t](platform::TObject *, int, int, TEditorType &editor) { editor = t.Kind; };
                grid::TExtGridUndoRedo undo;
                t.g->SetUndoRedo(&undo);
                t.g->SetFixedCols(1); // a committed edit marks its row
                layout.arrange(*t.g);
                // The displayed cell (2, 2) holds a number all three kinds take.
                const int real = t.g->RealColIndex(2);
                t.g->SetCells(real, 2, QStringLiteral("5"));
                const std::map<TCell, QString> before = AllCells(*t.g);

                t.Goto(2, 2);
                t.Key(Qt::Key_F2);
                ASSERT_TRUE(t.EditorOpen());
                t.Type(QString::fromLatin1(k.typed));
                const QString shown = t.Editor()->Text();
                t.Key(endKey);
                QCoreApplication::processEvents();

                const std::map<TCell, QString> after = AllCells(*t.g);
                std::map<TCell, QString> expected = before;
                if (endKey == Qt::Key_Return) {
                    // What the editor showed, in the kind's own format (the
                    // calculator writes two decimals).
                    const QString written = after.at({real, 2});
                    EXPECT_TRUE(written.startsWith(shown)) << written.toStdString() << " for " << shown.toStdString();
                    expected[{real, 2}] = written;
                    // A merge's covered cell reads its base cell.
                    if (t.g->IsMergedNonBaseCell(3, 2) && t.g->BaseCell(3, 2).X == 2)
                        expected[{3, 2}] = written;
                }
                for (const auto &[cell, text] : expected)
                    EXPECT_EQ(after.at(cell), text) << "cell " << cell.first << "," << cell.second;
                EXPECT_FALSE(t.g->EditModeOn());
                if (endKey == Qt::Key_Escape) {
                    EXPECT_FALSE(t.g->GetRowModified(t.g->RealRowIndex(2)));
                    EXPECT_EQ(undo.Level(), 0);
                    EXPECT_TRUE(undo.Items().empty());
                } else {
                    EXPECT_TRUE(t.g->GetRowModified(t.g->RealRowIndex(2)));
                    EXPECT_EQ(undo.Level(), 1);
                }
                t.g->SetUndoRedo(nullptr);
            }
}

} // namespace
} // namespace dropdowneditortest
