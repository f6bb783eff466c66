// The base grid widget: navigation over merged blocks by keys and wheel,
// block rectangles out of view, the cell path through the widget, the undo
// recorder's wiring and the freeing at teardown.

#include "tests/grid/core/BaseGridFixture.h"

#include "platform/core/Persistent.h"

#include <gtest/gtest.h>

using namespace platform;
using grid::TBaseGrid;
using grid::TCellProperties;
using grid::TExtGridUndoRedo;
using gridtest::TBaseGridFixture;

namespace {

// Sentinels stored in TStep::key instead of a Qt key. Being negative, they cannot match a Qt::Key
// code, and the loop below turns them into a wheel delta of -120 for WheelDown or 120 for WheelUp
// instead of a key click.
constexpr int WheelDown = -1;
constexpr int WheelUp = -2;

// One action and the (column, row) that must be current right after it. The steps of a row run in
// order, each starting where the previous one left the current cell.
struct TStep {
    int key; // a Qt key, or WheelDown / WheelUp
    TPoint expected;
};

struct TNavigationRow {
    const char *name;
    // For example, TRect(3, 2, 2, 2) merges columns 3..4 and rows 2..3, while TRect(0, 2, 3, 1)
    // merges columns 0..2 of row 2 alone.
    TRect block; // Left, Top = base cell; Right, Bottom = spans
    TPoint start;
    // When true, the grid is mirrored, so Left moves towards higher columns.
    bool rightToLeft;
    std::vector<TStep> steps;
};

} // namespace

TEST(BaseGridNavigation, ArrowKeysAndTheWheelStepOverMergedBlocks)
{
    // Each row names its case; the name is printed through SCOPED_TRACE when an expectation fails.
    const TNavigationRow rows[] = {
        {"Right enters a block at its base and leaves it past its last column", TRect(2, 2, 2, 2), {1, 2}, false,
         {{Qt::Key_Right, {2, 2}}, {Qt::Key_Right, {4, 2}}, {Qt::Key_Left, {2, 2}}, {Qt::Key_Left, {1, 2}}}},
        {"Down and Up step over the block", TRect(2, 2, 2, 2), {2, 1}, false,
         {{Qt::Key_Down, {2, 2}}, {Qt::Key_Down, {2, 4}}, {Qt::Key_Up, {2, 2}}, {Qt::Key_Up, {2, 1}}}},
        {"a key into the block's lower row lands on its base", TRect(2, 2, 2, 2), {1, 3}, false,
         {{Qt::Key_Right, {2, 2}}, {Qt::Key_Right, {4, 2}}}},
        {"a three-wide block is one step", TRect(2, 2, 3, 1), {1, 2}, false,
         {{Qt::Key_Right, {2, 2}}, {Qt::Key_Right, {5, 2}}, {Qt::Key_Left, {2, 2}}}},
        {"from a non-base cell Left lands just left of the block", TRect(3, 2, 2, 2), {4, 3}, false,
         {{Qt::Key_Left, {2, 3}}}},
        {"from a non-base cell Up lands just above the block", TRect(3, 3, 2, 2), {4, 4}, false,
         {{Qt::Key_Up, {4, 2}}}},
        {"from a non-base cell Right and Down leave past the block", TRect(2, 2, 2, 2), {2, 3}, false,
         {{Qt::Key_Right, {4, 3}}, {Qt::Key_Left, {2, 2}}, {Qt::Key_Down, {2, 4}}}},
        {"right to left, Left steps over the block towards higher columns", TRect(2, 2, 2, 2), {1, 2}, true,
         {{Qt::Key_Left, {2, 2}}, {Qt::Key_Left, {4, 2}}, {Qt::Key_Right, {2, 2}}}},
        {"a block reaching into the fixed column keeps the current cell in its normal part", TRect(0, 2, 3, 1),
         {3, 2}, false,
         {{Qt::Key_Left, {2, 2}}, {Qt::Key_Left, {1, 2}}, {Qt::Key_Right, {3, 2}}}},
        {"the wheel steps over the block as Down and Up do", TRect(2, 2, 2, 2), {2, 1}, false,
         {{WheelDown, {2, 2}}, {WheelDown, {2, 4}}, {WheelUp, {2, 2}}, {WheelUp, {2, 1}}}},
    };
    // Every row builds a new fixture, so a merge, an orientation or a current cell from one row
    // never reaches the next.
    for (const TNavigationRow &row : rows) {
        SCOPED_TRACE(row.name);
        TBaseGridFixture f;
        // This is called for false rows too, so every row sets its orientation explicitly before
        // the merge and the first move.
        f.grid->ChangeGridOrientation(row.rightToLeft);
        f.grid->MergeCells(row.block.Left, row.block.Top, row.block.Right, row.block.Bottom);
        // This places the current cell, which may be a non-base cell of the block, such as (4, 3)
        // in a block based at (3, 2).
        f.grid->MoveColRow(row.start.X, row.start.Y, true, true);
        for (const TStep &step : row.steps) {
            // Under Qt's wheel convention, 120 is one notch and a negative delta scrolls down, so
            // WheelDown must act like Key_Down.
            if (step.key == WheelDown || step.key == WheelUp)
                f.Wheel(step.key == WheelDown ? -120 : 120);
            else
                f.Key(step.key);
            // The key code is printed in hex because Qt's special keys are large values such as
            // Key_Right.
            EXPECT_EQ(f.grid->Current(), step.expected) << "after key " << std::hex << step.key;
        }
    }
}

