/*
 * Exercises the grid undo recorder against a fake grid that logs every write, cursor move, repaint
 * and invalidation, so each test can check both the cell texts and the calls the recorder makes. A
 * test attaches the grid with SetGrid and records edits through RegisterChange, optionally
 * bracketed by StartSequence and StopSequence. It then walks the history with Undo and Redo and
 * reads Level and Items. Further tests cover the level cap, dropping undone items, calls with no
 * grid or no history, the undo and redo events, unclosed or stray sequence markers, destroying the
 * grid, and column renumbering.
 */
#include "grid/core/UndoRedo.h"

#include "grid/core/ExtGridCells.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

using grid::TExtGridUndoRedo;
using platform::TObject;

namespace {

// A grid of texts whose displayed columns are the real ones plus 10, so
// the recorder's column mapping shows.
class TFakeGrid : public platform::TComponent, public grid::TUndoRedoGrid {
public:
    // Texts keyed by (col, row); a key never set reads as an empty string through value().
    QMap<QPair<int, int>, QString> CellTexts;
    // Every write, cursor move, repaint and invalidation in call order; tests compare it whole or
    // check its last entry.
    QStringList Log;
    // Current column as last set by the recorder; SetCurrentRow logs it, so a "goto" entry shows
    // where the cursor was put.
    int Col = 0;

    QString UndoCellText(int col, int row) override { return CellTexts.value({col, row}); }
    void SetUndoCellText(int col, int row, const QString &text) override
    {
        CellTexts[{col, row}] = text;
        Log << QStringLiteral("write %1,%2=%3").arg(col).arg(row).arg(text);
    }
    // Displayed index = real column + 10, so real column 1 shows up as 11 in the log's goto
    // entries.
    int DisplColIndex(int col) override { return col + 10; }
    int CurrentCol() override { return Col; }
    void SetCurrentCol(int col) override { Col = col; }
    // Logs the column stored by SetCurrentCol, so the entry shows the column was set before the
    // row.
    void SetCurrentRow(int row) override { Log << QStringLiteral("goto %1,%2").arg(Col).arg(row); }
    void RepaintCell(int col, int row) override { Log << QStringLiteral("repaint %1,%2").arg(col).arg(row); }
    void InvalidateGrid() override { Log << QStringLiteral("invalidate"); }
    platform::TComponent *GridComponent() override { return this; }

    // An edit the grid records: the text changes, then the change is registered.
    void Edit(TExtGridUndoRedo &undo, int col, int row, const QString &text)
    {
        // Reads the old text before overwriting it, since RegisterChange needs both sides of the
        // change; an unset cell gives an empty old text.
        const QString old = CellTexts.value({col, row});
        CellTexts[{col, row}] = text;
        undo.RegisterChange(col, row, old, text);
    }
};

} // namespace

TEST(UndoRedoTest, AnEditIsUndoneAndRedone)
{
    TFakeGrid grid;
    TExtGridUndoRedo undo;
    undo.SetGrid(&grid);
    grid.CellTexts[{1, 2}] = QStringLiteral("first");
    grid.Edit(undo, 1, 2, QStringLiteral("second"));
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    // Undo writes the recorded old text back and then moves the cursor; "goto 11,2" is real column
    // 1 shown as 1 + 10.
    undo.Undo();
    EXPECT_EQ(grid.CellTexts.value({1, 2}), QStringLiteral("first"));
    // The write repaints its own cell (the grid's road); the undo adds no repaint.
    EXPECT_EQ(grid.Log, QStringList({"write 1,2=first", "goto 11,2"}));
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_FALSE(undo.CanUndo());
    grid.Log.clear();
    // Redo writes the new text and moves the cursor the same way; nothing else reaches the log.
    undo.Redo();
    EXPECT_EQ(grid.CellTexts.value({1, 2}), QStringLiteral("second"));
    EXPECT_EQ(grid.Log, QStringList({"write 1,2=second", "goto 11,2"}));
}

