/*
 * Keeps a naive reference in lockstep with a real TExtGridCells. Each Step reads an operation and
 * its arguments from the byte source and logs it to Trail. It then applies the operation to the
 * model and repeats it on the reference through the matching Ref method. Finally it calls Validate
 * to drop merge blocks the operation tore. Check walks the counts, index maps, column widths,
 * every stored cell (two rows and columns past the edges), hidden rows, displayed texts, heights,
 * flags and live object counts, and keeps only the first difference. Cell identities let the
 * reference follow merged cells through moves, and Init must run before any step because it
 * records the object counts that Check subtracts.
 */
#pragma once
// Drives the string grid's cell model and a naive reference through the
// same random sequence of operations and compares them after every step.
//
// The reference is as plain as it gets: a vector of real rows in real
// order, each with a hidden flag, its cells over every stored column, its
// height and flags; the rows stored past the displayed count (cut off by a
// lower RowCount) in a second vector; a hidden flag and a width per real
// column; merged blocks as lists of cell identities. A block lives while
// its cells still lie as its rectangle (in the grid, or in one hidden row
// for a one-row block) and all still carry properties; otherwise it is
// dissolved.
//
// Outline nodes are followed too: each cell's node level and node graphic
// (contracted, span, sub-node counter), and for each hidden row what hides
// it (the application, a filter level, a contracted node); a row shows
// again once nothing does.
//
// Step() takes its choices from a byte source (a fuzzer's input or a
// seeded generator); Check() answers what differs, empty when nothing.
//
// The driver works on a model of its own, or on the model of a grid widget
// (which then follows the model's changes as it does in the program, and
// lets a test edit cells through its editors; UserEdited tells the
// reference what such an edit committed).

#include "tests/support/ByteSource.h"
#include "grid/core/ExtGridCells.h"

#include "platform/gridstore/CellStore.h"
#include "platform/gridstore/GridLayout.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <vector>

namespace gridtest {

// The bytes of a seeded run (the tests' stand-in for a fuzzer's input).
inline std::vector<std::uint8_t> SeededBytes(std::uint64_t seed, std::size_t size)
{
    // The same seed always yields the same bytes, which is what lets a reported seed replay a
    // failure; each byte is the low eight bits of one 64-bit draw.
    std::mt19937_64 gen(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto &b : bytes)
        b = static_cast<std::uint8_t>(gen());
    return bytes;
}

using TByteSource = testsupport::TByteSource;

class TGridModelDriver {
    // A model of the driver's own, with its store, layout and plain host.
    struct TOwn {
        platform::TCellStore store;
        platform::TGridLayout layout;
        grid::TExtGridHost host;
        std::unique_ptr<grid::TExtGridCells> cells;
    };
    // cells is built after the store, layout and host already exist in the same TOwn and refers to
    // all three. Because cells is declared last, it is destroyed first, before the objects it
    // refers to.
    static std::unique_ptr<TOwn> MakeOwn()
    {
        auto own = std::make_unique<TOwn>();
        own->cells = std::make_unique<grid::TExtGridCells>(own->store, own->layout, own->host);
        return own;
    }
    // Declared before store, layout and cells, so it is constructed first and the default
    // constructor can bind those references into it; it stays empty when the driver works on a
    // caller's model.
    std::unique_ptr<TOwn> m_own;

public:
    // Row height and column width that the reference assumes wherever it stores -1; Init sets the
    // layout's defaults to these values.
    static constexpr int kDefaultHeight = 20;
    static constexpr int kDefaultWidth = 50;

    TGridModelDriver() : m_own(MakeOwn()), store(m_own->store), layout(m_own->layout), cells(m_own->cells.get())
    {
        Init();
    }
    // On the model of a grid the caller owns (a grid without properties or
    // graphics yet).
    explicit TGridModelDriver(grid::TExtGridCells &model)
        : store(model.Store()), layout(model.MutableLayout()), cells(&model)
    {
        // The driver holds only references to the model and its store and layout, so the model
        // must outlive the driver.
        Init();
    }

    // The user committed Text into the displayed cell (real column C,
    // displayed row D; a merged cell's base cell) through the grid's
    // editor. The edit compared it with that very cell's stored text; a
    // change marks the row modified when the grid has a fixed column.
    void UserEdited(int c, int d, const QString &text, bool markModified)
    {
        Log(QStringLiteral("UserEdited(%1,%2,'%3')").arg(c).arg(d).arg(text));
        // DisplayCell gives null outside the displayed grid, so an edit reported there is only
        // logged.
        RCell *cell = DisplayCell(c, d);
        if (!cell)
            return;
        // Read before RefSetCell, which may write to a merged block's base rather than to this
        // cell.
        const bool changed = text != cell->text;
        RefSetCell(c, d, text);
        if (changed && markModified)
            m_rows[Shown()[d]].modified = true;
        Validate();
    }
    // An edit given up (Escape): nothing changed; logged for the trail.
    void UserCancelled(int c, int d) { Log(QStringLiteral("UserCancelled(%1,%2)").arg(c).arg(d)); }

    // The operation names of the last steps, for a failure message.
    QStringList Trail;

