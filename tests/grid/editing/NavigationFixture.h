#pragma once
// A string grid drawn as a sketch, for the keyboard and mouse tables: one
// line per row, one token per column.
//
//   #  fixed cell (leading rows and columns of them are FixedRows and
//      FixedCols)
//   .  normal cell            r  read-only (OnCanEditCell refuses it)
//   k  answers IsFixed         d  a cell of a disabled row
//   M  base of a block two columns wide, > the cell it covers
//   V  base of a block two rows high, ^ the cell it covers
//   F  footer row (trailing rows of them are FixedFooters)
//   h  in the top row: the column is hidden once the grid is built
//
// Cells hold "cCrR" (real column, row). Keys are written as a line:
// "Tab S+Tab C+A Enter Down Ins Del PgDn Home S+End Space F2 Esc =text".
// The event log records what the navigation reports.

#include "grid/core/ExtStringGrid.h"
#include "grid/suite/StandardServices.h"

#include "tests/support/GridForm.h"
#include "tests/support/InputFakes.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <set>
#include <vector>

namespace gridtest {

// A fixed row and column around four columns and five rows.
inline const std::vector<const char *> &PlainSketch()
{
    static const std::vector<const char *> sketch{
        "# # # # #", "# . . . .", "# . . . .", "# . . . .", "# . . . .", "# . . . .",
    };
    return sketch;
}

struct TSketchGrid {
    struct TSuite {
        TSuite() { grid::InstallStandardGridServices(); }
    };