TEST(UndoRedoTest, APasteOfThreeCellsIsOneStep)
{
    TFakeGrid grid;
    TExtGridUndoRedo undo;
    undo.SetGrid(&grid);
    undo.StartSequence();
    for (int r = 1; r <= 3; ++r)
        grid.Edit(undo, 0, r, QStringLiteral("p%1").arg(r));
    undo.StopSequence();
    // Five items: the start marker, three changes and the stop marker, each counted by Level.
    EXPECT_EQ(undo.Level(), 5);
    // One Undo takes back the whole bracketed sequence, down to level 0.
    undo.Undo();
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(grid.CellTexts.value({0, 1}), QString());
    EXPECT_EQ(grid.CellTexts.value({0, 3}), QString());
    // A sequence ends with one invalidation of the whole grid rather than a repaint per cell.
    EXPECT_EQ(grid.Log.last(), QStringLiteral("invalidate"));
    undo.Redo();
    EXPECT_EQ(undo.Level(), 5);
    EXPECT_EQ(grid.CellTexts.value({0, 2}), QStringLiteral("p2"));
    EXPECT_EQ(grid.Log.last(), QStringLiteral("invalidate"));
}

TEST(UndoRedoTest, MaxLevelDropsWholeUnitsFromTheOldestEnd)
{
    struct Row {
        const char *what;
        int maxLevel;
        std::function<void(TFakeGrid &, TExtGridUndoRedo &)> record;
        QStringList kept; // values of the items left, markers as "[" and "]"
        int level;
    } rows[] = {
        {"third change drops the first", 2,
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // With a cap of 2, the third change pushes out "a", the oldest, leaving b and c at
             // level 2.
             g.Edit(u, 0, 0, "a");
             g.Edit(u, 0, 0, "b");
             g.Edit(u, 0, 0, "c");
         },
         {"b", "c"}, 2},
        {"a closed sequence goes whole", 4,
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // Start, two changes and stop make four items; adding "c" gives five, over the cap of
             // 4, so the closed sequence is dropped as one unit and only c is left.
             u.StartSequence();
             g.Edit(u, 0, 0, "a");
             g.Edit(u, 0, 1, "b");
             u.StopSequence();
             g.Edit(u, 0, 2, "c");
         },
         {"c"}, 1},
        {"a sequence being recorded is not cut", 2,
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // The cap of 2 is passed while the sequence is open, yet none of its items is
             // dropped; all five remain after StopSequence.
             u.StartSequence();
             g.Edit(u, 0, 0, "a");
             g.Edit(u, 0, 1, "b");
             g.Edit(u, 0, 2, "c");
             u.StopSequence();
         },
         {"[", "a", "b", "c", "]"}, 5},
        {"no limit", 0,
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // MaxLevel 0 sets no cap, so all five changes stay.
             for (int i = 0; i < 5; ++i)
                 g.Edit(u, 0, i, QString::number(i));
         },
         {"0", "1", "2", "3", "4"}, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TFakeGrid grid;
        TExtGridUndoRedo undo;
        undo.SetGrid(&grid);
        undo.SetMaxLevel(row.maxLevel);
        row.record(grid, undo);
        QStringList kept;
        for (const grid::TUndoRedoItem &item : undo.Items())
            kept << (item.SequenceStart ? QStringLiteral("[") : item.SequenceStop ? QStringLiteral("]") : item.Value);
        EXPECT_EQ(kept, row.kept);
        EXPECT_EQ(undo.Level(), row.level);
        // Undoing everything that is left never goes below level 0.
        for (int i = 0; i < 8; ++i)
            undo.Undo();
        // Eight Undo calls are more than any row's item count; the extra calls leave the level at
        // 0.
        EXPECT_EQ(undo.Level(), 0);
    }
}

TEST(UndoRedoTest, RecordingAfterAnUndoDropsTheUndoneItems)
{
    TFakeGrid grid;
    TExtGridUndoRedo undo;
    undo.SetGrid(&grid);
    // After two edits and one undo, the level is 1 with "b" undone; the new edit "x" replaces it,
    // so Items holds a and x.
    grid.Edit(undo, 0, 0, "a");
    grid.Edit(undo, 0, 0, "b");
    undo.Undo(); // back to "a"
    grid.Edit(undo, 0, 0, "x");
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.Items().size(), 2u);
    undo.Redo(); // nothing left to redo: "b" must not come back
    EXPECT_EQ(grid.CellTexts.value({0, 0}), QStringLiteral("x"));
    undo.Undo();
    EXPECT_EQ(grid.CellTexts.value({0, 0}), QStringLiteral("a"));
    // The same for a sequence started after an undo.
    undo.Undo();
    // At level 0 both a and x are undone; starting a sequence drops them and stores only its start
    // marker, giving one item at level 1.
    undo.StartSequence();
    EXPECT_EQ(undo.Items().size(), 1u);
    EXPECT_EQ(undo.Level(), 1);
}