    void Step(TByteSource &in)
    {
        // Picks one of the cases 0 to 38. Cases 31 and 32 both add a node, so AddNode comes up
        // twice as often as any single operation. Each case logs before calling the model, so the
        // trail already names an operation that fails inside it.
        const int op = in.Next(39);
        switch (op) {
        case 0: {
            // Next(n) stays below n, so these draws can land one past the last column or row. That
            // exercises out-of-range arguments, which the reference ignores through DisplayCell
            // and RefSetCell.
            const int c = in.Next(Total() + 1), d = in.Next(RowCount() + 1);
            const QString text = Text(in);
            Log(QStringLiteral("SetCellEx(%1,%2,'%3')").arg(c).arg(d).arg(text));
            cells->SetCellEx(c, d, text);
            RefSetCell(c, d, text);
            break;
        }
        case 1: {
            const int c = in.Next(Total() + 1), d = in.Next(RowCount() + 1);
            // Each SetColors uses a new value from a counter, so a colour left on the wrong cell
            // or lost in a move shows up as a mismatch in Check.
            const platform::TColor color = ++m_nextColor;
            Log(QStringLiteral("SetColors(%1,%2,%3)").arg(c).arg(d).arg(color));
            cells->SetColors(c, d, color);
            if (RCell *cell = DisplayCell(c, d)) {
                cell->props = true;
                cell->color = color;
            }
            break;
        }
        case 2: {
            const int c = in.Next(Total() + 1), d = in.Next(RowCount() + 1);
            Log(QStringLiteral("CreateCellGraphic(%1,%2)").arg(c).arg(d));
            cells->CreateCellGraphic(c, d);
            if (RCell *cell = DisplayCell(c, d)) {
                cell->props = true;
                // The reference treats the new graphic as replacing any node graphic, so the node
                // flag is cleared while props and graphic are set.
                cell->graphic = true;
                cell->node = false;
            }
            break;
        }
        case 3: {
            const int c = in.Next(Total() + 1), d = in.Next(RowCount() + 1);
            Log(QStringLiteral("FreeCellGraphic(%1,%2)").arg(c).arg(d));
            cells->FreeCellGraphic(c, d);
            if (RCell *cell = DisplayCell(c, d))
                cell->graphic = false, cell->node = false;
            break;
        }
        case 4: {
            // d runs from -1 to RowCount(), so both a negative and a past-the-end insertion point
            // are tried, and n may be 0.
            const int d = in.Next(RowCount() + 2) - 1, n = in.Next(4);
            Log(QStringLiteral("InsertRows(%1,%2)").arg(d).arg(n));
            cells->InsertRows(d, n);
            RefInsertRows(d, n);
            break;
        }
        case 5:
        case 6:
        case 7: {
            // n runs from -1 to 3 and d from -1 to RowCount(), covering negative, zero and
            // overlong removals.
            const int d = in.Next(RowCount() + 2) - 1, n = in.Next(5) - 1;
            Log(QStringLiteral("%1(%2,%3)").arg(op == 5 ? "RemoveRows" : op == 6 ? "DeleteRows" : "RemoveRowsEx").arg(d).arg(n));
            if (op == 5)
                cells->RemoveRows(d, n);
            else if (op == 6)
                cells->DeleteRows(d, n);
            else
                TakeAndFree([&] { cells->RemoveRowsEx(d, n); }, 0, std::max(d, 0), Total() - 1, std::max(d, 0) + n - 1, true);
            RefRemoveRows(d, n);
            break;
        }
        case 8: {
            // to may reach RowCount() + 1, past the end; RefMoveRows clamps it.
            const int from = in.Next(RowCount() + 1), to = in.Next(RowCount() + 2), n = in.Next(4);
            Log(QStringLiteral("MoveRows(%1,%2,%3)").arg(from).arg(to).arg(n));
            cells->MoveRows(from, to, n);
            RefMoveRows(from, to, n);
            break;
        }
        case 9: {
            const int from = in.Next(RowCount() + 1), to = in.Next(RowCount() + 1);
            Log(QStringLiteral("MoveRow(%1,%2)").arg(from).arg(to));
            cells->MoveRow(from, to);
            RefMoveRow(from, to);
            break;
        }
        case 10: {
            // Caps the grid at 12 stored columns; at the cap the step does nothing and writes no
            // trail entry.
            if (Total() >= 12)
                break;
            const int c = in.Next(Total() + 2) - 1, n = in.Next(3);
            Log(QStringLiteral("InsertCols(%1,%2)").arg(c).arg(n));
            cells->InsertCols(c, n);
            RefInsertCols(c, n);
            break;
        }
        case 11: {
            const int c = in.Next(Total() + 1), n = in.Next(3);
            Log(QStringLiteral("RemoveCols(%1,%2)").arg(c).arg(n));
            cells->RemoveCols(c, n);
            RefRemoveCols(c, n);
            break;
        }
        case 12: {
            const int from = in.Next(ColCount() + 1), to = in.Next(ColCount() + 1);
            Log(QStringLiteral("MoveColumn(%1,%2)").arg(from).arg(to));
            cells->MoveColumn(from, to);
            RefMoveColumn(from, to);
            break;
        }
        case 13:
        case 14: {
            // These are real row indices, hidden rows included, so a step can aim at rows that are
            // already hidden; to adds 0 to 2 rows.
            const int from = in.Next(AllRowCount() + 1), to = from + in.Next(3);
            Log(QStringLiteral("%1(%2,%3)").arg(op == 13 ? "HideRows" : "HideRowsEx").arg(from).arg(to));
            if (op == 13)
                cells->HideRows(from, to);
            else
                cells->HideRowsEx(from, to);
            // HideRowsEx leaves the reference untouched when its first row is already hidden.
            // HideRows always goes to RefHideRows, which skips rows already hidden one by one.
            if (op == 13 || !RefIsHiddenRow(from))
                RefHideRows(from, to);
            break;
        }
        case 15: {
            grid::TIntList list;
            std::vector<int> rows;
            // Each displayed row joins the list with a chance of 1 in 4, so the list is ascending
            // and may be empty.
            for (int d = 0; d < RowCount(); ++d)
                if (in.Next(4) == 0)
                    rows.push_back(d);
            for (int d : rows)
                list.Add(d);
            Log(QStringLiteral("HideRowList(%1)").arg(list.StrValue()));
            cells->HideRowList(list);
            RefHideRowList(rows);
            break;
        }
        case 16: {
            Log(QStringLiteral("UnHideRowList"));
            cells->UnHideRowList();
            // RefUnHideRowList must run before m_filterLevel is lowered, because it shows the rows
            // of level m_filterLevel - 1. The model's level is lowered in the same step, so the
            // next HideRowList on both sides reuses the level just released.
            RefUnHideRowList();
            if (cells->FilterLevel() > 0)
                cells->SetFilterLevel(cells->FilterLevel() - 1);
            if (m_filterLevel > 0)
                --m_filterLevel;
            break;
        }
        case 17: {
            const int from = in.Next(AllRowCount() + 1), to = from + in.Next(4);
            Log(QStringLiteral("UnHideRows(%1,%2)").arg(from).arg(to));
            cells->UnHideRows(from, to);
            RefUnHideRows(from, to);
            break;
        }
        case 18: {
            Log(QStringLiteral("UnHideRowsAll"));
            cells->UnHideRowsAll();
            // Clears every cause of hiding at once, node hiding included; m_cut is left as it is.
            for (RRow &r : m_rows)
                r.hidden = false, r.level = -1, r.user = false, r.nodeHidden = false;
            break;
        }
        case 19: {
            const int from = in.Next(Total() + 1), to = from + in.Next(2);
            Log(QStringLiteral("HideColumns(%1,%2)").arg(from).arg(to));
            cells->HideColumns(from, to);
            // ColCount() is read again on each pass, so the reference never hides the last
            // displayed column.
            for (int c = from; c <= to && c < Total(); ++c)
                if (!m_colHidden[c] && ColCount() > 1)
                    m_colHidden[c] = true;
            break;
        }
        case 20: {
            const int from = in.Next(Total() + 1), to = from + in.Next(3);
            Log(QStringLiteral("UnHideColumns(%1,%2)").arg(from).arg(to));
            cells->UnHideColumns(from, to);
            for (int c = from; c <= to && c < Total(); ++c)
                m_colHidden[c] = false;
            break;
        }
        case 21:
            Log(QStringLiteral("UnHideColumnsAll"));
            cells->UnHideColumnsAll();
            std::fill(m_colHidden.begin(), m_colHidden.end(), false);
            break;
        case 22: {
            // 0 to 23 rows, so both shrinking below and growing past the initial 8 rows are tried,
            // including an empty grid.
            const int n = in.Next(24);
            Log(QStringLiteral("SetRowCount(%1)").arg(n));
            cells->SetRowCount(n);
            RefSetRowCount(n);
            break;
        }
        case 23: {
            const int n = in.Next(9);
            Log(QStringLiteral("SetColCount(%1)").arg(n));
            cells->SetColCount(n);
            RefSetColCount(n);
            break;
        }
        case 24: {
            // Spans are 0 to 3; a zero span leaves the reference unchanged because RefMerge needs
            // both spans to be at least 1.
            const int c = in.Next(Total() + 1), d = in.Next(RowCount() + 1), sx = in.Next(4), sy = in.Next(4);
            Log(QStringLiteral("MergeCells(%1,%2,%3,%4)").arg(c).arg(d).arg(sx).arg(sy));
            cells->MergeCells(c, d, sx, sy);
            RefMerge(c, d, sx, sy);
            break;
        }
        case 25: {
            const int c = in.Next(Total() + 1), d = in.Next(RowCount() + 1);
            Log(QStringLiteral("SplitCells(%1,%2)").arg(c).arg(d));
            cells->SplitCells(c, d);
            RefSplit(c, d);
            break;
        }
        case 26: {
            // The corner may start at -1 and the far corner may lie past the grid, so ClearRect
            // gets rectangles that cross the edges.
            const int c1 = in.Next(Total() + 1) - 1, r1 = in.Next(RowCount() + 1) - 1;
            const int c2 = c1 + in.Next(4), r2 = r1 + in.Next(5);
            const bool textOnly = in.Next(4) == 0;
            // Drawn only when the clear is not text only. With nil objects set, the objects
            // ClearRect detaches are freed afterwards by TakeAndFree.
            const bool nilObjects = !textOnly && in.Next(4) == 0;
            Log(QStringLiteral("ClearRect(%1,%2,%3,%4)%5%6").arg(c1).arg(r1).arg(c2).arg(r2)
                    .arg(textOnly ? " text only" : "").arg(nilObjects ? " nil objects" : ""));
            cells->SetClearTextOnly(textOnly);
            if (nilObjects) {
                cells->SetNilObjects(true);
                TakeAndFree([&] { cells->ClearRect(c1, r1, c2, r2); }, c1, r1, c2, r2, false);
                cells->SetNilObjects(false);
            } else {
                cells->ClearRect(c1, r1, c2, r2);
            }
            // Reset after every clear so that neither setting carries into a later step's clear.
            cells->SetClearTextOnly(false);
            RefClearRect(c1, r1, c2, r2, textOnly);
            break;
        }
        case 27: {
            // a may reach one past the larger of the column total and the row count, so it serves
            // as a row for ClearRows and as a column for ClearCols.
            const int kind = in.Next(4), a = in.Next(std::max(Total(), RowCount()) + 1), n = in.Next(3);
            const QString names[] = {QStringLiteral("ClearRows"), QStringLiteral("ClearCols"), QStringLiteral("ClearNormalCells"), QStringLiteral("Clear")};
            Log(QStringLiteral("%1(%2,%3)").arg(names[kind]).arg(a).arg(n));
            // Clear, and ClearNormalCells without fixed columns, remove the
            // nodes first.
            if ((kind == 3 || (kind == 2 && cells->FixedCols() == 0)) && m_numNodes > 0)
                RefRemoveAllNodes();
            // Read after any node removal above. With no displayed row or column, the reference is
            // left as it is for every kind.
            const bool any = RowCount() > 0 && ColCount() > 0;
            if (kind == 0) {
                cells->ClearRows(a, n);
                if (any && n > 0)
                    RefClearRect(0, a, Total() - 1, a + n - 1, false);
            } else if (kind == 1) {
                cells->ClearCols(a, n);
                if (any && n > 0)
                    RefClearRect(a, 0, a + n - 1, RowCount() - 1, false);
            } else if (kind == 2) {
                cells->ClearNormalCells();
                // Leaves the fixed rows and columns; with one of each, the cleared rectangle runs
                // from (1,1) to the last column and row.
                if (any)
                    RefClearRect(cells->FixedCols(), cells->FixedRows(), Total() - 1, RowCount() - 1, false);
            } else {
                cells->Clear();
                if (any)
                    RefClearRect(0, 0, Total() - 1, RowCount() - 1, false);
            }
            break;
        }
        case 28: {
            // r may be one past the last real row; only an index in range reaches either side.
            const int r = in.Next(AllRowCount() + 1);
            const bool value = in.Flag();
            Log(QStringLiteral("SetRowModified(%1,%2)").arg(r).arg(value));
            if (r < AllRowCount()) {
                cells->SetRowModified(r, value);
                m_rows[r].modified = value;
            }
            break;
        }
        case 29: {
            // Heights run from 5 to 34 and widths from 10 to 69. One step sets a row height and a
            // column width, each skipped when its index lands one past the end.
            const int d = in.Next(RowCount() + 1), h = 5 + in.Next(30);
            Log(QStringLiteral("RowHeight(%1,%2)").arg(d).arg(h));
            if (d < RowCount()) {
                cells->MutableLayout().Rows.SetSize(d, h);
                // Kept on the real row, so the height follows the row through hiding; RefMoveRows
                // and a cut by RefSetRowCount reset it to the default.
                m_rows[Shown()[d]].height = h;
            }
            const int c = in.Next(Total() + 1), w = 10 + in.Next(60);
            if (c < Total()) {
                cells->SetAllColWidths(c, w);
                m_colWidth[c] = w;
            }
            break;
        }
        case 30: {
            // A displayed column from 0 to ColCount(); RefRemoveDuplicates maps it to a real one.
            const int d = in.Next(ColCount() + 1);
            const bool doCase = in.Flag();
            Log(QStringLiteral("RemoveDuplicates(%1,%2)").arg(d).arg(doCase));
            cells->RemoveDuplicates(d, doCase);
            RefRemoveDuplicates(d, doCase);
            break;
        }
        case 31:
        case 32: {
            // Any real row, or one past the end, with a span from 0 to 4; span 0 makes a node
            // whose body runs to the next node row.
            const int r = in.Next(AllRowCount() + 1), span = in.Next(5);
            Log(QStringLiteral("AddNode(%1,%2)").arg(r).arg(span));
            cells->AddNode(r, span);
            RefAddNode(r, span);
            break;
        }
        case 33: {
            const int r = NodeRow(in);
            Log(QStringLiteral("ContractNode(%1)").arg(r));
            cells->ContractNode(r);
            RefContractNode(r);
            break;
        }
        case 34: {
            const int r = NodeRow(in);
            Log(QStringLiteral("ExpandNode(%1)").arg(r));
            cells->ExpandNode(r);
            // ExpandNode is mirrored by RefExpandBody, which does nothing unless the row holds a
            // contracted node.
            RefExpandBody(r);
            break;
        }
        case 35: {
            const int r = NodeRow(in);
            Log(QStringLiteral("RemoveNode(%1)").arg(r));
            cells->RemoveNode(r);
            RefRemoveNode(r);
            break;
        }
        case 36: {
            const int r = in.Next(AllRowCount() + 1), at = in.Next(3);
            Log(QStringLiteral("InsertChildRow(%1,%2)").arg(r).arg(at));
            cells->InsertChildRow(r, at);
            RefInsertChildRow(r, at);
            break;
        }
        case 37: {
            const int r = in.Next(AllRowCount() + 1);
            Log(QStringLiteral("RemoveChildRow(%1)").arg(r));
            // The parent search starts below the fixed rows the removal
            // found (a widget lowers them when its rows run out).
            const int fixedRows = cells->FixedRows();
            cells->RemoveChildRow(r);
            RefRemoveChildRow(r, fixedRows);
            break;
        }
        case 38: {
            const int kind = in.Next(3);
            const QString names[] = {QStringLiteral("ExpandAll"), QStringLiteral("ContractAll"),
                                     QStringLiteral("RemoveAllNodes")};
            Log(names[kind]);
            if (kind == 0) {
                cells->ExpandAll();
                RefExpandAll();
            } else if (kind == 1) {
                cells->ContractAll();
                RefContractAll();
            } else {
                cells->RemoveAllNodes();
                RefRemoveAllNodes();
            }
            break;
        }
        }
        Validate();
    }