TEST(BaseGridCells, BlockRectanglesFromSizesOutOfView)
{
    // The fixture's cells are 50 by 20 with one fixed row and one fixed column, which the
    // rectangles below rely on.
    TBaseGridFixture f;
    f.grid->SetColCount(12);
    f.grid->SetRowCount(30);
    f.grid->MergeCells(2, 2, 2, 2);
    // The first scrolled column and row become 3, which lies inside the block of columns and rows
    // 2..3.
    f.grid->SetLeftCol(3);
    f.grid->SetTopRow(3);
    // Rows 2..3 and columns 2..3; row 3 and column 3 are the first scrolled
    // ones, so the block reaches under the fixed row and column.
    EXPECT_EQ(f.grid->CellRect(3, 3), TRect(0, 0, 100, 40));
    // Now the whole block lies left of and above the first scrolled cell (4, 4). Column 3 lies at
    // x 0..50 and column 2 at -50..0, and likewise rows span -20..20.
    f.grid->SetLeftCol(4);
    f.grid->SetTopRow(4);
    EXPECT_EQ(f.grid->CellRect(2, 2), TRect(-50, -20, 50, 20)) << "wholly scrolled out: negative coordinates";
    // Any cell of the block answers the block's rectangle, not its own.
    EXPECT_EQ(f.grid->CellRect(2, 3), f.grid->CellRect(2, 2));
    EXPECT_EQ(f.grid->CellRect(6, 1), TRect(0, 0, 50, 20)) << "an unmerged cell out of view: its size at (0, 0)";
    // Column 5 follows the fixed column (0..50) and column 4 (50..100), so it lies at 100..150.
    // Row 5 likewise lies at 40..60.
    EXPECT_EQ(f.grid->CellRect(5, 5), TRect(100, 40, 150, 60));
    // A block cell's size is the whole block: 2 × 50 by 2 × 20.
    EXPECT_EQ(f.grid->CellSize(3, 3), TPoint(100, 40));
}

TEST(BaseGridCells, TheCellPathThroughTheWidget)
{
    TBaseGridFixture f;
    // This covers columns 1..3 and rows 1..2, with base (1, 1).
    f.grid->MergeCells(1, 1, 3, 2);
    // The text is written through a non-base cell and lands on the base. Reading it through
    // another block cell, (2, 1), gives the same text, while the raw store at (3, 2) stays empty.
    f.grid->SetCells(3, 2, QStringLiteral("block"));
    EXPECT_EQ(f.grid->GridCells(1, 1), QStringLiteral("block"));
    EXPECT_EQ(f.grid->Cells(2, 1), QStringLiteral("block"));
    EXPECT_TRUE(f.grid->GridCells(3, 2).isEmpty());

    // The value 42 is stored as an integer in the cell's object slot.
    f.grid->SetObjects(5, 5, 42);
    EXPECT_EQ(f.grid->Objects(5, 5), quintptr(42));
    EXPECT_TRUE(f.grid->Cells(5, 5).isEmpty()) << "an object leaves an empty text empty";
    // The grid's own object slot holds the cell's properties, while Objects still answers the
    // application's value.
    EXPECT_EQ(f.grid->GridObjects(5, 5), f.grid->CellProperties(5, 5));

    // The display hooks: rows below the normal row count only.
    f.grid->CellData().SetNormalRowCount(4);
    // Row 3 is below the normal row count of 4, so the hooks apply to it; row 6 is not.
    f.grid->SetCells(5, 3, QStringLiteral("ab"));
    f.grid->SetCells(5, 6, QStringLiteral("ab"));
    f.grid->OnGetDisplText = [](TObject *, int, int, QString &value) { value += QLatin1Char('!'); };
    EXPECT_EQ(f.grid->Cells(5, 3), QStringLiteral("ab!"));
    // With both hooks set, the expectation shows the plain hook's '!' and the wide hook's upper
    // case together. The result comes back as "|\" followed by each character preceded by a NUL
    // character.
    f.grid->OnGetDisplWideText = [](TObject *, int, int, QString &value) { value = value.toUpper(); };
    EXPECT_EQ(f.grid->Cells(5, 3), QStringLiteral("|\\") + QChar(0) + QLatin1Char('A') + QChar(0) + QLatin1Char('B') +
                                       QChar(0) + QLatin1Char('!'))
        << "the wide answer is escaped";
    EXPECT_EQ(f.grid->Cells(5, 6), QStringLiteral("ab")) << "at or above the normal row count: raw";
    // The merges, objects and hooks above must leave the cell store internally consistent.
    EXPECT_TRUE(f.grid->CellData().isConsistent());
}

