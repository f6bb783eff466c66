#pragma once
// The metamorphic check of the grid's index roads. A grid G and a grid H
// that is G plus hidden columns and hidden rows at random places (holding
// sentinel texts and marks) run the same steps, each step given in G's
// terms (displayed columns and rows) and handed to each grid through its
// own index conversion where the member takes a real index. After every
// step H, with its hidden rows and columns taken out, must equal G: the
// texts, check boxes, merges, modified and selection marks, the current
// cell and the selection, what the step answered, and every cell G
// repainted must have been repainted in H too; and no sentinel may have
// changed. A road that hands a displayed index where a real one is meant
// shows up as a difference.
//
// Used by the test suite (HiddenMetamorphicTest.cpp, a few seeds per step
// kind and mixed sequences) and by the fuzz target fuzz_hidden_metamorphic
// (any bytes as a seed and a sequence). Needs a QApplication.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/UndoRedo.h"
#include "grid/core/model/FindScan.h"
#include "grid/suite/StandardServices.h"

#include "platform/controls/Forms.h"
#include "platform/core/ExceptionBoundary.h"
#include "tests/support/InputFakes.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace gridmeta {

using platform::TGridRect;
using platform::TPoint;

// One step: its kind and its arguments in G's terms.
struct TStep {
    int Kind = 0;
    int Col = 0; // displayed column
    int Row = 0; // displayed row
    int A = 0;   // a further choice (direction, span, text...)
};

// A grid whose sort exchanges rows one at a time (SortSwapRows), as any
// class derived from the string grid does.
class TSwapGrid : public grid::TExtStringGrid {
public:
    using grid::TExtStringGrid::TExtStringGrid;
    void SortSwapRows(int row1, int row2) override { grid::TExtStringGrid::SortSwapRows(row1, row2); }
};

// The smart fill as the fill handle starts it (a protected member).
struct TSmartFill : grid::TExtStringGrid {
    static bool Run(grid::TExtStringGrid &g, const TGridRect &sel)
    {
        bool (grid::TExtStringGrid::*fill)(const TGridRect &) = &TSmartFill::SmartFillSeries;
        return (g.*fill)(sel);
    }
};