    explicit TSketchGrid(const std::vector<const char *> &sketch) : f(static_cast<int>(sketch.size()))
    {
        g = f.grid;
        std::vector<QStringList> rows;
        for (const char *line : sketch)
            rows.push_back(QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts));
        const int cols = static_cast<int>(rows.front().size());
        g->SetColCount(cols);
        g->SetRowCount(static_cast<int>(rows.size()));
        int fixedRows = 0;
        while (fixedRows < static_cast<int>(rows.size()) &&
               std::all_of(rows[fixedRows].begin(), rows[fixedRows].end(),
                           [](const QString &t) { return t == u'#' || t == u'h'; }))
            ++fixedRows;
        int fixedCols = 0;
        while (fixedCols < cols && std::all_of(rows.begin(), rows.end(), [&](const QStringList &r) {
                   return r[fixedCols] == u'#' || r[fixedCols] == u'F';
               }))
            ++fixedCols;
        int footers = 0;
        while (footers < static_cast<int>(rows.size()) &&
               rows[rows.size() - 1 - footers].contains(QStringLiteral("F")))
            ++footers;
        g->SetFixedRows(fixedRows);
        g->SetFixedCols(fixedCols);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < cols; ++c) {
                g->SetCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
                const QString t = rows[r][c];
                if (t == u'r')
                    readOnly.insert({c, r});
                else if (t == u'k')
                    fixedCells.insert({c, r});
                else if (t == u'd')
                    disabledRows.insert(r);
                else if (t == u'M')
                    g->MergeCells(c, r, 2, 1);
                else if (t == u'V')
                    g->MergeCells(c, r, 1, 2);
            }
        g->SetFixedFooters(footers);
        g->OnCanEditCell = [this](platform::TObject *, int row, int col, bool &canEdit) {
            if (readOnly.count({col, row}) || allReadOnly)
                canEdit = false;
        };
        g->OnIsFixedCell = [this](platform::TObject *, int row, int col, bool &isFixed) {
            if (fixedCells.count({col, row}))
                isFixed = true;
        };
        g->OnAutoAddRow = [this](platform::TObject *, int row) { Log << QStringLiteral("addrow %1").arg(row); };
        g->OnAutoInsertRow = [this](platform::TObject *, int row) { Log << QStringLiteral("insertrow %1").arg(row); };
        g->OnAutoDeleteRow = [this](platform::TObject *, int row) { Log << QStringLiteral("deleterow %1").arg(row); };
        g->OnAutoInsertCol = [this](platform::TObject *, int col) { Log << QStringLiteral("insertcol %1").arg(col); };
        for (int c = cols - 1; c >= 0; --c)
            if (rows.front()[c] == u'h')
                g->HideColumn(c);
        for (int r : disabledRows)
            g->SetRowEnabled(r, false);
        f.Show();
    }

    ~TSketchGrid()
    {
        g->OnCanEditCell = nullptr;
        g->OnIsFixedCell = nullptr;
        g->OnAutoAddRow = nullptr;
        g->OnAutoInsertRow = nullptr;
        g->OnAutoDeleteRow = nullptr;
        g->OnAutoInsertCol = nullptr;
        g->OnCanAddRow = nullptr;
        g->OnCanInsertRow = nullptr;
        g->OnCanDeleteRow = nullptr;
        g->OnSelectionChanged = nullptr;
    }

    void Options(std::initializer_list<platform::TGridOption> include)
    {
        platform::TGridOptions o = g->Options();
        for (platform::TGridOption option : include)
            o.Include(option);
        g->SetOptions(o);
    }

    void Start(int col, int row)
    {
        g->setFocus();
        g->MoveColRow(col, row, true, true);
        QCoreApplication::processEvents();
        Log.clear();
    }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
        QCoreApplication::processEvents();
    }

    // The keys of one line (see the file comment).
    void Keys(const QString &line)
    {
        static const std::vector<std::pair<QString, int>> names{
            {QStringLiteral("Tab"), Qt::Key_Tab},       {QStringLiteral("Enter"), Qt::Key_Return},
            {QStringLiteral("Down"), Qt::Key_Down},     {QStringLiteral("Up"), Qt::Key_Up},
            {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
            {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
            {QStringLiteral("PgDn"), Qt::Key_PageDown}, {QStringLiteral("PgUp"), Qt::Key_PageUp},
            {QStringLiteral("Ins"), Qt::Key_Insert},    {QStringLiteral("Del"), Qt::Key_Delete},
            {QStringLiteral("Space"), Qt::Key_Space},   {QStringLiteral("F2"), Qt::Key_F2},
            {QStringLiteral("Esc"), Qt::Key_Escape},    {QStringLiteral("A"), Qt::Key_A},
        };
        for (QString token : line.split(u' ', Qt::SkipEmptyParts)) {
            if (token.startsWith(u'=')) {
                for (QChar ch : token.mid(1)) {
                    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : g;
                    QTest::keyClicks(target, QString(ch));
                }
                QCoreApplication::processEvents();
                continue;
            }
            Qt::KeyboardModifiers mods;
            while (token.size() > 2 && token[1] == u'+') {
                if (token[0] == u'S')
                    mods |= Qt::ShiftModifier;
                else if (token[0] == u'C')
                    mods |= Qt::ControlModifier;
                else if (token[0] == u'A')
                    mods |= Qt::AltModifier;
                token = token.mid(2);
            }
            int key = 0;
            for (const auto &[name, code] : names)
                if (name == token)
                    key = code;
            ASSERT_NE(key, 0) << "unknown key " << token.toStdString();
            if (key == Qt::Key_Tab && mods.testFlag(Qt::ShiftModifier))
                key = Qt::Key_Backtab;
            Key(key, mods);
        }
    }

    QString Cell() const { return QStringLiteral("%1,%2").arg(g->Col()).arg(g->Row()); }
    QString Sel() const
    {
        const platform::TGridRect s = g->Selection();
        return QStringLiteral("%1,%2-%3,%4").arg(s.Left).arg(s.Top).arg(s.Right).arg(s.Bottom);
    }

    TSuite suite;
    testsupport::TInputFakes fakes;
    testsupport::TGridForm<grid::TExtStringGrid> f;
    grid::TExtStringGrid *g = nullptr;
    std::set<std::pair<int, int>> readOnly;
    std::set<std::pair<int, int>> fixedCells;
    std::set<int> disabledRows;
    bool allReadOnly = false;
    QStringList Log;
};

} // namespace gridtest