TEST(UndoRedoTest, NothingHappensWithoutGridOrWithoutHistory)
{
    TFakeGrid grid;
    TExtGridUndoRedo undo;
    // With no grid and no history, Undo and Redo return without effect.
    undo.Undo();
    undo.Redo();
    // Recording needs no grid: the change is stored and the level becomes 1.
    undo.RegisterChange(0, 0, "a", "b");
    undo.Undo(); // no grid
    EXPECT_EQ(undo.Level(), 1);
    undo.SetGrid(&grid);
    // Once attached, this Undo writes "a" back; the next one, at level 0, writes nothing, so the
    // log holds that write once.
    undo.Undo();
    undo.Undo(); // level 0
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(grid.Log.count(QStringLiteral("write 0,0=a")), 1);
    // Reset empties the history, so neither direction is possible afterwards.
    undo.Reset();
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

TEST(UndoRedoTest, EventsSeeTheCurrentTextAndTheTextToCome)
{
    TFakeGrid grid;
    TExtGridUndoRedo undo;
    undo.SetGrid(&grid);
    // Records "" to "new" at (2, 3), then changes the cell behind the recorder's back.
    grid.Edit(undo, 2, 3, "new");
    grid.CellTexts[{2, 3}] = QStringLiteral("typed since");
    QStringList seen;
    // Builds one handler per event; name is a string literal captured by value and the rest are
    // captured by reference, and each call checks sender and grid before logging col, row and both
    // texts.
    auto record = [&](const char *name) {
        return [&seen, name, &undo, &grid](TObject *sender, grid::TUndoRedoGrid *g, int col, int row, const QString &orig,
                                           const QString &next) {
            EXPECT_EQ(sender, &undo);
            EXPECT_EQ(g, &grid);
            seen << QStringLiteral("%1 %2,%3 %4 -> %5").arg(QLatin1String(name)).arg(col).arg(row).arg(orig, next);
        };
    };
    undo.OnUndo = record("undo");
    undo.OnRedo = record("redo");
    undo.Undo();
    undo.Redo();
    // Undo reports the text the cell holds now ("typed since"), not the recorded new text, along
    // with the text it will write (""); Redo then reports "" as current and "new" as next.
    EXPECT_EQ(seen, QStringList({"undo 2,3 typed since -> ", "redo 2,3  -> new"}));
}

TEST(UndoRedoTest, SequencesStillOpenOrWithoutStartAreSafe)
{
    TFakeGrid grid;
    TExtGridUndoRedo undo;
    undo.SetGrid(&grid);
    undo.StopSequence(); // a stray end marker
    // The lone stop marker counts as an item; one Undo steps over it back to level 0.
    undo.Undo();
    EXPECT_EQ(undo.Level(), 0);
    undo.Reset();
    // A start without a stop: level 3 after the two edits (marker, a, b).
    undo.StartSequence();
    grid.Edit(undo, 0, 0, "a");
    grid.Edit(undo, 0, 1, "b");
    undo.Undo(); // "b", then "a", one at a time, then the marker
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(undo.Level(), 0);
    EXPECT_EQ(grid.CellTexts.value({0, 1}), QString());
    undo.Redo(); // an open sequence redoes all it holds
    // Redo of an open sequence replays to the end of the history, restoring level 3 and both
    // texts.
    EXPECT_EQ(undo.Level(), 3);
    EXPECT_EQ(grid.CellTexts.value({0, 0}), QStringLiteral("a"));
    EXPECT_EQ(grid.CellTexts.value({0, 1}), QStringLiteral("b"));
}

TEST(UndoRedoTest, RecorderAndGridForgetEachOther)
{
    auto grid = std::make_unique<TFakeGrid>();
    TExtGridUndoRedo undo;
    undo.SetGrid(grid.get());
    grid->Edit(undo, 0, 0, "a");
    // Destroying the grid must clear the recorder's grid pointer; the change stays recorded and
    // Undo does nothing, so the level stays 1.
    grid.reset();
    EXPECT_EQ(undo.Grid(), nullptr);
    undo.Undo(); // nothing to write to
    EXPECT_EQ(undo.Level(), 1);
}

TEST(UndoRedoTest, RenumberedColumnsCarryTheirChanges)
{
    using grid::TIndexRemap;
    struct Row {
        const char *what;
        std::function<void(TFakeGrid &, TExtGridUndoRedo &)> record;
        TIndexRemap remap;
        QStringList kept; // "column:value" per change, markers as "[" and "]"
        int level;
    } rows[] = {
        {"an insert shifts the columns from its place on",
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // Insert(2, 1) keeps column 0 and moves columns 2 and 3 to 3 and 4.
             g.Edit(u, 0, 1, "a");
             g.Edit(u, 2, 1, "b");
             g.Edit(u, 3, 1, "c");
         },
         TIndexRemap::Insert(2, 1), {"0:a", "3:b", "4:c"}, 3},
        {"a removed column's changes leave; the level counts the applied ones left",
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // Three applied changes with the last one undone give level 2; Remove({2}) drops b,
             // an applied change, so the level falls to 1, while c moves from column 3 to 2 and
             // stays undone.
             g.Edit(u, 1, 1, "a");
             g.Edit(u, 2, 1, "b");
             g.Edit(u, 3, 1, "c");
             u.Undo();
         },
         TIndexRemap::Remove({2}), {"1:a", "2:c"}, 1},
        {"a sequence emptied goes with its markers",
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // Both changes of the sequence are in column 2; removing that column empties the
             // sequence, so its markers go too and only c remains, at level 1.
             u.StartSequence();
             g.Edit(u, 2, 1, "a");
             g.Edit(u, 2, 2, "b");
             u.StopSequence();
             g.Edit(u, 0, 1, "c");
         },
         TIndexRemap::Remove({2}), {"0:c"}, 1},
        {"an undone sequence emptied goes too",
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // a is applied and the sequence is undone; the emptied sequence goes and the level
             // stays 1.
             g.Edit(u, 0, 1, "a");
             u.StartSequence();
             g.Edit(u, 2, 1, "b");
             u.StopSequence();
             u.Undo();
         },
         TIndexRemap::Remove({2}), {"0:a"}, 1},
        {"a sequence recorded empty stays a step",
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // A sequence recorded empty is kept; only the change in column 2 goes, leaving two
             // markers at level 2.
             u.StartSequence();
             u.StopSequence();
             g.Edit(u, 2, 1, "a");
         },
         TIndexRemap::Remove({2}), {"[", "]"}, 2},
        {"a sequence with a change left keeps its markers",
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // b goes, c shifts from column 3 to 2, and the markers stay around a and c: four
             // items.
             u.StartSequence();
             g.Edit(u, 1, 1, "a");
             g.Edit(u, 2, 1, "b");
             g.Edit(u, 3, 1, "c");
             u.StopSequence();
         },
         TIndexRemap::Remove({2}), {"[", "1:a", "2:c", "]"}, 4},
        {"a sequence still being recorded keeps its start",
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // An open sequence loses its only change but keeps its start marker, at level 1.
             u.StartSequence();
             g.Edit(u, 2, 1, "a");
         },
         TIndexRemap::Remove({2}), {"["}, 1},
        {"a moved column takes its changes along",
         [](TFakeGrid &g, TExtGridUndoRedo &u) {
             // Move({4}, 1): column 4 lands at 1, column 1 shifts to 2, and column 5, past the
             // moved range, stays.
             g.Edit(u, 4, 1, "a");
             g.Edit(u, 1, 1, "b");
             g.Edit(u, 5, 1, "c");
         },
         TIndexRemap::Move({4}, 1), {"1:a", "2:b", "5:c"}, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TFakeGrid grid;
        TExtGridUndoRedo undo;
        undo.SetGrid(&grid);
        row.record(grid, undo);
        // Renumbers the recorded columns after recording, as the grid's own columns would change.
        undo.RemapColumns(row.remap);
        QStringList kept;
        for (const grid::TUndoRedoItem &item : undo.Items())
            kept << (item.SequenceStart  ? QStringLiteral("[")
                     : item.SequenceStop ? QStringLiteral("]")
                                         : QStringLiteral("%1:%2").arg(item.Col).arg(item.Value));
        EXPECT_EQ(kept, row.kept);
        EXPECT_EQ(undo.Level(), row.level);
    }
}