// The regions a widget paints, as the event loop delivers them.
struct TPaintedRegion : QObject {
    explicit TPaintedRegion(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
    QRegion Region;
};

// G's shape: columns and rows (one fixed of each), the texts.
struct TShape {
    int Cols = 6;
    int Rows = 10;
    std::vector<QStringList> Texts; // [row][col]
    // H only: real columns and real rows that hold sentinels.
    std::vector<int> HiddenCols;
    std::vector<int> HiddenRows;
};

inline const QStringList &Words()
{
    static const QStringList words = {"apple", "Apple", "pear", "fig", "10", "9", "a1", "", "kiwi", "2", "Fig", "7"};
    return words;
}

// Column headers choose the editor kind, so the kind travels with its column.
inline grid::TEditorType KindOfHeader(const QString &header)
{
    if (header == QLatin1String("combo"))
        return grid::edComboList;
    if (header == QLatin1String("spin"))
        return grid::edSpinEdit;
    if (header == QLatin1String("upper"))
        return grid::edUpperCase;
    if (header == QLatin1String("number"))
        return grid::edNumeric;
    return grid::edNormal;
}

inline TShape MakeShape(std::mt19937 &rng)
{
    TShape s;
    s.Cols = 5 + static_cast<int>(rng() % 3);
    s.Rows = 6 + static_cast<int>(rng() % 6);
    static const QStringList headers = {"#", "text", "combo", "spin", "check", "upper", "number"};
    s.Texts.assign(static_cast<size_t>(s.Rows), QStringList());
    for (int r = 0; r < s.Rows; ++r)
        for (int c = 0; c < s.Cols; ++c) {
            QString t;
            if (r == 0)
                t = headers[c];
            else if (c == 0)
                t = QString::number(r);
            else
                t = Words()[static_cast<int>(rng() % Words().size())];
            s.Texts[static_cast<size_t>(r)] << t;
        }
    const int hc = 1 + static_cast<int>(rng() % 2);
    const int hr = 1 + static_cast<int>(rng() % 3);
    std::set<int> cols;
    while (static_cast<int>(cols.size()) < hc)
        cols.insert(1 + static_cast<int>(rng() % static_cast<unsigned>(s.Cols + hc - 1)));
    std::set<int> rows;
    while (static_cast<int>(rows.size()) < hr)
        rows.insert(1 + static_cast<int>(rng() % static_cast<unsigned>(s.Rows + hr - 1)));
    s.HiddenCols.assign(cols.begin(), cols.end());
    s.HiddenRows.assign(rows.begin(), rows.end());
    return s;
}

inline QString ColumnSentinel(int k) { return QStringLiteral("S%1").arg(k); }
inline QString RowSentinel(int k) { return QStringLiteral("R%1").arg(k); }

// One grid on its own shown form, G (without sentinels) or H.
template <class TGrid> class TMetaGrid {
public:
    TMetaGrid(const TShape &shape, bool withSentinels)
    {
        grid::InstallStandardGridServices();
        platform::SetApplicationExceptionHandler(
            [this](const std::exception &e) { Errors << platform::ExceptionMessage(e); });
        form = std::make_unique<platform::TForm>();
        form->setGeometry(50, 50, 520, 360);
        g = new TGrid(form.get());
        g->SetBorderStyle(platform::bsNone);
        g->SetScrollBars(platform::ssNone);
        g->SetGridLineWidth(1);
        g->SetDefaultColWidth(50);
        g->SetDefaultRowHeight(20);
        g->setGeometry(0, 0, 500, 330);
        g->SetUndoRedo(&undo);
        const std::vector<int> hc = withSentinels ? shape.HiddenCols : std::vector<int>();
        const std::vector<int> hr = withSentinels ? shape.HiddenRows : std::vector<int>();
        const int cols = shape.Cols + static_cast<int>(hc.size());
        const int rows = shape.Rows + static_cast<int>(hr.size());
        g->SetColCount(cols);
        g->SetRowCount(rows);
        g->SetFixedCols(1);
        g->SetFixedRows(1);
        platform::TGridOptions o = g->Options();
        o.Include(platform::goEditing);
        o.Include(platform::goRangeSelect);
        g->SetOptions(o);
        g->ShowModified().SetEnabled(true);
        g->MouseActions().SetCheckAllCheck(true);
        g->ClearComboString();
        for (const char *item : {"Off", "On", "Auto"})
            g->AddComboString(QString::fromLatin1(item));
        g->OnGetEditorType = [this](platform::TObject *, int col, int, grid::TEditorType &editor) {
            editor = KindOfHeader(g->Cells(col, 0));
        };
        int gr = 0;
        for (int r = 0; r < rows; ++r) {
            const auto hiddenRow = std::find(hr.begin(), hr.end(), r);
            int gc = 0;
            for (int c = 0; c < cols; ++c) {
                const auto hiddenCol = std::find(hc.begin(), hc.end(), c);
                QString text;
                if (hiddenRow != hr.end())
                    text = RowSentinel(static_cast<int>(hiddenRow - hr.begin()));
                else if (hiddenCol != hc.end())
                    text = ColumnSentinel(static_cast<int>(hiddenCol - hc.begin()));
                else
                    text = shape.Texts[static_cast<size_t>(gr)][gc];
                g->SetCells(c, r, text);
                if (hiddenCol == hc.end())
                    ++gc;
            }
            if (hiddenRow == hr.end())
                ++gr;
            else if ((hiddenRow - hr.begin()) % 2 == 0)
                g->SetRowModified(r, true); // a sentinel mark
        }
        // Check boxes on the "check" column, the fixed row's box too.
        for (int c = 0; c < cols; ++c)
            if (g->Cells(c, 0) == QLatin1String("check"))
                for (int r = 0, shown = 0; r < rows; ++r)
                    if (std::find(hr.begin(), hr.end(), r) == hr.end())
                        g->AddCheckBox(c, r, shown++ % 3 == 0, false);
        for (int c : hc)
            g->HideColumn(c);
        for (int r : hr)
            g->HideRow(r);
        for (int k = 0; k < static_cast<int>(hr.size()); ++k)
            m_rowSentinels.push_back({RowSentinel(k), k % 2 == 0});
        for (int k = 0; k < static_cast<int>(hc.size()); ++k)
            m_colSentinels << ColumnSentinel(k);
        form->show();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form.get());
        g->setFocus();
        QCoreApplication::processEvents();
        undo.Reset();
    }
    ~TMetaGrid()
    {
        g->SetUndoRedo(nullptr);
        g->OnGetEditorType = nullptr;
        form.reset();
        platform::SetApplicationExceptionHandler({});
    }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
        QCoreApplication::processEvents();
    }
    void Type(const QString &text)
    {
        for (QChar ch : text) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : g;
            QTest::keyClicks(target, QString(ch));
        }
        QCoreApplication::processEvents();
    }
    void Goto(int col, int row)
    {
        if (g->EditorMode())
            Key(Qt::Key_Escape);
        g->setFocus();
        g->MoveColRow(col, row, true, true);
        QCoreApplication::processEvents();
    }

    // The state in G's terms: the sentinel rows and the hidden columns
    // left out. Sentinel faults go to Faults.
    QStringList State()
    {
        QStringList s;
        s << QStringLiteral("counts %1x%2").arg(g->ColCount()).arg(g->RowCount());
        if (g->NumHiddenColumns() != static_cast<int>(m_colSentinels.size()))
            Faults << QStringLiteral("%1 hidden columns, %2 before").arg(g->NumHiddenColumns()).arg(m_colSentinels.size());
        s << QStringLiteral("current %1,%2").arg(g->Col()).arg(g->Row());
        const TGridRect sel = g->Selection();
        s << QStringLiteral("selection %1,%2-%3,%4").arg(sel.Left).arg(sel.Top).arg(sel.Right).arg(sel.Bottom);
        s << QStringLiteral("undo %1 redo %2 modified rows %3")
                 .arg(undo.CanUndo())
                 .arg(undo.CanRedo())
                 .arg(g->ModifiedRowCount() - SentinelMarks());
        // The real rows with the sentinel rows left out.
        const int realRows = g->RowCount() + g->NumHiddenRows();
        const int realCols = g->ColCount() + g->NumHiddenColumns();
        size_t nextSentinel = 0;
        for (int rr = 0; rr < realRows; ++rr) {
            const bool hidden = g->IsHiddenRow(rr);
            const QString first = g->AllGridCells(0, rr);
            if (hidden && nextSentinel < m_rowSentinels.size() && first == m_rowSentinels[nextSentinel].first) {
                CheckRowSentinel(rr, m_rowSentinels[nextSentinel]);
                ++nextSentinel;
                continue;
            }
            QString line = QStringLiteral("row hidden %1 modified %2 |").arg(hidden).arg(g->GetRowModified(rr));
            for (int c = 0; c < realCols; ++c) {
                if (g->IsHiddenColumn(c)) {
                    CheckColumnSentinel(c, rr);
                    continue;
                }
                line += QStringLiteral(" [%1]").arg(g->AllCells(c, rr));
                bool checked = false;
                if (g->GetCheckBoxState(c, rr, checked))
                    line += checked ? QStringLiteral("+") : QStringLiteral("-");
            }
            s << line;
        }
        for (; nextSentinel < m_rowSentinels.size(); ++nextSentinel)
            Faults << QStringLiteral("sentinel row %1 lost or shown").arg(m_rowSentinels[nextSentinel].first);
        // The displayed rows: what the user sees.
        for (int r = 0; r < g->RowCount(); ++r) {
            QString line = QStringLiteral("shown %1 sel %2 node %3 |").arg(r).arg(RowSelect(r)).arg(g->IsNode(r));
            for (int c = 0; c < g->ColCount(); ++c) {
                const int real = g->RealColIndex(c);
                line += QStringLiteral(" [%1]").arg(g->Cells(real, r));
                if (g->IsMergedCell(real, r)) {
                    const TPoint base = g->BaseCell(real, r);
                    line += QStringLiteral("@%1,%2").arg(g->DisplColIndex(base.X)).arg(base.Y);
                }
                if (g->GetSelectedCells(c, r))
                    line += QStringLiteral("*");
            }
            s << line;
        }
        if (!Errors.isEmpty())
            s << QStringLiteral("errors: ") + Errors.join(QStringLiteral("; "));
        return s;
    }

    // The displayed cells whose middle the region painted since Watch.
    std::set<std::pair<int, int>> Repainted() const
    {
        std::set<std::pair<int, int>> cells;
        if (!m_painted)
            return cells;
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c) {
                const platform::TRect rect = g->CellRect(c, r);
                if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
                    continue;
                if (m_painted->Region.contains(QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2)))
                    cells.insert({c, r});
            }
        return cells;
    }
    void Watch()
    {
        QCoreApplication::processEvents();
        m_painted = std::make_unique<TPaintedRegion>(g->viewport());
    }

    std::unique_ptr<platform::TForm> form;
    TGrid *g = nullptr;
    grid::TExtGridUndoRedo undo;
    testsupport::TInputFakes fakes;
    QStringList Errors; // errors that escaped a hook
    QStringList Faults; // sentinels found changed

