#pragma once
// A string grid with the suite's parts on a shown form, one column edited
// by a drop-down kind, with the input fakes, a fixed screen, a tick count
// the test sets and a manual timer service, and a log of the grid's
// editing events. Keys go through the form's window as the desktop
// delivers them (to the open popup first).

#include "grid/core/ExtStringGrid.h"
#include "grid/dropdown/GridDropDownEditors.h"
#include "grid/dropdown/GridPickerEditors.h"
#include "grid/editing/EditDispatch.h"
#include "grid/editing/EditorAccessors.h"
#include "grid/suite/StandardServices.h"

#include "platform/controls/ScreenInfo.h"
#include "platform/core/TickCount.h"
#include "platform/core/TimerService.h"

#include "tests/grid/dropdown/DropDownFixture.h"
#include "tests/support/GridForm.h"
#include "tests/support/InputFakes.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QPainter>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace dropdowneditortest {

struct TStandardSuite {
    TStandardSuite() { grid::InstallStandardGridServices(); }
};

struct TEditorFixture {
    static constexpr int KindCol = 2;

    explicit TEditorFixture(grid::TEditorType kind, int rows = 6) : Kind(kind), f(rows)
    {
        g = f.grid;
        g->SetFixedCols(0);
        g->SetFixedRows(1);
        g->SetColCount(4);
        g->SetDefaultColWidth(70);
        g->SetGridLineWidth(1);
        platform::TGridOptions o = g->Options();
        o.Include(platform::goEditing);
        g->SetOptions(o);
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < 4; ++c)
                g->SetCells(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        g->OnGetEditorType = [this](platform::TObject *, int col, int, grid::TEditorType &editor) {
            if (col == KindCol)
                editor = Kind;
        };
        g->OnCellsChanged = [this](platform::TObject *, const platform::TRect &r) {
            Log << QStringLiteral("changed %1,%2").arg(r.Left).arg(r.Top);
        };
        g->OnEditingDone = [this](platform::TObject *) { Log << QStringLiteral("editingdone"); };
        g->OnEditChange = [this](platform::TObject *, int col, int row, const QString &value) {
            Log << QStringLiteral("editchange %1,%2,%3").arg(col).arg(row).arg(value);
        };
        f.Show();
    }

    ~TEditorFixture()
    {
        g->OnCellValidate = nullptr;
        g->OnCellsChanged = nullptr;
        g->OnEditingDone = nullptr;
        g->OnEditChange = nullptr;
        g->OnGetEditorType = nullptr;
    }

    QWidget *Focus() const { return QApplication::focusWidget(); }
    grid::TEditSession &Session() const
    {
        return dynamic_cast<grid::TGridEditDispatch &>(g->EditingPart()).Session();
    }
    // The kind's editor, once made (null before).
    grid::TExtCustomDropDown *Editor() const
    {
        return dynamic_cast<grid::TExtCustomDropDown *>(
            grid::GridEditor(*g, grid::DropDownMember(Kind).Family, false));
    }
    bool EditorOpen() const { return Editor() && Editor()->isVisible() && g->EditModeOn(); }
    bool PopupShown() const { return Editor() && Editor()->DropDownForm() && Editor()->DropDownForm()->isVisible(); }

    // The scripted keyboard holds the modifiers while the key goes.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        platform::TShiftState held;
        if (mods & Qt::AltModifier)
            held.Include(platform::ssAlt);
        if (mods & Qt::ShiftModifier)
            held.Include(platform::ssShift);
        if (mods & Qt::ControlModifier)
            held.Include(platform::ssCtrl);
        fakes.state.Keyboard = held;
        dropdowntest::SendKey(f.form->windowHandle(), key, mods);
        fakes.state.Keyboard = {};
    }
    void Type(const QString &text) { dropdowntest::SendText(f.form->windowHandle(), text); }
    void Goto(int col, int row)
    {
        g->setFocus();
        g->MoveColRow(col, row, true, true);
        QCoreApplication::processEvents();
    }
    // The cell's text, then F2 on it; the log starts empty.
    void Open(const QString &cell, int row = 2)
    {
        g->SetCells(KindCol, row, cell);
        Goto(KindCol, row);
        Key(Qt::Key_F2);
        Log.clear();
    }
    QString Cell(int row = 2) const { return g->Cells(KindCol, row); }
    QStringList TakeLog()
    {
        QStringList l = Log;
        Log.clear();
        return l;
    }
    // The form with the open popup drawn where it shows.
    QImage Screenshot(const QString &name)
    {
        QImage image = f.form->grab().toImage();
        QPainter painter(&image);
        if (PopupShown())
            painter.drawImage(f.form->mapFromGlobal(Editor()->DropDownForm()->pos()),
                              Editor()->DropDownForm()->grab().toImage());
        painter.end();
        EXPECT_TRUE(image.save(dropdowntest::DropDownFixture::ScreenshotDir() + QLatin1Char('/') + name));
        return image;
    }

    grid::TEditorType Kind;
    TStandardSuite suite;
    testsupport::TInputFakes fakes;
    dropdowntest::FixedScreen screen;
    platform::ScopedScreenInfo scopedScreen{&screen};
    quint32 ticks = 50000;
    platform::ScopedTickSource scopedTicks{[this] { return ticks; }};
    platform::TManualTimerService timers{false};
    testsupport::TGridForm<grid::TExtStringGrid> f;
    grid::TExtStringGrid *g = nullptr;
    QStringList Log;
};

// What every key row of the editors' tables states: the key, whether the
// popup is open when it goes, and the editor, popup, cell and current row
// afterwards. A table's own columns are checked by its Check.
struct TKeyRow {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool shown; // the popup is open when the key goes
    bool open;  // the editor is still open afterwards
    bool popup; // the popup is still shown afterwards
    const char *cell;
    int row;
};

inline std::string KeyRowLabel(const TKeyRow &c)
{
    return QKeySequence(QKeyCombination(c.mods, c.key)).toString().toStdString() + (c.shown ? " (shown)" : " (hidden)");
}

using TFixtureStep = std::function<void(TEditorFixture &)>;

// Opens Kind on the cell Cell (after SetUp), lets Edit change the value,
// opens the popup for the rows that want it, sends the key, checks the
// shared columns, then hands the fixture and the events the key logged to
// Check for the table's own.
template <class TCase, class TCheck>
void RunEditorKeys(grid::TEditorType kind, const QString &cell, const TFixtureStep &setUp, const TFixtureStep &edit,
                   const std::vector<TCase> &cases, TCheck check)
{
    for (const TCase &c : cases) {
        const TKeyRow &k = c;
        SCOPED_TRACE(KeyRowLabel(k));
        TEditorFixture t(kind);
        if (setUp)
            setUp(t);
        t.Open(cell);
        ASSERT_TRUE(t.EditorOpen());
        if (edit)
            edit(t);
        if (k.shown) {
            t.Editor()->ShowDropDown();
            QCoreApplication::processEvents();
            ASSERT_TRUE(t.PopupShown());
        }
        t.TakeLog();
        t.Key(k.key, k.mods);
        const QStringList log = t.TakeLog();
        EXPECT_EQ(t.EditorOpen(), k.open);
        EXPECT_EQ(t.PopupShown(), k.popup);
        EXPECT_EQ(t.Cell(), QString::fromUtf8(k.cell));
        EXPECT_EQ(t.g->Row(), k.row);
        EXPECT_EQ(t.g->Col(), TEditorFixture::KindCol);
        check(t, c, log);
        if (!k.open) {
            EXPECT_FALSE(t.Editor()->isVisible());
        }
    }
}

} // namespace dropdowneditortest
