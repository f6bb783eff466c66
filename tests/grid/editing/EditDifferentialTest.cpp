// The string grid widget against the cell model's naive reference, with
// edits made through the editor as a user makes them (F2 or typing, text,
// then Enter, Escape or a click on another cell) between random row and
// column operations: hidden and moved columns, hidden rows, merged cells.
// After every step the model must agree with the reference; a failure
// prints the seed and the last steps.

#include "tests/grid/core/GridModelDriver.h"
#include "tests/grid/editing/EditFixture.h"

#include <gtest/gtest.h>


namespace gridtest {
namespace {

// New cell properties start as the reference expects them (a plain
// model's defaults), not in the widget's colours.
class TPlainDefaultsGrid : public grid::TExtStringGrid {
public:
    using grid::TExtStringGrid::TExtStringGrid;
    void GetCellDefaults(int, int, grid::TCellDefaults &) override {}
};

// A grid on a form large enough to show every cell the driver makes.
struct TEditedGrid {
    TEditedGrid() : f(10)
    {
        g = f.grid;
        f.form->setGeometry(20, 20, 900, 700);
        g->setGeometry(0, 0, 880, 640);
        platform::TGridOptions o = g->Options();
        o.Include(platform::goEditing);
        g->SetOptions(o);
        f.Show();
    }

    QWidget *Focus() const { return QApplication::focusWidget() ? QApplication::focusWidget() : g; }
    void Key(int key)
    {
        QTest::keyClick(Focus(), static_cast<Qt::Key>(key));
        QCoreApplication::processEvents();
    }
    void Type(const QString &text)
    {
        for (QChar ch : text)
            QTest::keyClicks(Focus(), QString(ch));
        QCoreApplication::processEvents();
    }
    bool Click(int col, int row)
    {
        const platform::TRect r = g->CellRect(col, row);
        if (r.IsEmpty())
            return false;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QCoreApplication::processEvents();
        return true;
    }

    gridtest::TStandardSuite suite;
    testsupport::TInputFakes fakes;
    testsupport::TGridForm<TPlainDefaultsGrid> f;
    TPlainDefaultsGrid *g = nullptr;
};

// One user edit of a random normal cell; false when the grid has none.
bool UserEdit(TEditedGrid &t, TGridModelDriver &driver, TByteSource &in)
{
    grid::TExtStringGrid &g = *t.g;
    grid::TExtGridCells &model = g.Model();
    const int fixedCols = model.Layout().FixedCols;
    const int fixedRows = model.Layout().FixedRows;
    if (model.ColCount() <= fixedCols || model.RowCount() <= fixedRows)
        return false;
    int col = fixedCols + in.Next(model.ColCount() - fixedCols);
    int row = fixedRows + in.Next(model.RowCount() - fixedRows);
    // A user reaches a merged block at its base cell (keys and clicks
    // keep the current cell on base cells).
    const platform::TPoint base = model.BaseCell(model.RealColIndex(col), row);
    col = model.DisplColIndex(base.X);
    row = base.Y;
    const int realCol = base.X;
    if (col < fixedCols || row < fixedRows)
        return false; // a block reaching into the fixed cells is not edited
    // With outline nodes column 0 holds them and is never the current cell.
    const int firstCol = g.HasNodes() ? std::max(fixedCols, 1) : fixedCols;
    if (col < firstCol)
        return false;

    static const char *texts[] = {"", "x", "Y", "z z"};
    const QString typed = QString::fromLatin1(texts[in.Next(4)]);
    const bool byF2 = in.Flag() || typed.isEmpty();
    const int end = in.Next(3); // Enter, Escape, a click elsewhere
    const QString before = model.GetCellEx(realCol, row);
    g.setFocus();
    g.MoveColRow(col, row, true, true);
    QCoreApplication::processEvents();
    if (byF2)
        t.Key(Qt::Key_F2);
    t.Type(typed);
    if (!g.EditorMode()) {
        ADD_FAILURE() << "no editor on " << col << "," << row;
        return false;
    }
    const QString text = byF2 ? before + typed : typed;
    // A click lands on another cell that is its own base cell.
    int target = -1;
    if (end == 2)
        for (int c = firstCol; c < model.ColCount() && target < 0; ++c)
            if (c != col && model.IsBaseCell(model.RealColIndex(c), row) && !model.IsMergedCell(model.RealColIndex(c), row))
                target = c;
    const bool markModified = model.Layout().FixedCols > 0;
    if (end == 1) {
        t.Key(Qt::Key_Escape);
        driver.UserCancelled(realCol, row);
    } else if (end == 2 && target >= 0 && t.Click(target, row)) {
        driver.UserEdited(realCol, row, text, markModified);
    } else {
        t.Key(Qt::Key_Return);
        driver.UserEdited(realCol, row, text, markModified);
    }
    EXPECT_FALSE(g.EditorMode()) << "the edit ended (end " << end << ", target " << target << ")";
    EXPECT_FALSE(g.Editing()) << "end " << end << ", target " << target << ", at " << g.Col() << "," << g.Row();
    return true;
}

TEST(GridEditDifferentialTest, UserEditsAgreeWithTheReference)
{
    const std::uint64_t firstSeed = qEnvironmentVariableIntValue("GRID_EDIT_SEED");
    const int runs = qEnvironmentVariableIsSet("GRID_EDIT_RUNS") ? qEnvironmentVariableIntValue("GRID_EDIT_RUNS") : 20;
    int edits = 0;
    const auto failures = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
    for (int run = 0; run < runs; ++run) {
        const std::uint64_t seed = firstSeed + run;
        const std::vector<std::uint8_t> bytes = SeededBytes(seed, 500);
        TByteSource in(bytes.data(), bytes.size());
        TEditedGrid t;
        TGridModelDriver driver(t.g->Model());
        int step = 0;
        while (!in.Empty()) {
            const QString before = driver.Dump();
            const int failed = failures();
            // About one step in three is an edit by the user.
            std::string why;
            try {
                if (in.Next(3) == 0)
                    edits += UserEdit(t, driver, in) ? 1 : 0;
                else
                    driver.Step(in);
                why = driver.Check();
            } catch (const std::exception &e) {
                why = std::string("raised: ") + e.what();
            }
            ++step;
            if (!why.empty() || failures() != failed) {
                ADD_FAILURE() << "seed " << seed << ", step " << step << ": " << why << "\nlast steps:\n"
                              << driver.Trail.mid(std::max<qsizetype>(0, driver.Trail.size() - 12)).join(QLatin1Char('\n')).toStdString()
                              << "\nbefore the last step:\n" << before.toStdString() << "after it:\n" << driver.Dump().toStdString();
                return;
            }
        }
    }
    EXPECT_GT(edits, runs * 5) << "the sequences edit cells";
}

} // namespace
} // namespace gridtest