private:
    bool RowSelect(int r)
    {
        try {
            return g->GetRowSelect(r);
        } catch (const std::exception &) {
            return false;
        }
    }
    int SentinelMarks() const
    {
        int n = 0;
        for (const auto &[text, marked] : m_rowSentinels)
            n += marked ? 1 : 0;
        return n;
    }
    void CheckRowSentinel(int realRow, const std::pair<QString, bool> &sentinel)
    {
        if (g->GetRowModified(realRow) != sentinel.second)
            Faults << QStringLiteral("sentinel row %1: its modified mark changed").arg(sentinel.first);
        const int realCols = g->ColCount() + g->NumHiddenColumns();
        for (int c = 0; c < realCols; ++c) {
            const QString t = g->AllGridCells(c, realRow);
            if (!t.isEmpty() && t != sentinel.first)
                Faults << QStringLiteral("sentinel row %1, column %2 holds \"%3\"").arg(sentinel.first).arg(c).arg(t);
        }
    }
    void CheckColumnSentinel(int realCol, int realRow)
    {
        const QString t = g->AllGridCells(realCol, realRow);
        if (!t.isEmpty() && !m_colSentinels.contains(t))
            Faults << QStringLiteral("hidden column %1, real row %2 holds \"%3\"").arg(realCol).arg(realRow).arg(t);
    }

    std::vector<std::pair<QString, bool>> m_rowSentinels; // text, modified mark
    QStringList m_colSentinels;
    std::unique_ptr<TPaintedRegion> m_painted;
};