    // Empty when the grid agrees with the reference.
    std::string Check() const
    {
        std::string why;
        auto fail = [&](const QString &what) {
            if (why.empty())
                why = what.toStdString();
        };
        // Only the first failure is kept, so a consistency error hides the count message that may
        // follow it.
        if (const QString error = cells->ConsistencyError(); !error.isEmpty())
            fail(QStringLiteral("not consistent: ") + error);
        if (cells->RowCount() != RowCount() || cells->ColCount() != ColCount() || cells->TotalColCount() != Total()
            || cells->AllRowCount() != AllRowCount())
            fail(QStringLiteral("counts: rows %1/%2 cols %3/%4 total %5/%6 all rows %7/%8")
                     .arg(cells->RowCount()).arg(RowCount()).arg(cells->ColCount()).arg(ColCount())
                     .arg(cells->TotalColCount()).arg(Total()).arg(cells->AllRowCount()).arg(AllRowCount()));
        // The walks below index both sides by the reference's counts, so they stop here when the
        // counts differ.
        if (!why.empty())
            return why;
        const std::vector<int> shown = Shown();
        for (int d = 0; d <= RowCount(); ++d) {
            // The displayed index one past the last must map to AllRowCount(), one past the last
            // real row.
            const int expected = d < RowCount() ? shown[d] : AllRowCount();
            if (cells->RealRowIndex(d) != expected)
                fail(QStringLiteral("RealRowIndex(%1) = %2, expected %3").arg(d).arg(cells->RealRowIndex(d)).arg(expected));
        }
        // d counts the shown rows before r, so a hidden row expects the displayed index of the
        // next shown row. With rows 0, 1 and 2 and row 1 hidden, the expected indexes are 0, 1 and
        // 1.
        for (int r = 0, d = 0; r < AllRowCount(); ++r) {
            if (cells->DisplRowIndex(r) != d)
                fail(QStringLiteral("DisplRowIndex(%1) = %2, expected %3").arg(r).arg(cells->DisplRowIndex(r)).arg(d));
            if (cells->IsHiddenRow(r) != m_rows[r].hidden)
                fail(QStringLiteral("IsHiddenRow(%1)").arg(r));
            if (!m_rows[r].hidden)
                ++d;
        }
        for (int c = 0, d = 0; c < Total(); ++c) {
            if (cells->DisplColIndex(c) != d)
                fail(QStringLiteral("DisplColIndex(%1) = %2, expected %3").arg(c).arg(cells->DisplColIndex(c)).arg(d));
            if (cells->IsHiddenColumn(c) != m_colHidden[c])
                fail(QStringLiteral("IsHiddenColumn(%1)").arg(c));
            if (!m_colHidden[c]) {
                if (cells->RealColIndex(d) != c)
                    fail(QStringLiteral("RealColIndex(%1) = %2, expected %3").arg(d).arg(cells->RealColIndex(d)).arg(c));
                ++d;
            }
            // -1 in the reference means the layout's default width.
            const int width = m_colWidth[c] < 0 ? kDefaultWidth : m_colWidth[c];
            if (cells->AllColWidths(c) != width)
                fail(QStringLiteral("AllColWidths(%1) = %2, expected %3").arg(c).arg(cells->AllColWidths(c)).arg(width));
        }
        // Stored cells: texts, properties and their merge data.
        const std::vector<const RRow *> storage = Storage();
        int props = 0;
        int graphics = 0;
        // Returns after a properties mismatch, since the remaining checks need both the properties
        // and the reference cell. props counts every properties object met, for the live count
        // check at the end.
        auto compareCell = [&](const RCell *ref, const QString &text, const grid::TCellProperties *p, const QString &where) {
            const QString refText = ref ? ref->text : QString();
            if (text != refText)
                fail(QStringLiteral("%1: text '%2', expected '%3'").arg(where, text, refText));
            const bool refProps = ref && ref->props;
            if (bool(p) != refProps) {
                fail(QStringLiteral("%1: properties %2, expected %3").arg(where).arg(bool(p)).arg(refProps));
                return;
            }
            if (!p)
                return;
            ++props;
            if (p->BrushColor() != ref->color)
                fail(QStringLiteral("%1: colour %2, expected %3").arg(where).arg(p->BrushColor()).arg(ref->color));
            // Only objects that are TCellGraphic count as graphics; anything else in the graphic
            // slot reads as no graphic.
            const auto *graphic = dynamic_cast<grid::TCellGraphic *>(p->GraphicObject());
            const bool g = graphic != nullptr;
            graphics += g ? 1 : 0;
            if (g != ref->graphic)
                fail(QStringLiteral("%1: graphic %2").arg(where).arg(g));
            if (p->NodeLevel() != ref->level)
                fail(QStringLiteral("%1: level %2, expected %3").arg(where).arg(p->NodeLevel()).arg(ref->level));
            const bool node = graphic && graphic->CellType() == grid::ctNode;
            if (node != ref->node)
                fail(QStringLiteral("%1: node %2").arg(where).arg(node));
            else if (node && (graphic->CellBoolean() != ref->contracted || graphic->CellIndex() != ref->span ||
                              graphic->CellErrFrom() != ref->counter))
                fail(QStringLiteral("%1: node (%2,%3,%4), expected (%5,%6,%7)")
                         .arg(where).arg(graphic->CellBoolean()).arg(graphic->CellIndex()).arg(graphic->CellErrFrom())
                         .arg(ref->contracted).arg(ref->span).arg(ref->counter));
            // A cell in no block expects base 1 and spans of -1. MergeOf overwrites these only for
            // a cell that belongs to a block. In a block 2 wide and 3 high, the base gets (1, 1,
            // 2), and the cell at list position 3 gets (0, 1, 1), its column and row offset from
            // the base.
            int base = 1, sx = -1, sy = -1;
            MergeOf(ref->id, base, sx, sy);
            if (p->IsBaseCell() != bool(base) || p->CellSpanX() != sx || p->CellSpanY() != sy)
                fail(QStringLiteral("%1: merge (%2,%3,%4), expected (%5,%6,%7)")
                         .arg(where).arg(p->IsBaseCell()).arg(p->CellSpanX()).arg(p->CellSpanY()).arg(base).arg(sx).arg(sy));
        };
        // Probes two columns past the widest stored row and two rows past the storage, where the
        // store must hold no text and no properties.
        const int width = StoredWidth() + 2;
        for (int pos = 0; pos < static_cast<int>(storage.size()) + 2; ++pos) {
            const RRow *row = pos < static_cast<int>(storage.size()) ? storage[pos] : nullptr;
            for (int c = 0; c < width; ++c) {
                const RCell *ref = row && c < static_cast<int>(row->cells.size()) ? &row->cells[c] : nullptr;
                const auto *p = dynamic_cast<const grid::TCellProperties *>(store.Object(c, pos));
                compareCell(ref, store.Text(c, pos), p, QStringLiteral("stored (%1,%2)").arg(c).arg(pos));
            }
        }
        for (int r = 0; r < AllRowCount(); ++r) {
            const RRow &row = m_rows[r];
            // Hidden rows have no position in the store's rows, so they are read through the
            // real-row accessors.
            if (row.hidden) {
                for (int c = 0; c < width; ++c) {
                    const RCell *ref = c < static_cast<int>(row.cells.size()) ? &row.cells[c] : nullptr;
                    compareCell(ref, cells->AllGridCells(c, r), cells->AllCellProperties(c, r), QStringLiteral("hidden (%1,%2)").arg(c).arg(r));
                }
            } else {
                const int d = cells->DisplRowIndex(r);
                // Heights live in the layout at displayed positions; -1 in the reference means the
                // default height.
                const int h = row.height < 0 ? kDefaultHeight : row.height;
                if (layout.Rows.Size(d) != h)
                    fail(QStringLiteral("height of row %1 = %2, expected %3").arg(d).arg(layout.Rows.Size(d)).arg(h));
                for (int c = 0; c < Total(); ++c) {
                    // A merged cell reads its block base's text, both through the displayed
                    // accessor and through the real-row one.
                    const QString expected = ReadDisplayed(c, d);
                    if (cells->GetCellEx(c, d) != expected)
                        fail(QStringLiteral("Cells(%1,%2) = '%3', expected '%4'").arg(c).arg(d).arg(cells->GetCellEx(c, d), expected));
                    if (cells->AllCells(c, r) != expected)
                        fail(QStringLiteral("AllCells(%1,%2)").arg(c).arg(r));
                }
            }
            if (cells->GetRowModified(r) != row.modified)
                fail(QStringLiteral("GetRowModified(%1)").arg(r));
            if (cells->IsNodeHidden(r) != row.nodeHidden)
                fail(QStringLiteral("IsNodeHidden(%1) = %2").arg(r).arg(cells->IsNodeHidden(r)));
        }
        if (cells->NumNodes() != m_numNodes)
            fail(QStringLiteral("NumNodes %1, expected %2").arg(cells->NumNodes()).arg(m_numNodes));
        // LiveCount less the count taken in Init ignores objects alive before the driver began.
        // The properties met in the walks must match both the objects alive now and those the
        // model reports as reachable.
        if (props != grid::TCellProperties::LiveCount() - m_propsBase || props != cells->ReachableCellProperties())
            fail(QStringLiteral("properties: %1 reachable, %2 alive").arg(props).arg(grid::TCellProperties::LiveCount() - m_propsBase));
        if (graphics != grid::TCellGraphic::LiveCount() - m_graphicsBase || graphics != cells->ReachableCellGraphics())
            fail(QStringLiteral("graphics: %1 reachable, %2 alive").arg(graphics).arg(grid::TCellGraphic::LiveCount() - m_graphicsBase));
        return why;
    }

