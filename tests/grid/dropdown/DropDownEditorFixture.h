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

#include <QPainter>
#include <QTest>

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

} // namespace dropdowneditortest