// ---- the steps

template <class TGrid> struct TOp {
    const char *Name;
    // Runs the step on a grid; the answer (found cell, copied text...) is
    // compared between the grids.
    std::function<QString(TMetaGrid<TGrid> &, const TStep &)> Run;
};

inline QString PointText(const TPoint &p) { return QStringLiteral("%1,%2").arg(p.X).arg(p.Y); }

// Hidden columns are data: rows equal in the sort column are ordered by the
// columns to their right, hidden ones included. H's hidden columns hold
// sentinels that G lacks (and rows inserted later hold none), so before a
// sort both grids leave their hidden columns out of it, as an application
// leaves out a column it keeps for itself. G has none: it clears the list.
inline void SortLeavesOutHiddenColumns(grid::TExtStringGrid &g)
{
    g.IgnoreColumns().Clear();
    for (int c = 0; c < g.ColCount() + g.NumHiddenColumns(); ++c)
        if (g.IsHiddenColumn(c))
            g.IgnoreColumns().Add(c);
}

template <class TGrid> const std::vector<TOp<TGrid>> &Ops()
{
    using TM = TMetaGrid<TGrid>;
    static const std::vector<TOp<TGrid>> ops = {
        {"TypeEnter",
         [](TM &m, const TStep &s) {
             m.Goto(s.Col, s.Row);
             m.Type(s.A % 2 ? QStringLiteral("x") : QStringLiteral("3"));
             m.Key(Qt::Key_Return);
             return QString();
         }},
        {"F2Enter",
         [](TM &m, const TStep &s) {
             m.Goto(s.Col, s.Row);
             m.Key(Qt::Key_F2);
             m.Type(QStringLiteral("7"));
             m.Key(s.A % 2 ? Qt::Key_Return : Qt::Key_Down);
             return QString();
         }},
        {"F2Escape",
         [](TM &m, const TStep &s) {
             m.Goto(s.Col, s.Row);
             m.Key(Qt::Key_F2);
             m.Type(QStringLiteral("zz"));
             m.Key(Qt::Key_Escape);
             return QString();
         }},
        {"F2Nothing",
         [](TM &m, const TStep &s) {
             m.Goto(s.Col, s.Row);
             m.Key(Qt::Key_F2);
             m.Key(Qt::Key_Return);
             return QString();
         }},
        {"ComboPick",
         [](TM &m, const TStep &s) {
             m.Goto(2, s.Row);
             m.Key(Qt::Key_F2);
             for (int i = 0; i <= s.A % 3; ++i)
                 m.Key(Qt::Key_Down);
             m.Key(Qt::Key_Return);
             return QString();
         }},
        {"SpaceOnCheckBox",
         [](TM &m, const TStep &s) {
             m.Goto(4, s.Row);
             m.Key(Qt::Key_Space);
             return QString();
         }},
        {"CheckAll",
         [](TM &m, const TStep &s) {
             const int real = m.g->RealColIndex(s.Col);
             if (s.A % 2)
                 m.g->CheckAll(real);
             else
                 m.g->UnCheckAll(real);
             return QString();
         }},
        {"ToggleCheckBox",
         [](TM &m, const TStep &s) {
             return QString::number(m.g->ToggleCheckBox(m.g->RealColIndex(s.Col), s.Row));
         }},
        {"PasteTextBlock",
         [](TM &m, const TStep &s) {
             return QString::number(m.g->PasteTextBlock(s.Col, s.Row, QStringLiteral("p1\tp2\np3\tp4")));
         }},
        {"SmartFill",
         [](TM &m, const TStep &s) {
             const int bottom = std::min(s.Row + 3, m.g->RowCount() - 1);
             return QString::number(TSmartFill::Run(*m.g, TGridRect{s.Col, s.Row, s.Col, bottom}));
         }},
        {"CopySelection",
         [](TM &m, const TStep &s) {
             const int right = std::min(s.Col + 2, m.g->ColCount() - 1);
             const int bottom = std::min(s.Row + 2, m.g->RowCount() - 1);
             m.g->SetSelection(TGridRect{s.Col, s.Row, right, bottom});
             m.g->CopySelectionToClipboard();
             return m.fakes.clipboard.AsText() + QStringLiteral("|") + m.g->GetSelectionAsText();
         }},
        {"CutSelection",
         [](TM &m, const TStep &s) {
             const int right = std::min(s.Col + 1, m.g->ColCount() - 1);
             m.g->SetSelection(TGridRect{s.Col, s.Row, right, s.Row});
             m.g->CutSelectionToClipboard();
             return m.fakes.clipboard.AsText();
         }},
        {"Sort",
         [](TM &m, const TStep &s) {
             SortLeavesOutHiddenColumns(*m.g);
             m.g->Sort(m.g->RealColIndex(s.Col), s.A % 2 ? grid::sdDescending : grid::sdAscending);
             return QString();
         }},
        {"Find",
         [](TM &m, const TStep &s) {
             const QString what = Words()[s.A % Words().size()];
             return PointText(m.g->Find(TPoint(-1, -1), what.isEmpty() ? QStringLiteral("a") : what, {}));
         }},
        {"Replace",
         [](TM &m, const TStep &s) {
             const QString what = Words()[s.A % Words().size()];
             return QString::number(m.g->Replace(what.isEmpty() ? QStringLiteral("p") : what, QStringLiteral("Q"), {}));
         }},
        {"Filter",
         [](TM &m, const TStep &s) {
             m.g->Filter().Clear();
             grid::TFilterData *item = m.g->Filter().Add();
             item->SetColumn(m.g->RealColIndex(s.Col));
             item->SetCondition(s.A % 2 ? QStringLiteral("a*") : QStringLiteral("!fig"));
             m.g->ApplyFilter();
             return QString();
         }},
        {"RemoveFilters",
         [](TM &m, const TStep &) {
             m.g->RemoveAllFilters();
             return QString();
         }},
        {"Group",
         [](TM &m, const TStep &s) {
             SortLeavesOutHiddenColumns(*m.g); // grouping sorts first
             if (m.g->HasNodes())
                 m.g->UnGroup();
             else
                 m.g->Group(m.g->RealColIndex(s.Col));
             return QString();
         }},
        {"ExpandContract",
         [](TM &m, const TStep &s) {
             for (int r = s.Row; r < m.g->RowCount(); ++r)
                 if (m.g->IsNode(r)) {
                     // IsNode reads a displayed row; the node members take real ones.
                     if (s.A % 2)
                         m.g->ContractNode(m.g->RealRowIndex(r));
                     else
                         m.g->ExpandNode(m.g->RealRowIndex(r));
                     return QString::number(r);
                 }
             return QString();
         }},
        {"Merge",
         [](TM &m, const TStep &s) {
             const int right = std::min(s.Col + 1, m.g->ColCount() - 1);
             const int real = m.g->RealColIndex(s.Col);
             m.g->MergeCells(real, s.Row, m.g->RealColIndex(right) - real + 1, 1 + s.A % 2);
             return QString();
         }},
        {"Split",
         [](TM &m, const TStep &s) {
             m.g->SplitCells(m.g->RealColIndex(s.Col), s.Row);
             return QString();
         }},
        {"InsertRow",
         [](TM &m, const TStep &s) {
             m.g->InsertRows(s.Row, 1);
             return QString();
         }},
        {"RemoveRow",
         [](TM &m, const TStep &s) {
             if (m.g->RowCount() > 3)
                 m.g->RemoveRows(s.Row, 1);
             return QString();
         }},
        {"InsertColumn",
         [](TM &m, const TStep &s) {
             m.g->InsertCols(m.g->RealColIndex(s.Col), 1);
             return QString();
         }},
        {"RemoveColumn",
         [](TM &m, const TStep &s) {
             if (m.g->ColCount() > 4)
                 m.g->RemoveCols(m.g->RealColIndex(s.Col), 1);
             return QString();
         }},
        {"Undo",
         [](TM &m, const TStep &) {
             m.undo.Undo();
             return QString();
         }},
        {"Redo",
         [](TM &m, const TStep &) {
             m.undo.Redo();
             return QString();
         }},
        {"ShiftSelect",
         [](TM &m, const TStep &s) {
             m.Goto(s.Col, s.Row);
             m.Key(Qt::Key_Down, Qt::ShiftModifier);
             m.Key(Qt::Key_Right, Qt::ShiftModifier);
             return QString();
         }},
        {"RowSelectMark",
         [](TM &m, const TStep &s) {
             m.g->SetRowSelect(s.Row, s.A % 2 == 0);
             return QString();
         }},
        {"SetCellsAndInts",
         [](TM &m, const TStep &s) {
             const int real = m.g->RealColIndex(s.Col);
             if (s.A % 2)
                 m.g->SetInts(real, s.Row, s.A);
             else
                 m.g->SetCellEditValue(real, s.Row, QStringLiteral("v%1").arg(s.A));
             return QString();
         }},
    };
    return ops;
}