    // Both sides' displayed texts and hidden rows, for a failure message.
    QString Dump() const
    {
        QString out = QStringLiteral("fixed rows %1, fixed cols %2\n").arg(cells->FixedRows()).arg(cells->FixedCols());
        // Goes to the longer of the two sides in rows and columns, with '-' where a side has no
        // such cell.
        for (int d = 0; d < std::max(cells->RowCount(), RowCount()); ++d) {
            QStringList g, r;
            for (int c = 0; c < std::max(cells->TotalColCount(), Total()); ++c) {
                g << (d < cells->RowCount() ? cells->GetCellEx(c, d) : QStringLiteral("-"));
                r << (d < RowCount() && c < Total() ? ReadDisplayed(c, d) : QStringLiteral("-"));
            }
            out += QStringLiteral("%1: grid [%2] reference [%3]\n").arg(d).arg(g.join(u'|'), r.join(u'|'));
        }
        QStringList hidden;
        for (int r = 0; r < AllRowCount(); ++r)
            if (m_rows[r].hidden)
                hidden << QString::number(r);
        // Lists the hidden real rows of both sides, the model's from its hidden row indexes.
        out += QStringLiteral("hidden grid [%1] reference [%2]\n")
                   .arg(QStringList([&] {
                            QStringList l;
                            for (int r : cells->HiddenRowIndexes())
                                l << QString::number(r);
                            return l;
                        }()).join(u','),
                        hidden.join(u','));
        return out;
    }

    platform::TCellStore &store;
    platform::TGridLayout &layout;
    grid::TExtGridCells *cells;

private:
    void Init()
    {
        // Counted before the driver creates anything, so Check measures only objects made since
        // then.
        m_propsBase = grid::TCellProperties::LiveCount();
        m_graphicsBase = grid::TCellGraphic::LiveCount();
        // Makes the layout's defaults match kDefaultWidth and kDefaultHeight, which the reference
        // assumes for -1 entries.
        layout.Cols.SetDefaultSize(kDefaultWidth);
        layout.Rows.SetDefaultSize(kDefaultHeight);
        // Starts both sides at 5 columns and 8 rows with one fixed row and one fixed column; the
        // reference gets 5 shown columns at default width and 8 empty rows.
        cells->SetColCount(5);
        cells->SetRowCount(8);
        cells->ExtHost().SetPlatformFixedRows(1);
        cells->ExtHost().SetPlatformFixedCols(1);
        m_colHidden.assign(5, false);
        m_colWidth.assign(5, -1);
        for (int r = 0; r < 8; ++r)
            m_rows.push_back(NewRow());
    }

    // A cell's identity comes from m_nextId and travels with the cell through row and column
    // moves. Merge blocks find their cells by it, so a fresh cell gets a fresh id. props stands
    // for a properties object on the model side.
    struct RCell {
        int id = 0;
        QString text;
        bool props = false;
        platform::TColor color = platform::clNone;
        bool graphic = false;
        // Column 0: the node level and the node graphic.
        int level = 0;
        bool node = false;
        // Check compares contracted, span and counter with the node graphic's CellBoolean,
        // CellIndex and CellErrFrom.
        bool contracted = false;
        int span = 0;
        int counter = 0;
    };
    struct RRow {
        std::vector<RCell> cells;
        // True while any cause in level, user or nodeHidden holds; a row shows again only when all
        // are clear.
        bool hidden = false;
        // What hides it: a filter level (-1 none), the application, a node.
        int level = -1;
        bool user = false;
        bool nodeHidden = false;
        // -1 means the default height, kDefaultHeight.
        int height = -1;
        bool modified = false;
    };
    // w by h cells; a cell's place in ids gives its offset from the base, column k % w and row k /
    // w.
    struct RBlock {
        int w;
        int h;
        std::vector<int> ids; // row-major, the base first
    };

    // Keeps only the last 40 operations.
    void Log(const QString &step)
    {
        Trail << step;
        if (Trail.size() > 40)
            Trail.removeFirst();
    }

    QString Text(TByteSource &in)
    {
        // Offers empty text, two texts differing only in case, and text with spaces, so
        // RemoveDuplicates meets both case-sensitive and case-blind matches.
        static const char *texts[] = {"", "A", "a", "B", "C", " D "};
        return QString::fromLatin1(texts[in.Next(6)]);
    }

    RCell NewCell()
    {
        RCell cell;
        // Ids start at 1 and only grow, so no two cells ever share one.
        cell.id = ++m_nextId;
        return cell;
    }
    // Rows start with no cells; At creates them on first use.
    RRow NewRow() { return RRow{}; }

    // Cells beyond a row's end read as empty; writing widens the row.
    static RCell *At(RRow &row, int c, int &nextId)
    {
        while (static_cast<int>(row.cells.size()) <= c) {
            RCell cell;
            cell.id = ++nextId;
            row.cells.push_back(cell);
        }
        return &row.cells[c];
    }

