#pragma once
// A plain string grid on a form, driven by real key and mouse events, that
// logs the hooks the behaviour rules name.

#include "platform/controls/CustomControl.h"
#include "platform/grid/InplaceEdit.h"
#include "tests/support/GridForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>

namespace gridtest {

class TLogGrid : public platform::TStringGrid {
public:
    using TStringGrid::TStringGrid;
    using TStringGrid::CalcSizingState;
    using TStringGrid::CellDrawState;

    QStringList Log;
    // SelectCell answers false for this cell.
    platform::TGridCoord Veto{-1, -1};
    int EditLimit = 0;
    QString EditMask;

    platform::TGridCoord Current() const { return {Col(), Row()}; }
    platform::TGridCoord Anchor() const
    {
        // The selection's corner that is not the current cell.
        const platform::TGridRect s = Selection();
        return {s.Left == Col() ? s.Right : s.Left, s.Top == Row() ? s.Bottom : s.Top};
    }

protected:
    bool SelectCell(int col, int row) override
    {
        Log << QStringLiteral("SelectCell %1,%2").arg(col).arg(row);
        if (platform::TGridCoord{col, row} == Veto)
            return false;
        return TStringGrid::SelectCell(col, row);
    }
    void TopLeftChanged() override
    {
        Log << QStringLiteral("TopLeftChanged %1,%2").arg(LeftCol()).arg(TopRow());
        TStringGrid::TopLeftChanged();
    }
    void ColWidthsChanged() override
    {
        Log << QStringLiteral("ColWidthsChanged");
        TStringGrid::ColWidthsChanged();
    }
    void RowHeightsChanged() override
    {
        Log << QStringLiteral("RowHeightsChanged");
        TStringGrid::RowHeightsChanged();
    }
    void ColumnMoved(int from, int to) override
    {
        Log << QStringLiteral("ColumnMoved %1,%2").arg(from).arg(to);
        TStringGrid::ColumnMoved(from, to);
    }
    void RowMoved(int from, int to) override
    {
        Log << QStringLiteral("RowMoved %1,%2").arg(from).arg(to);
        TStringGrid::RowMoved(from, to);
    }
    void SetEditText(int col, int row, const QString &value) override
    {
        Log << QStringLiteral("SetEditText %1,%2 %3").arg(col).arg(row).arg(value);
        TStringGrid::SetEditText(col, row, value);
    }
    int GetEditLimit() override { return EditLimit; }
    QString GetEditMask(int, int) override { return EditMask; }
};

// A control of the window that logs the dialog keys offered to it.
class TDialogProbe : public platform::TCustomControl {
public:
    TDialogProbe(QWidget *parent, QStringList &log) : TCustomControl(parent), m_log(log) { setFocusPolicy(Qt::NoFocus); }

protected:
    bool DialogKey(quint16 key, platform::TShiftState) override
    {
        m_log << QStringLiteral("DialogKey %1").arg(key);
        return true;
    }

private:
    QStringList &m_log;
};

// The shared grid form with 30 rows and a dialog-key probe in its window.
class TGridFixture : public testsupport::TGridForm<TLogGrid> {
public:
    explicit TGridFixture(platform::TScrollStyle bars = platform::ssNone) : TGridForm(30, bars)
    {
        probe = new TDialogProbe(form.get(), grid->Log);
        probe->setGeometry(200, 250, 10, 10);
        Show();
        grid->Log.clear();
    }

    // A key typed where the focus is, as a user types it.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : static_cast<QWidget *>(grid), static_cast<Qt::Key>(key), modifiers);
    }
    void Type(const QString &text)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClicks(target ? target : static_cast<QWidget *>(grid), text);
    }
    // The client point in the middle of a cell.
    QPoint Centre(int col, int row) const
    {
        const platform::TRect r = grid->CellRect(col, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void Click(int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, Centre(col, row));
    }
    // As the window system sends a double click: press, release, double
    // click, release.
    void DoubleClick(int col, int row)
    {
        const QPoint p = Centre(col, row);
        auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(p), QPointF(grid->viewport()->mapToGlobal(p)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(grid->viewport(), &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    void Wheel(int delta, QPoint at = QPoint(100, 100))
    {
        QWheelEvent wheel(QPointF(at), QPointF(grid->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &wheel);
    }
    platform::TInplaceEdit *Editor() const { return grid->InplaceEditor(); }
    bool EditorShown() const { return grid->EditorMode() && Editor() && Editor()->isVisible(); }

    TDialogProbe *probe = nullptr;
};

} // namespace gridtest