// A step for G as it stands: a normal cell, a further choice.
inline TStep MakeStep(int kind, std::uint32_t a, std::uint32_t b, std::uint32_t c, int cols, int rows)
{
    TStep s;
    s.Kind = kind;
    s.Col = cols > 1 ? 1 + static_cast<int>(a % static_cast<std::uint32_t>(cols - 1)) : 0;
    s.Row = rows > 1 ? 1 + static_cast<int>(b % static_cast<std::uint32_t>(rows - 1)) : 0;
    s.A = static_cast<int>(c % 1000);
    return s;
}

// A step's answer; a raised error is an answer too (both grids must raise it).
template <class TGrid> QString RunStep(const TOp<TGrid> &op, TMetaGrid<TGrid> &m, const TStep &step)
{
    try {
        return op.Run(m, step);
    } catch (const std::exception &e) {
        return QStringLiteral("raised: ") + QString::fromUtf8(e.what());
    }
}

// Runs the steps on G and on H (built from the seed) and answers every
// difference found, or nothing. Steps are drawn from the choices: each
// four values make one step; a kind outside the table is taken modulo.
template <class TGrid>
QStringList RunMetamorphic(std::uint32_t seed, const std::vector<std::uint32_t> &choices, bool checkEachStep = true)
{
    std::mt19937 rng(seed);
    const TShape shape = MakeShape(rng);
    const auto &ops = Ops<TGrid>();
    QStringList faults;
    std::vector<TStep> steps;
    std::vector<QStringList> gStates;
    std::vector<std::set<std::pair<int, int>>> gPainted;
    std::vector<QString> gAnswers;
    {
        TMetaGrid<TGrid> G(shape, false);
        for (size_t i = 0; i + 3 < choices.size(); i += 4) {
            const int kind = static_cast<int>(choices[i] % ops.size());
            const TStep step = MakeStep(kind, choices[i + 1], choices[i + 2], choices[i + 3], G.g->ColCount(),
                                        G.g->RowCount());
            steps.push_back(step);
            G.Watch();
            gAnswers.push_back(RunStep(ops[static_cast<size_t>(kind)], G, step));
            QCoreApplication::processEvents();
            gPainted.push_back(G.Repainted());
            if (checkEachStep || i + 4 >= choices.size())
                gStates.push_back(G.State());
            else
                gStates.push_back({});
        }
    }
    TMetaGrid<TGrid> H(shape, true);
    const QStringList start = H.State();
    if (!H.Faults.isEmpty())
        return {QStringLiteral("H does not start clean: ") + H.Faults.join(QStringLiteral("; "))};
    for (size_t k = 0; k < steps.size(); ++k) {
        const TStep &step = steps[k];
        const QString name = QStringLiteral("step %1 %2(%3,%4,%5)")
                                 .arg(k)
                                 .arg(QString::fromLatin1(ops[static_cast<size_t>(step.Kind)].Name))
                                 .arg(step.Col)
                                 .arg(step.Row)
                                 .arg(step.A);
        H.Watch();
        const QString answer = RunStep(ops[static_cast<size_t>(step.Kind)], H, step);
        QCoreApplication::processEvents();
        if (answer != gAnswers[k])
            faults << name + QStringLiteral(": answers \"%1\", G \"%2\"").arg(answer, gAnswers[k]);
        const auto painted = H.Repainted();
        for (const auto &cell : gPainted[k])
            if (!painted.count(cell)) {
                faults << name + QStringLiteral(": displayed cell %1,%2 not repainted").arg(cell.first).arg(cell.second);
                if (qEnvironmentVariableIsSet("SMS_META_DUMP")) {
                    QStringList h, gl;
                    for (const auto &[c, r] : painted)
                        h << QStringLiteral("%1,%2").arg(c).arg(r);
                    for (const auto &[c, r] : gPainted[k])
                        gl << QStringLiteral("%1,%2").arg(c).arg(r);
                    faults << QStringLiteral("H repainted: ") + h.join(u' ') << QStringLiteral("G repainted: ") + gl.join(u' ');
                }
                break;
            }
        if (gStates[k].isEmpty())
            continue;
        const QStringList state = H.State();
        if (state != gStates[k]) {
            for (int i = 0; i < std::max(state.size(), gStates[k].size()); ++i) {
                const QString h = i < state.size() ? state[i] : QString();
                const QString gl = i < gStates[k].size() ? gStates[k][i] : QString();
                if (h != gl) {
                    faults << name + QStringLiteral(": H \"%1\" G \"%2\"").arg(h, gl);
                    if (qEnvironmentVariableIsSet("SMS_META_DUMP"))
                        faults << QStringLiteral("H:") << state << QStringLiteral("G:") << gStates[k];
                    break;
                }
            }
        }
        if (!H.Faults.isEmpty()) {
            faults << name + QStringLiteral(": ") + H.Faults.join(QStringLiteral("; "));
            H.Faults.clear();
        }
        if (!faults.isEmpty()) {
            // The first difference (later ones follow from it), with the
            // steps that led there and where H hides its cells.
            QStringList trail;
            for (size_t j = 0; j <= k; ++j)
                trail << QStringLiteral("%1(%2,%3,%4)")
                             .arg(QString::fromLatin1(ops[static_cast<size_t>(steps[j].Kind)].Name))
                             .arg(steps[j].Col)
                             .arg(steps[j].Row)
                             .arg(steps[j].A);
            QStringList hidden;
            for (int c : shape.HiddenCols)
                hidden << QStringLiteral("col %1").arg(c);
            for (int r : shape.HiddenRows)
                hidden << QStringLiteral("row %1").arg(r);
            faults << QStringLiteral("steps: ") + trail.join(QStringLiteral(" ")) << QStringLiteral("hidden: ") +
                                                                                        hidden.join(QStringLiteral(", "));
            break;
        }
    }
    return faults;
}

} // namespace gridmeta
