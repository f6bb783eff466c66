// Escape means nothing changed: after an edit opened and left, or changed
// and left, with the text editor, the list combo and the edit combo, the
// cell, its row's modified flag, the undo history and the change reports
// are as before the edit began, also when an OnComboChange handler wrote
// the cell meanwhile (as the program's tables do). Enter keeps what the
// user chose.

#include "tests/grid/editing/EditFixture.h"

#include "grid/core/UndoRedo.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace gridtest {
namespace {

// The fixture's table with a fixed first column (so that a committed edit
// marks its row), an undo recorder holding one earlier change, and a combo
// handler that writes the chosen item into the cell at once.
struct TCancelTable : TEditFixture {
    static constexpr int EditCombo = 3;

    TCancelTable()
    {
        g->SetFixedCols(1);
        g->SetUndoRedo(&undo);
        g->OnComboChange = [this](platform::TObject *sender, int col, int row, int index, const QString &s) {
            Log << QStringLiteral("combo %1,%2,%3,%4").arg(col).arg(row).arg(index).arg(s);
            static_cast<grid::TExtStringGrid *>(sender)->SetCells(col, row, s);
        };
        // One edit committed before, on another row.
        Goto(1, 4);
        Type(QStringLiteral("earlier"));
        Key(Qt::Key_Return);
        Log.clear();
        Kind = grid::edComboEdit;
    }
    ~TCancelTable() { g->SetUndoRedo(nullptr); }

    int Reports() const { return static_cast<int>(Log.filter(QStringLiteral("changed")).size()); }

    grid::TExtGridUndoRedo undo;
};

struct TCancelCase {
    const char *name;
    int col;
    const char *before; // the cell's text before the edit
    std::function<void(TCancelTable &)> edit;
    int endKey;
    const char *after;
    bool rowModified;
    int undoLevel;
    int reports;
};

void PrintTo(const TCancelCase &c, std::ostream *os) { *os << c.name; }

class EditCancelTable : public ::testing::TestWithParam<TCancelCase> {};

TEST_P(EditCancelTable, LeavesTheCellAsTheKeySays)
{
    const TCancelCase &c = GetParam();
    TCancelTable t;
    t.g->SetCells(c.col, 2, QString::fromUtf8(c.before));
    ASSERT_EQ(t.undo.Level(), 1);
    ASSERT_FALSE(t.g->GetRowModified(t.g->RealRowIndex(2)));
    t.Goto(c.col, 2);
    c.edit(t);
    ASSERT_TRUE(t.g->EditModeOn()) << "an editor is open";
    t.Key(c.endKey);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.g->Cells(c.col, 2), QString::fromUtf8(c.after));
    EXPECT_EQ(t.g->GetRowModified(t.g->RealRowIndex(2)), c.rowModified);
    EXPECT_EQ(t.undo.Level(), c.undoLevel);
    EXPECT_EQ(static_cast<int>(t.undo.Items().size()), c.undoLevel);
    EXPECT_EQ(t.Reports(), c.reports) << t.Log.join(u' ').toStdString();
    EXPECT_FALSE(t.g->EditModeOn());
    EXPECT_FALSE(t.g->Editing());
    EXPECT_TRUE(t.g->Model().isConsistent());
}

const auto f2 = [](TCancelTable &t) { t.Key(Qt::Key_F2); };
// One notch of the wheel down over the open combo: the next item.
const auto f2Wheel = [](TCancelTable &t) {
    t.Key(Qt::Key_F2);
    QWidget *w = t.Combo();
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QCoreApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
};
const auto f2Down = [](TCancelTable &t) {
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Down);
};