    // Every real column, hidden or not; ColCount() counts only the displayed ones.
    int Total() const { return static_cast<int>(m_colHidden.size()); }
    int ColCount() const { return static_cast<int>(std::count(m_colHidden.begin(), m_colHidden.end(), false)); }
    int AllRowCount() const { return static_cast<int>(m_rows.size()); }
    int RowCount() const
    {
        return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const RRow &r) { return !r.hidden; }));
    }
    std::vector<int> Shown() const
    {
        std::vector<int> v;
        for (int r = 0; r < AllRowCount(); ++r)
            if (!m_rows[r].hidden)
                v.push_back(r);
        return v;
    }
    // Past the shown rows, the index continues beyond the real rows. With 3 of 5 rows shown, d = 3
    // gives 5 and d = 4 gives 6, so inserting at the end goes after hidden rows too.
    int RealOfDisplay(int d) const
    {
        const std::vector<int> shown = Shown();
        return d < static_cast<int>(shown.size()) ? shown[d] : AllRowCount() + d - static_cast<int>(shown.size());
    }
    // The store's row positions in order: the displayed rows, then the rows cut off past the row
    // count. Hidden rows have no position here.
    std::vector<const RRow *> Storage() const
    {
        std::vector<const RRow *> v;
        for (const RRow &r : m_rows)
            if (!r.hidden)
                v.push_back(&r);
        for (const RRow &r : m_cut)
            v.push_back(&r);
        return v;
    }
    std::vector<RRow *> MutableStorage()
    {
        std::vector<RRow *> v;
        for (RRow &r : m_rows)
            if (!r.hidden)
                v.push_back(&r);
        for (RRow &r : m_cut)
            v.push_back(&r);
        return v;
    }
    // Rows can hold cells past the last column, such as the cells kept by RefRemoveCols, so the
    // stored width is the largest of the column total and every row's length.
    int StoredWidth() const
    {
        size_t w = m_colHidden.size();
        for (const RRow &r : m_rows)
            w = std::max(w, r.cells.size());
        for (const RRow &r : m_cut)
            w = std::max(w, r.cells.size());
        return static_cast<int>(w);
    }
    // Gives null outside the displayed grid; inside it, the row is widened to c if needed.
    RCell *DisplayCell(int c, int d)
    {
        if (c < 0 || d < 0 || c >= Total() || d >= RowCount())
            return nullptr;
        return At(m_rows[Shown()[d]], c, m_nextId);
    }
    bool RefIsHiddenRow(int r) const { return r >= 0 && r < AllRowCount() && m_rows[r].hidden; }

    // Where a cell identity is: region -1 the grid's storage (position),
    // else the real row of a hidden row; with its column.
    struct TPlace {
        int region;
        int row;
        int col;
        const RCell *cell;
    };
    // Cells of hidden rows get row 0, so a one-row block inside a hidden row still lines up in
    // Validate.
    std::map<int, TPlace> Places() const
    {
        std::map<int, TPlace> places;
        const std::vector<const RRow *> storage = Storage();
        for (int pos = 0; pos < static_cast<int>(storage.size()); ++pos)
            for (int c = 0; c < static_cast<int>(storage[pos]->cells.size()); ++c)
                places[storage[pos]->cells[c].id] = TPlace{-1, pos, c, &storage[pos]->cells[c]};
        for (int r = 0; r < AllRowCount(); ++r)
            if (m_rows[r].hidden)
                for (int c = 0; c < static_cast<int>(m_rows[r].cells.size()); ++c)
                    places[m_rows[r].cells[c].id] = TPlace{r, 0, c, &m_rows[r].cells[c]};
        return places;
    }

    // Dissolves every block whose cells no longer lie as its rectangle.
    void Validate()
    {
        // A block survives only if its base is placed, every cell sits at its offset from the base
        // in the same region, and every cell still has properties. If an inserted column shifts
        // the second cell of a block from column 2 to 3, the block is dropped.
        const std::map<int, TPlace> places = Places();
        std::vector<RBlock> kept;
        for (const RBlock &b : m_blocks) {
            bool ok = true;
            const auto base = places.find(b.ids[0]);
            // A base inside a hidden row keeps only a one-row block, because each hidden row is
            // its own region.
            if (base == places.end() || (base->second.region >= 0 && b.h != 1))
                ok = false;
            for (int j = 0; ok && j < b.h; ++j) {
                for (int i = 0; ok && i < b.w; ++i) {
                    const auto it = places.find(b.ids[j * b.w + i]);
                    ok = it != places.end() && it->second.region == base->second.region
                        && it->second.row == base->second.row + j && it->second.col == base->second.col + i
                        && it->second.cell->props;
                }
            }
            if (ok)
                kept.push_back(b);
        }
        m_blocks = std::move(kept);
    }

    // Leaves the outputs untouched when the id belongs to no block. The base reports its spans
    // less one; any other cell reports its offset.
    void MergeOf(int id, int &base, int &sx, int &sy) const
    {
        for (const RBlock &b : m_blocks) {
            for (int k = 0; k < static_cast<int>(b.ids.size()); ++k) {
                if (b.ids[k] != id)
                    continue;
                base = k == 0;
                sx = k == 0 ? b.w - 1 : k % b.w;
                sy = k == 0 ? b.h - 1 : k / b.w;
                return;
            }
        }
    }

    // The block holding the displayed cell: its base position, or false.
    bool BlockAt(int c, int d, int &bc, int &bd, int *index = nullptr) const
    {
        const std::vector<int> shown = Shown();
        if (d < 0 || d >= static_cast<int>(shown.size()) || c < 0 || c >= static_cast<int>(m_rows[shown[d]].cells.size()))
            return false;
        const int id = m_rows[shown[d]].cells[c].id;
        for (int k = 0; k < static_cast<int>(m_blocks.size()); ++k) {
            const RBlock &b = m_blocks[k];
            const auto it = std::find(b.ids.begin(), b.ids.end(), id);
            if (it == b.ids.end())
                continue;
            const int at = static_cast<int>(it - b.ids.begin());
            bc = c - at % b.w;
            bd = d - at / b.w;
            if (index)
                *index = k;
            return true;
        }
        return false;
    }

    // Cells read: the block's base text; past the last column the stored
    // (cut-off) text itself.
    QString ReadDisplayed(int c, int d) const
    {
        int bc = c, bd = d;
        if (c < Total())
            BlockAt(c, d, bc, bd);
        const std::vector<int> shown = Shown();
        if (bd < 0 || bd >= static_cast<int>(shown.size()))
            return QString();
        const RRow &row = m_rows[shown[bd]];
        return bc < static_cast<int>(row.cells.size()) ? row.cells[bc].text : QString();
    }

    // A write to any cell of a block lands on the block's base, which is what ReadDisplayed
    // returns for the whole block.
    void RefSetCell(int c, int d, const QString &text)
    {
        if (c < 0 || d < 0 || c >= Total() || d >= RowCount())
            return;
        int bc = c, bd = d;
        BlockAt(c, d, bc, bd);
        if (RCell *cell = DisplayCell(bc, bd))
            cell->text = text;
    }

    // Rows leaving the grid for good leave empty rows before the cut-off
    // ones, which keep their place.
    void LeaveRows(const std::vector<int> &reals)
    {
        // Erased from the back so earlier indices in reals stay valid; reals must be ascending.
        for (auto it = reals.rbegin(); it != reals.rend(); ++it)
            m_rows.erase(m_rows.begin() + *it);
        m_cut.insert(m_cut.begin(), reals.size(), RRow{});
    }

    void RefInsertRows(int d, int n)
    {
        if (n <= 0)
            return;
        // A negative position inserts at the top, and one past the end appends after every real
        // row, hidden ones included.
        d = std::clamp(d, 0, RowCount());
        const int p = RealOfDisplay(d);
        m_rows.insert(m_rows.begin() + p, static_cast<size_t>(n), RRow{});
    }

    void RefRemoveRows(int d, int n)
    {
        if (d >= RowCount() || n <= 0)
            return;
        // A negative start shortens the count. d = -1 with n = 3 removes displayed rows 0 and 1.
        if (d < 0) {
            n += d;
            d = 0;
        }
        n = std::min(n, RowCount() - d);
        if (n <= 0)
            return;
        std::vector<int> reals;
        // Collected before anything is erased, so every index refers to the display as it was, in
        // ascending order as LeaveRows needs.
        for (int i = d; i < d + n; ++i)
            reals.push_back(RealOfDisplay(i));
        LeaveRows(reals);
    }

    void RefRemoveDuplicates(int displCol, bool doCase)
    {
        // Finds the real column of the displayed one. Past the displayed columns it steps beyond
        // the total: with 6 columns, one hidden, displayed column 5 becomes 6, whose cells
        // ReadDisplayed reads as stored.
        int c = displCol;
        for (int real = 0, seen = 0; real < Total(); ++real)
            if (!m_colHidden[real] && seen++ == displCol)
                c = real;
        if (displCol >= ColCount())
            c = displCol + (Total() - ColCount());
        QStringList seenTexts;
        std::vector<int> reals;
        // Starts below the fixed rows and keeps each first occurrence. Without doCase the key is
        // upper-cased, so "a" counts as a repeat of "A".
        for (int d = cells->FixedRows(); d < RowCount(); ++d) {
            const QString text = ReadDisplayed(c, d);
            const QString key = doCase ? text : text.toUpper();
            if (seenTexts.contains(key))
                reals.push_back(RealOfDisplay(d));
            else
                seenTexts << key;
        }
        LeaveRows(reals);
    }

    void RefMoveRows(int from, int to, int n)
    {
        if (from == to || n <= 0 || from < 0 || from >= RowCount())
            return;
        // Clips the block to the displayed rows; moving to a point inside or just after the block
        // changes nothing.
        n = std::min(n, RowCount() - from);
        to = std::clamp(to, 0, RowCount());
        if (to >= from && to <= from + n)
            return;
        // Index in the display once the block has been taken out. Moving 2 rows from 1 to 5 puts
        // them at 3, the gap left above the target shifting it up by n.
        const int dest = to > from ? to - n : to;
        std::vector<RRow> block;
        for (int i = 0; i < n; ++i) {
            // Each erase brings the next row to the same displayed index, so from is read again on
            // every pass. Moved rows lose their height.
            const int r = RealOfDisplay(from);
            block.push_back(m_rows[r]);
            block.back().height = -1;
            m_rows.erase(m_rows.begin() + r);
        }
        const int p = RealOfDisplay(dest);
        m_rows.insert(m_rows.begin() + p, block.begin(), block.end());
    }

    void RefMoveRow(int from, int to)
    {
        // Both indices must be displayed rows, and the row keeps its height, unlike with
        // RefMoveRows.
        if (from == to || from >= RowCount() || to >= RowCount())
            return;
        const int r = RealOfDisplay(from);
        RRow row = m_rows[r];
        m_rows.erase(m_rows.begin() + r);
        // Placed in the shortened list, so the row ends up at displayed index to whichever way it
        // moved.
        m_rows.insert(m_rows.begin() + RealOfDisplay(to), row);
    }

    template <typename F>
    void ForEachRow(F f)
    {
        // Visits cut-off rows too, since column changes reach every stored row.
        for (RRow &r : m_rows)
            f(r);
        for (RRow &r : m_cut)
            f(r);
    }

    void RefInsertCols(int c, int n)
    {
        if (n <= 0)
            return;
        c = std::clamp(c, 0, Total());
        ForEachRow([&](RRow &row) {
            // Rows shorter than c are left as they are, since their missing cells already read as
            // empty. New cells get new ids, so Validate drops any block the insertion splits.
            if (c < static_cast<int>(row.cells.size()))
                for (int i = 0; i < n; ++i)
                    row.cells.insert(row.cells.begin() + c, NewCell());
        });
        m_colHidden.insert(m_colHidden.begin() + c, static_cast<size_t>(n), false);
        m_colWidth.insert(m_colWidth.begin() + c, static_cast<size_t>(n), -1);
    }

    void RefRemoveCols(int c, int n)
    {
        if (n <= 0 || c < 0 || c >= Total())
            return;
        n = std::min(n, Total() - c);
        const int newTotal = Total() - n;
        ForEachRow([&](RRow &row) {
            const int width = static_cast<int>(row.cells.size());
            if (c >= width)
                return;
            const int end = std::min(c + n, width);
            row.cells.erase(row.cells.begin() + c, row.cells.begin() + end);
            // Rows still longer than the new total get fresh cells at the new total, so cells
            // stored past the old total keep their columns. With 5 columns, a row of 7 cells and
            // columns 1 and 2 removed, the row drops to 5 and two new cells at 3 and 4 bring it
            // back to 7.
            if (static_cast<int>(row.cells.size()) > newTotal)
                for (int i = 0; i < end - c; ++i)
                    row.cells.insert(row.cells.begin() + newTotal, NewCell());
        });
        m_colHidden.erase(m_colHidden.begin() + c, m_colHidden.begin() + c + n);
        m_colWidth.erase(m_colWidth.begin() + c, m_colWidth.begin() + c + n);
    }

    void MoveStoredCol(int from, int to)
    {
        const int low = std::min(from, to), high = std::max(from, to);
        ForEachRow([&](RRow &row) {
            if (low >= static_cast<int>(row.cells.size()))
                return;
            // Widens the row to the higher index first, so both ends of the move exist. The hidden
            // flag and width below travel with the column.
            At(row, high, m_nextId);
            RCell cell = row.cells[from];
            row.cells.erase(row.cells.begin() + from);
            row.cells.insert(row.cells.begin() + to, cell);
        });
        const bool hidden = m_colHidden[from];
        m_colHidden.erase(m_colHidden.begin() + from);
        m_colHidden.insert(m_colHidden.begin() + to, hidden);
        const int width = m_colWidth[from];
        m_colWidth.erase(m_colWidth.begin() + from);
        m_colWidth.insert(m_colWidth.begin() + to, width);
    }

    void RefMoveColumn(int from, int to)
    {
        // Both ends must be displayed columns; they are mapped to real ones through the list of
        // displayed real columns.
        if (from == to || from >= ColCount() || to >= ColCount())
            return;
        std::vector<int> real;
        for (int c = 0; c < Total(); ++c)
            if (!m_colHidden[c])
                real.push_back(c);
        MoveStoredCol(real[from], real[to]);
    }

    void RefHideRows(int from, int to)
    {
        int hidden = 0;
        // Rows hidden by the application get user set and no filter level. Each newly hidden row
        // leaves the store's positions, and an empty row goes to the front of m_cut.
        for (int r = std::max(from, 0); r <= to && r < AllRowCount(); ++r)
            if (!m_rows[r].hidden)
                m_rows[r].hidden = true, m_rows[r].level = -1, m_rows[r].user = true, ++hidden;
        m_cut.insert(m_cut.begin(), static_cast<size_t>(hidden), RRow{});
    }

    void RefHideRowList(const std::vector<int> &rows)
    {
        std::vector<int> reals;
        // Every displayed index is converted before any row is hidden, since hiding shifts the
        // display.
        for (int d : rows)
            reals.push_back(RealOfDisplay(d));
        int hidden = 0;
        for (int r : reals)
            if (!m_rows[r].hidden)
                m_rows[r].hidden = true, m_rows[r].level = m_filterLevel, ++hidden;
        // Rises even when nothing new was hidden, matching one level per call.
        ++m_filterLevel;
        m_cut.insert(m_cut.begin(), static_cast<size_t>(hidden), RRow{});
    }

    void RefUnHideRowList()
    {
        for (RRow &r : m_rows) {
            // Touches only rows of the most recent filter level. Such a row stays hidden while the
            // application or a node still hides it.
            if (!r.hidden || r.level < 0 || r.level != m_filterLevel - 1)
                continue;
            r.level = -1;
            r.hidden = r.user || r.nodeHidden;
        }
    }

    void RefUnHideRows(int from, int to)
    {
        // Does nothing unless the first row is hidden. Each hidden row in the range then loses
        // every cause of hiding.
        if (!RefIsHiddenRow(from))
            return;
        for (int r = from; r <= to && r < AllRowCount(); ++r)
            if (m_rows[r].hidden)
                m_rows[r].hidden = false, m_rows[r].level = -1, m_rows[r].user = false, m_rows[r].nodeHidden = false;
    }

    void RefSetRowCount(int n)
    {
        const int old = RowCount();
        if (n < old) {
            std::vector<RRow> gone;
            // Takes the last displayed rows from the bottom up and resets their height and
            // modified flag. Prepending keeps their order, so shrinking 8 rows to 6 puts rows 6
            // and 7 at the front of m_cut.
            for (int d = old - 1; d >= n; --d) {
                const int r = RealOfDisplay(d);
                RRow row = m_rows[r];
                row.height = -1;
                row.modified = false;
                gone.insert(gone.begin(), row);
                m_rows.erase(m_rows.begin() + r);
            }
            m_cut.insert(m_cut.begin(), gone.begin(), gone.end());
        } else {
            // Growing takes rows back from the front of m_cut first, and makes empty ones once it
            // runs out.
            for (int i = old; i < n; ++i) {
                RRow row;
                if (!m_cut.empty()) {
                    row = m_cut.front();
                    m_cut.erase(m_cut.begin());
                }
                m_rows.push_back(row);
            }
        }
    }

    void RefSetColCount(int n)
    {
        // Hidden columns are kept on top of the n displayed ones the new total holds.
        const int hidden = Total() - ColCount();
        if (n < ColCount()) {
            int k = 0;
            for (int c = 0; c < Total(); ++c) {
                if (!m_colHidden[c])
                    continue;
                // k hidden columns come before c, so c - k displayed columns lie before it. A
                // hidden column lying after more than n displayed ones moves to n + k, just after
                // the kept ones. With column 3 of 5 hidden and n = 2, it moves to 2 and the resize
                // to 3 keeps it.
                if (c - k > n)
                    MoveStoredCol(c, n + k);
                ++k;
            }
        }
        m_colHidden.resize(static_cast<size_t>(n + hidden), false);
        m_colWidth.resize(static_cast<size_t>(n + hidden), -1);
    }

    void Dissolve(int index) { m_blocks.erase(m_blocks.begin() + index); }

    void RefMerge(int c, int d, int sx, int sy)
    {
        if (sx < 1 || sy < 1 || c < 0 || d < 0 || c >= Total() || d >= RowCount())
            return;
        // Spans are clipped to the grid's edges. At column 3 of 5, a span of 3 becomes 2.
        sx = std::min(sx, Total() - c);
        sy = std::min(sy, RowCount() - d);
        // Any block overlapping the new rectangle is dissolved first. BlockAt is searched again
        // for each cell, since dissolving shifts the block indices.
        for (int j = d; j < d + sy; ++j) {
            for (int i = c; i < c + sx; ++i) {
                int bc, bd, index;
                if (BlockAt(i, j, bc, bd, &index))
                    Dissolve(index);
            }
        }
        RBlock block{sx, sy, {}};
        for (int j = d; j < d + sy; ++j) {
            for (int i = c; i < c + sx; ++i) {
                // Every cell of the block gets properties, as Validate keeps a block only while
                // all of its cells have them.
                RCell *cell = DisplayCell(i, j);
                cell->props = true;
                block.ids.push_back(cell->id);
            }
        }
        m_blocks.push_back(block);
    }

    void RefSplit(int c, int d)
    {
        RCell *cell = DisplayCell(c, d);
        if (!cell)
            return;
        // The cell gets properties even when it was in no block.
        cell->props = true;
        int bc, bd, index;
        if (BlockAt(c, d, bc, bd, &index))
            Dissolve(index);
    }

    void RefClearRect(int c1, int r1, int c2, int r2, bool textOnly)
    {
        // Rows are clipped to the displayed ones.
        const int first = std::max(r1, 0), last = std::min(r2, RowCount() - 1);
        if (!textOnly) {
            // Blocks only partly inside lose their merge.
            for (int k = static_cast<int>(m_blocks.size()) - 1; k >= 0; --k) {
                int inside = 0;
                for (int id : m_blocks[k].ids)
                    inside += CellInRect(id, c1, first, c2, last) ? 1 : 0;
                if (inside > 0 && inside < static_cast<int>(m_blocks[k].ids.size()))
                    Dissolve(k);
            }
        }
        // Blocks lying wholly inside stay in m_blocks, but their cells lose their properties, so
        // Validate drops them at the end of the step. With textOnly, blocks are left whole.
        for (int d = first; d <= last; ++d) {
            for (int c = std::max(c1, 0); c <= c2 && c < Total(); ++c) {
                // Never null here: d and c are clamped into the displayed grid.
                RCell *cell = DisplayCell(c, d);
                cell->text.clear();
                if (!textOnly) {
                    cell->props = false;
                    cell->graphic = false;
                    cell->color = platform::clNone;
                    cell->node = false;
                    cell->level = 0;
                }
            }
        }
    }

    bool CellInRect(int id, int c1, int r1, int c2, int r2) const
    {
        const std::vector<int> shown = Shown();
        for (int d = std::max(r1, 0); d <= r2 && d < static_cast<int>(shown.size()); ++d) {
            const RRow &row = m_rows[shown[d]];
            for (int c = std::max(c1, 0); c <= c2 && c < Total() && c < static_cast<int>(row.cells.size()); ++c)
                if (row.cells[c].id == id)
                    return true;
        }
        return false;
    }

    // ---- outline nodes (real rows, naive scans)

    // A real row for a node operation: mostly a node row when there is one.
    int NodeRow(TByteSource &in)
    {
        // With node rows present, 3 draws in 4 pick one of them. Otherwise any real row or one
        // past the end is drawn, so calls on plain and out-of-range rows are tried too.
        std::vector<int> nodes;
        for (int r = 0; r < AllRowCount(); ++r)
            if (RefNodeAt(r))
                nodes.push_back(r);
        if (!nodes.empty() && in.Next(4) != 0)
            return nodes[in.Next(static_cast<int>(nodes.size()))];
        return in.Next(AllRowCount() + 1);
    }
    RCell *Cell0(int r) { return r >= 0 && r < AllRowCount() && !m_rows[r].cells.empty() ? &m_rows[r].cells[0] : nullptr; }
    bool RefNodeAt(int r) const
    {
        return Total() > 0 && r >= 0 && r < AllRowCount() && !m_rows[r].cells.empty() && m_rows[r].cells[0].node;
    }
    RCell &NodeCell(int r) { return m_rows[r].cells[0]; }
    // 0 unless column 0 exists and has properties.
    int RefLevel(int r) const
    {
        if (Total() == 0 || r < 0 || r >= AllRowCount() || m_rows[r].cells.empty() || !m_rows[r].cells[0].props)
            return 0;
        return m_rows[r].cells[0].level;
    }
    // A non-zero level creates column 0 and its properties if needed. Level 0 creates nothing and
    // only clears an existing level.
    void RefSetLevel(int r, int level)
    {
        if (Total() == 0)
            return;
        if (level != 0) {
            RCell *cell = At(m_rows[r], 0, m_nextId);
            cell->props = true;
            cell->level = level;
        } else if (RCell *cell = Cell0(r); cell && cell->props) {
            cell->level = 0;
        }
    }
    // Levels never go below 0.
    void RefShiftLevels(int from, int to, int delta)
    {
        for (int r = std::max(from, 0); r <= to && r < AllRowCount(); ++r) {
            const int level = RefLevel(r);
            const int next = std::max(0, level + delta);
            if (next != level)
                RefSetLevel(r, next);
        }
    }
    // Exclusive end of the node's body. A positive span gives a fixed length clipped to the rows;
    // span 0 runs to the next node row. A node at 2 with span 3 in 10 rows ends at 5.
    int RefBlockEnd(int r) const
    {
        if (!RefNodeAt(r))
            return r + 1;
        const int span = m_rows[r].cells[0].span;
        if (span > 0)
            return std::min(r + span, AllRowCount());
        for (int x = r + 1; x < AllRowCount(); ++x)
            if (RefNodeAt(x))
                return x;
        return AllRowCount();
    }
    // Scans upward to the first row below fixedRows for a node of lower level whose span covers r.
    // 65535 admits any level when r is not a node, and a node row falls back to itself. A node
    // with span 0 never covers a row here.
    int RefParent(int r, int fixedRows = -1) const
    {
        if (fixedRows < 0)
            fixedRows = cells->FixedRows();
        if (m_numNodes == 0 || r < 0 || r >= AllRowCount())
            return -1;
        int limit = 65535;
        int answer = -1;
        if (RefNodeAt(r)) {
            limit = RefLevel(r);
            answer = r;
        }
        for (int x = r; x >= fixedRows; --x)
            if (RefNodeAt(x) && RefLevel(x) < limit && r < x + m_rows[x].cells[0].span)
                return x;
        return answer;
    }
    // nodeHidden is set even on rows already hidden, so clearing another cause later keeps them
    // hidden. Only newly hidden rows add an empty row to m_cut.
    void RefHideByNode(int from, int to)
    {
        int hidden = 0;
        for (int r = std::max(from, 0); r <= to && r < AllRowCount(); ++r) {
            RRow &row = m_rows[r];
            if (!row.hidden) {
                row.hidden = true;
                row.level = -1;
                row.user = false;
                ++hidden;
            }
            row.nodeHidden = true;
        }
        m_cut.insert(m_cut.begin(), static_cast<size_t>(hidden), RRow{});
    }
    // A row shown by its node stays hidden while a filter level or the application still holds it.
    void RefShowByNode(int from, int to)
    {
        for (int r = std::max(from, 0); r <= to && r < AllRowCount(); ++r) {
            RRow &row = m_rows[r];
            if (!row.nodeHidden)
                continue;
            row.nodeHidden = false;
            row.hidden = row.level >= 0 || row.user;
        }
    }
    // Skips the bodies of contracted inner nodes so they stay hidden. For a body of 1 to 5 with a
    // contracted node at 2 covering 3 and 4, rows 1 and 2 show, then the walk jumps to 5.
    void RefExpandBody(int r)
    {
        if (!RefNodeAt(r) || !NodeCell(r).contracted)
            return;
        NodeCell(r).contracted = false;
        const int end = RefBlockEnd(r);
        for (int x = r + 1; x < end;) {
            RefShowByNode(x, x);
            if (RefNodeAt(x) && NodeCell(x).contracted)
                x = std::max(x + 1, RefBlockEnd(x));
            else
                ++x;
        }
    }
    void RefAddNode(int r, int span)
    {
        if (r < 0 || r >= AllRowCount() || Total() == 0)
            return;
        // The node graphic goes on column 0, and the levels of span rows from r itself rise by
        // one.
        RCell *cell = At(m_rows[r], 0, m_nextId);
        cell->props = true;
        cell->graphic = true;
        cell->node = true;
        cell->contracted = false;
        cell->span = span;
        cell->counter = 0;
        RefShiftLevels(r, r + span - 1, 1);
        ++m_numNodes;
    }
    void RefContractNode(int r)
    {
        if (!RefNodeAt(r) || NodeCell(r).contracted)
            return;
        NodeCell(r).contracted = true;
        const int end = RefBlockEnd(r);
        // Inner nodes in the body are marked expanded, while the whole body is hidden by this
        // node.
        for (int x = r + 1; x < end; ++x)
            if (RefNodeAt(x))
                NodeCell(x).contracted = false;
        if (end > r + 1)
            RefHideByNode(r + 1, end - 1);
    }
    void RefFreeNode(int r)
    {
        // The graphic goes, but the cell keeps its properties and level.
        RCell &cell = NodeCell(r);
        cell.graphic = false;
        cell.node = false;
        if (m_numNodes > 0)
            --m_numNodes;
    }
    void RefRemoveNode(int r)
    {
        if (!RefNodeAt(r))
            return;
        // Expanding first shows the body again before the levels drop and the node is freed.
        RefExpandBody(r);
        RefShiftLevels(r, r + NodeCell(r).span - 1, -1);
        RefFreeNode(r);
    }
    void RefRemoveAllNodes()
    {
        // The ranges are collected before any row is shown, so every contracted node is found in
        // its original state.
        std::vector<std::pair<int, int>> ranges;
        for (int r = 0; r < AllRowCount(); ++r)
            if (RefNodeAt(r) && NodeCell(r).contracted) {
                NodeCell(r).contracted = false;
                ranges.emplace_back(r + 1, RefBlockEnd(r) - 1);
            }
        for (const auto &[from, to] : ranges)
            RefShowByNode(from, to);
        for (int r = 0; r < AllRowCount(); ++r) {
            if (!RefNodeAt(r))
                continue;
            RefShiftLevels(r, r + NodeCell(r).span - 1, -1);
            RefFreeNode(r);
        }
    }
    void RefExpandAll()
    {
        std::vector<char> show(static_cast<size_t>(AllRowCount()), 0);
        std::vector<std::pair<int, int>> kept;
        for (int r = 0; r < AllRowCount(); ++r) {
            if (!RefNodeAt(r) || !NodeCell(r).contracted)
                continue;
            const int end = RefBlockEnd(r);
            // Nodes within the fixed rows stay contracted. Their bodies stay hidden even where
            // another node's body covers them, because kept clears those marks after all are set.
            if (r >= cells->FixedRows()) {
                NodeCell(r).contracted = false;
                for (int x = r + 1; x < end; ++x)
                    show[x] = 1;
            } else {
                kept.emplace_back(r + 1, end - 1);
            }
        }
        for (const auto &[from, to] : kept)
            for (int x = from; x <= to; ++x)
                show[x] = 0;
        for (int r = 0; r < AllRowCount(); ++r)
            if (show[r])
                RefShowByNode(r, r);
    }
    void RefContractAll()
    {
        // Starts from a fully expanded tree; Validate runs between the two because rows shown back
        // split the blocks they come between.
        RefExpandAll();
        Validate(); // rows shown back split the blocks they come between
        // Only nodes at or below the fixed rows are contracted, outermost first. The walk jumps
        // past each body, so nested nodes inside it keep their expanded flags.
        for (int r = cells->FixedRows(); r < AllRowCount();) {
            if (!RefNodeAt(r)) {
                ++r;
                continue;
            }
            NodeCell(r).contracted = true;
            const int end = RefBlockEnd(r);
            if (end > r + 1)
                RefHideByNode(r + 1, end - 1);
            r = std::max(end, r + 1);
        }
    }
    int RefDisplayOf(int r) const
    {
        // Shown rows before r, plus how far r lies past the last real row. With rows 0 and 2 shown
        // out of 3, row 3 maps to 2 and row 5 to 4.
        int d = 0;
        for (int x = 0; x < r && x < AllRowCount(); ++x)
            if (!m_rows[x].hidden)
                ++d;
        return d + std::max(0, r - AllRowCount());
    }
    void RefGrow(int r, int delta)
    {
        if (RefNodeAt(r)) {
            // Span and counter grow together, so the counter records the net number of child rows
            // added or removed.
            NodeCell(r).span += delta;
            NodeCell(r).counter += delta;
        }
    }
    void RefInsertChildRow(int r, int insertAt)
    {
        if (r < 0 || r >= AllRowCount())
            return;
        // The parent and every ancestor of lower level grow by one and are expanded. The walk
        // stops when a level reaches 1, when it goes above the fixed rows, or when RefParent
        // returns the same row.
        const int parent = RefParent(r);
        int level = 1;
        if (parent >= 0) {
            RefGrow(parent, 1);
            RefExpandBody(parent);
            level = RefLevel(parent);
            int current = level;
            int q = parent;
            while (current > 1 && q >= 0 && q >= cells->FixedRows()) {
                const int up = RefParent(q);
                if (up >= 0 && RefLevel(up) < current) {
                    RefGrow(up, 1);
                    RefExpandBody(up);
                    current = RefLevel(up);
                }
                if (up == q)
                    break;
                q = up;
            }
        }
        Validate();
        const int displayed = RefDisplayOf(r);
        // Inserting at 0 below a shown node row moves that row's content down. The new row takes
        // its cells and column 0's text, and the node cell in column 0 stays behind.
        const bool take = insertAt == 0 && RefNodeAt(r) && !m_rows[r].hidden;
        // Otherwise insertAt counts from the row's displayed index. 0 inserts above it, 2 inserts
        // two below.
        const int position = take ? displayed + 1 : displayed + insertAt;
        if (take) {
            // Blocks over more rows than this one, or holding column 0, are
            // torn by the move.
            for (int c = 0; c < Total(); ++c) {
                int bc, bd, index;
                if (BlockAt(c, displayed, bc, bd, &index) && (m_blocks[index].h > 1 || (bc == 0 && m_blocks[index].w > 1)))
                    Dissolve(index);
            }
        }
        RefInsertRows(position, 1);
        // The inserted row's displayed index, as RefInsertRows clamped it.
        const int inserted = std::clamp(position, 0, RowCount() - 1);
        if (take && inserted == displayed + 1) {
            RRow &from = m_rows[RealOfDisplay(displayed)];
            RRow &to = m_rows[RealOfDisplay(inserted)];
            for (int c = 0; c < Total(); ++c) {
                // Column 0 gives only its text; other columns move whole, and the source gets a
                // fresh cell, so no identity sits in two rows.
                RCell *source = At(from, c, m_nextId);
                RCell *target = At(to, c, m_nextId);
                if (c == 0) {
                    target->text = source->text;
                    source->text.clear();
                    continue;
                }
                *target = *source;
                *source = NewCell();
            }
        }
        // The new row takes the level of the parent it was inserted under.
        if (parent >= 0)
            RefSetLevel(RealOfDisplay(inserted), level);
    }
    void RefRemoveChildRow(int r, int fixedRows)
    {
        if (r < 0 || r >= AllRowCount())
            return;
        // The parent, and ancestors below its level, shrink by one; a span of 1 is never shrunk.
        // Each is expanded as it is visited. The walk stops at level 1 or at an ancestor of the
        // same or higher level.
        int p = RefParent(r, fixedRows);
        if (p >= 0) {
            const int limit = RefLevel(p);
            if (NodeCell(p).span > 1)
                RefGrow(p, -1);
            for (;;) {
                RefExpandBody(p);
                if (RefLevel(p) <= 1)
                    break;
                const int up = RefParent(p, fixedRows);
                if (up < 0 || up == p || RefLevel(up) >= limit)
                    break;
                p = up;
                if (NodeCell(p).span > 1)
                    RefGrow(p, -1);
            }
        }
        Validate();
        // A hidden row is shown first so it has a displayed index to remove.
        if (RefIsHiddenRow(r)) {
            RefUnHideRows(r, r);
            Validate(); // the row shown back splits the blocks it comes between
        }
        RefRemoveRows(RefDisplayOf(r), 1);
    }

    // Objects that the operation detaches without freeing are the
    // caller's: collected first (main cells of the rectangle, or of whole
    // rows), freed after.
    template <typename F>
    void TakeAndFree(F operation, int c1, int r1, int c2, int r2, bool wholeRows)
    {
        std::vector<platform::TObject *> taken;
        store.ForEachObject([&](int c, int r, platform::TObject *o) {
            // Only rows that are displayed before the operation count, and only the rectangle's
            // columns unless wholeRows is set.
            if (r >= std::max(r1, 0) && r <= r2 && r < cells->RowCount()
                && (wholeRows || (c >= std::max(c1, 0) && c <= c2 && c < cells->TotalColCount())))
                taken.push_back(o);
        });
        operation();
        for (platform::TObject *o : taken) {
            bool stillHeld = false;
            // Scans the whole store for each collected object, so anything the operation kept is
            // left alone.
            store.ForEachObject([&](int, int, platform::TObject *x) { stillHeld = stillHeld || x == o; });
            if (stillHeld)
                continue;
            auto *p = dynamic_cast<grid::TCellProperties *>(o);
            // A properties object's graphic is freed along with it.
            if (p)
                delete dynamic_cast<grid::TCellGraphic *>(p->GraphicObject());
            delete o;
        }
    }

    // Every real row in order, hidden ones included.
    std::vector<RRow> m_rows;
    // Store positions past the displayed rows, nearest first. Hidden or removed rows add empty
    // rows to its front, and rows cut by a lower row count keep their content.
    std::vector<RRow> m_cut;
    // One flag per real column; its size is the column total.
    std::vector<bool> m_colHidden;
    // Per real column; -1 means the default width.
    std::vector<int> m_colWidth;
    std::vector<RBlock> m_blocks;
    // The number of HideRowList calls not undone; rows hidden by one call carry the level it had.
    int m_filterLevel = 0;
    int m_numNodes = 0;
    int m_nextId = 0;
    // Raised before each use, so SetColors colours start at 1 and never repeat.
    platform::TColor m_nextColor = 0;
    // Live counts taken in Init, subtracted in Check.
    int m_propsBase = 0;
    int m_graphicsBase = 0;
};

} // namespace gridtest
