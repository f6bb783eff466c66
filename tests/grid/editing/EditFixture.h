#pragma once
// A string grid set up like a table of the main window (a fixed header
// row, no fixed column, text columns and a combo-list column), on a shown
// form with an edit after it, with the input fakes installed and a log of
// the grid's editing events. TEditFixtureOf<TGrid> does the same for a
// grid class derived from the string grid.

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditDispatch.h"
#include "grid/editing/ExtInplaceEdit.h"
#include "grid/editing/GridCombo.h"
#include "grid/suite/StandardServices.h"

#include "tests/support/GridForm.h"
#include "tests/support/InputFakes.h"

#include <QDir>
#include <QTest>

namespace gridtest {

// Where the tests save the pictures to look at: screenshots/ beside the
// test binary.
inline QString ScreenshotDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// The suite's parts, as the program installs them, before any grid.
struct TStandardSuite {
    TStandardSuite() { grid::InstallStandardGridServices(); }
};

template <class TGrid = grid::TExtStringGrid> struct TEditFixtureOf {
    static constexpr int ListCol = 2;

    explicit TEditFixtureOf(int rows = 6) : f(rows)
    {
        g = f.grid;
        g->SetFixedCols(0);
        g->SetFixedRows(1);
        g->SetColCount(4);
        g->SetGridLineWidth(1);
        platform::TGridOptions o = g->Options();
        o.Include(platform::goEditing);
        g->SetOptions(o);
        const QStringList headers{QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Mode"),
                                  QStringLiteral("Note")};
        for (int c = 0; c < 4; ++c)
            g->SetCells(c, 0, headers[c]);
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < 4; ++c)
                g->SetCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        g->OnGetEditorType = [this](platform::TObject *, int col, int, grid::TEditorType &editor) {
            if (col == ListCol)
                editor = grid::edComboList;
            else if (col == KindCol)
                editor = Kind;
        };
        g->OnCellsChanged = [this](platform::TObject *, const platform::TRect &r) {
            Log << QStringLiteral("changed %1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
        };
        g->OnComboChange = [this](platform::TObject *, int col, int row, int index, const QString &s) {
            Log << QStringLiteral("combo %1,%2,%3,%4").arg(col).arg(row).arg(index).arg(s);
        };
        g->OnEditingDone = [this](platform::TObject *) { Log << QStringLiteral("editingdone"); };
        g->OnEditCellDone = [this](platform::TObject *, int col, int row) {
            Log << QStringLiteral("celldone %1,%2").arg(col).arg(row);
        };
        g->ClearComboString();
        for (const char *item : {"Off", "On", "Auto"})
            g->AddComboString(QString::fromLatin1(item));
        f.Show();
    }

    // The handlers go before the form (whose teardown moves the focus).
    ~TEditFixtureOf()
    {
        g->OnCellValidate = nullptr;
        g->OnCellsChanged = nullptr;
        g->OnComboChange = nullptr;
        g->OnEditingDone = nullptr;
        g->OnEditCellDone = nullptr;
        g->OnClipboardCopy = nullptr;
    }

    QWidget *Focus() const { return QApplication::focusWidget(); }
    grid::TExtInplaceEdit *Editor() const { return g->NormalEdit(); }
    grid::TGridCombo *Combo() const { return g->Combobox(); }
    grid::TEditSession &Session() const
    {
        return dynamic_cast<grid::TGridEditDispatch &>(g->EditingPart()).Session();
    }
    bool EditorOpen() const { return g->EditorMode() && Editor() && Editor()->isVisible(); }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = Focus() ? Focus() : g;
        QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
        QCoreApplication::processEvents();
    }
    void Type(const QString &text)
    {
        for (QChar ch : text) {
            QWidget *target = Focus() ? Focus() : g;
            QTest::keyClicks(target, QString(ch));
        }
        QCoreApplication::processEvents();
    }
    void Goto(int col, int row)
    {
        g->setFocus();
        g->MoveColRow(col, row, true, true);
        QCoreApplication::processEvents();
    }
    // A click in the middle of a cell.
    void Click(int col, int row)
    {
        const platform::TRect r = g->CellRect(col, row);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        QCoreApplication::processEvents();
    }
    QStringList TakeLog()
    {
        QStringList l = Log;
        Log.clear();
        return l;
    }

    TStandardSuite suite;
    testsupport::TInputFakes fakes;
    testsupport::TGridForm<TGrid> f;
    TGrid *g = nullptr;
    QStringList Log;
    int KindCol = 3;
    grid::TEditorType Kind = grid::edNormal;
};

using TEditFixture = TEditFixtureOf<>;

} // namespace gridtest