INSTANTIATE_TEST_SUITE_P(
    Editors, EditCancelTable,
    ::testing::Values(
        // The text editor.
        TCancelCase{"TextOpened", 1, "c1r2", f2, Qt::Key_Escape, "c1r2", false, 1, 0},
        TCancelCase{"TextChanged", 1, "c1r2",
                    [](TCancelTable &t) {
                        t.Key(Qt::Key_F2);
                        t.Type(QStringLiteral("zz"));
                    },
                    Qt::Key_Escape, "c1r2", false, 1, 0},
        TCancelCase{"TextTypedOver", 1, "c1r2", [](TCancelTable &t) { t.Type(QStringLiteral("new")); },
                    Qt::Key_Escape, "c1r2", false, 1, 0},
        TCancelCase{"TextChangedThenEnter", 1, "c1r2",
                    [](TCancelTable &t) {
                        t.Key(Qt::Key_F2);
                        t.Type(QStringLiteral("zz"));
                    },
                    Qt::Key_Return, "c1r2zz", true, 2, 1},
        // The list combo, its handler writing each choice into the cell.
        TCancelCase{"ListOpenedOnItsItem", TEditFixture::ListCol, "On", f2, Qt::Key_Escape, "On", false, 1, 0},
        TCancelCase{"ListChanged", TEditFixture::ListCol, "On", f2Down, Qt::Key_Escape, "On", false, 1, 1},
        TCancelCase{"ListOpenedOnAnEmptyCell", TEditFixture::ListCol, "", f2, Qt::Key_Escape, "", false, 1, 1},
        TCancelCase{"ListTypedALetterOfNoItem", TEditFixture::ListCol, "",
                    [](TCancelTable &t) { t.Type(QStringLiteral("x")); }, Qt::Key_Escape, "", false, 1, 1},
        TCancelCase{"ListChangedThenEnter", TEditFixture::ListCol, "On", f2Down, Qt::Key_Return, "Auto", true, 2, 1},
        // The edit combo, its handler writing the list's choice into the
        // cell (typing reports no choice: the cell is left alone).
        TCancelCase{"EditComboOpened", TCancelTable::EditCombo, "On", f2, Qt::Key_Escape, "On", false, 1, 0},
        TCancelCase{"EditComboChanged", TCancelTable::EditCombo, "On", f2Wheel, Qt::Key_Escape, "On", false, 1, 1},
        TCancelCase{"EditComboTyped", TCancelTable::EditCombo, "On",
                    [](TCancelTable &t) {
                        t.Key(Qt::Key_F2);
                        t.Type(QStringLiteral("z"));
                    },
                    Qt::Key_Escape, "On", false, 1, 0},
        TCancelCase{"EditComboChangedThenEnter", TCancelTable::EditCombo, "On", f2Wheel, Qt::Key_Return, "Auto", true,
                    2, 1}),
    [](const ::testing::TestParamInfo<TCancelCase> &info) { return std::string(info.param.name); });

TEST(EditCancel, ACancelledEditAppliesNothingWhenTheComboGoes)
{
    TCancelTable t;
    t.g->SetCells(TEditFixture::ListCol, 2, QStringLiteral("Off"));
    t.Goto(TEditFixture::ListCol, 2);
    t.Key(Qt::Key_F2);
    t.Key(Qt::Key_Down);
    t.Key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.Combo()->isVisible());
    EXPECT_EQ(t.Focus(), t.g);
    // The next edit starts from the restored cell.
    t.Key(Qt::Key_F2);
    EXPECT_EQ(t.Combo()->Text(), QStringLiteral("Off"));
    t.Key(Qt::Key_Escape);
    EXPECT_EQ(t.g->Cells(TEditFixture::ListCol, 2), QStringLiteral("Off"));
}

TEST(EditCancel, AGridFreedWithAnEditorOpenAnnouncesNothing)
{
    for (const bool combo : {false, true}) {
        grid::InstallStandardGridServices();
        testsupport::TGridForm<grid::TExtStringGrid> f(4);
        int announced = 0;
        f.grid->OnEditingDone = [&](platform::TObject *) { ++announced; };
        f.grid->OnGetEditorType = [&](platform::TObject *, int, int, grid::TEditorType &editor) {
            if (combo)
                editor = grid::edComboList;
        };
        f.grid->AddComboString(QStringLiteral("One"));
        platform::TGridOptions o = f.grid->Options();
        o.Include(platform::goEditing);
        f.grid->SetOptions(o);
        f.Show();
        QTest::keyClick(f.grid, Qt::Key_F2);
        ASSERT_TRUE(f.grid->EditModeOn()) << combo;
        delete f.grid;
        f.grid = nullptr;
        QCoreApplication::processEvents();
        EXPECT_EQ(announced, 0) << combo;
    }
}

} // namespace
} // namespace gridtest

namespace gridtest {
namespace {

// A cell shown through OnGetDisplText gets back its stored text on Escape,
// not the text it shows.
TEST(EditCancel, EscapeRestoresTheStoredTextNotTheShownOne)
{
    TEditFixture t;
    t.g->OnGetDisplText = [](platform::TObject *, int, int, QString &value) { value = value.toUpper(); };
    t.g->SetCells(1, 2, QStringLiteral("low"));
    t.Goto(1, 2);
    t.Key(Qt::Key_F2);
    t.Type(QStringLiteral("er"));
    t.Key(Qt::Key_Escape);
    EXPECT_EQ(t.g->GridCells(1, 2), QStringLiteral("low"));
    EXPECT_EQ(t.g->Cells(1, 2), QStringLiteral("LOW"));
    t.g->OnGetDisplText = nullptr;
}

} // namespace
} // namespace gridtest