TEST(BaseGridCells, TheUndoRecorderAndTheGridForgetEachOther)
{
    TBaseGridFixture f;
    auto undo = std::make_unique<TExtGridUndoRedo>();
    // The link runs both ways: the recorder's Grid answers this grid seen as its undo base.
    f.grid->SetUndoRedo(undo.get());
    EXPECT_EQ(undo->Grid(), static_cast<grid::TUndoRedoGrid *>(f.grid));
    f.grid->SetCells(4, 5, QStringLiteral("new"));
    // The cell is changed first and then registered with its old and new text. Undo writes "old"
    // back and Redo writes "new".
    undo->RegisterChange(4, 5, QStringLiteral("old"), QStringLiteral("new"));
    undo->Undo();
    EXPECT_EQ(f.grid->Cells(4, 5), QStringLiteral("old"));
    EXPECT_EQ(f.grid->Current(), TPoint(4, 5)) << "the undone cell becomes the current one";
    undo->Redo();
    EXPECT_EQ(f.grid->Cells(4, 5), QStringLiteral("new"));
    // Destroying the recorder must clear the grid's pointer to it, so the grid keeps no dangling
    // recorder.
    undo.reset();
    EXPECT_EQ(f.grid->UndoRedo(), nullptr);

    auto second = std::make_unique<TExtGridUndoRedo>();
    f.grid->SetUndoRedo(second.get());
    // Destroying the form takes the grid with it, and the grid must clear the second recorder's
    // pointer in turn.
    f.form.reset();
    EXPECT_EQ(second->Grid(), nullptr);
    second->Undo(); // nothing to work on: nothing happens
}

namespace {

// A graphic of the class the grid frees with the cells; one that, when
// freed, tries to hand the grid another graphic object.
class TCellGraphic : public TObject {
public:
    // Live counts instances across all tests. The teardown test compares it with a value taken at
    // its start, not with zero.
    TCellGraphic() { ++Live; }
    // If Grid is set, the destructor calls SetGraphicObjects on the grid while the grid is tearing
    // down. The teardown test checks that this leaves nothing new alive.
    ~TCellGraphic() override
    {
        --Live;
        if (Grid)
            Grid->SetGraphicObjects(1, 1, Spare);
    }
    static inline int Live = 0;
    TBaseGrid *Grid = nullptr;
    TObject *Spare = nullptr;
};

// This is a plain object owned by the test's stack. If the grid freed it, it would be freed twice
// when the test leaves its scope.
class TAppGraphic : public TObject {};

} // namespace

TEST(BaseGridCells, TeardownFreesPropertiesAndCellGraphicsButNotTheApplicationsObjects)
{
    // Baselines are taken before the fixture exists, so the checks do not depend on what earlier
    // tests left alive.
    const int properties = TCellProperties::LiveCount();
    const int graphics = TCellGraphic::Live;
    TAppGraphic appGraphic;
    {
        TBaseGridFixture f;
        f.grid->MergeCells(2, 2, 2, 2);
        auto *graphic = new TCellGraphic;
        graphic->Grid = f.grid; // would give cell (1, 1) properties while the grid goes
        graphic->Spare = &appGraphic;
        // The grid-freed kind goes to (3, 4) and the application's object to (5, 5). Both rows are
        // cut off by the row count below.
        f.grid->SetGraphicObjects(3, 4, graphic);
        f.grid->SetGraphicObjects(5, 5, &appGraphic);
        f.grid->SetRowCount(3); // the block and the graphics are cut off, not freed
        // Exactly the one graphic made here is still alive, since cutting rows does not free it.
        EXPECT_EQ(TCellGraphic::Live, graphics + 1);
        EXPECT_GT(TCellProperties::LiveCount(), properties);
    }
    EXPECT_EQ(TCellGraphic::Live, graphics) << "freed with the grid, nothing new taken while it went";
    EXPECT_EQ(TCellProperties::LiveCount(), properties);
}
