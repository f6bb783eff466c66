/*
 * Puts a spin edit over the grid's current cell and ties it to the edit session through the editor
 * wrapper. Clicks let the base spin edit step the value first, then SpinClicked fires the grid
 * event for the current SpinType with the current cell. KeyDown commits Enter and Tab through the
 * wrapper before leaving, and Escape restores the cached cell text. Typing reaches the session
 * through Change only while the editor is shown.
 */
#include "grid/editing/GridSpin.h"

#include "grid/core/ExtStringGrid.h"
#include "grid/editing/EditSession.h"

namespace grid {

using namespace platform;

TGridSpin::TGridSpin(TExtStringGrid *grid, TEditSession &session)
    : TEsgSpinEdit(grid), m_wrapper(grid, session, wkSpin, this)
{
    // The editor starts hidden, with an integer range of 0 to 100 stepped by 1.
    hide();
    SetMaxValue(100);
    SetMinValue(0);
    SetIncrement(1);
}

void TGridSpin::SpinClicked(bool up)
{
    TExtStringGrid *grid = Grid();
    const int col = grid->Col();
    const int row = grid->Row();
    switch (SpinType()) {
    case sptNormal:
        if (grid->OnSpinClick)
            grid->OnSpinClick(grid, col, row, Value(), up);
        break;
    case sptFloat:
        if (grid->OnFloatSpinClick)
            grid->OnFloatSpinClick(grid, col, row, FloatValue(), up);
        break;
    case sptDate:
        if (grid->OnDateSpinClick)
            grid->OnDateSpinClick(grid, col, row, DateValue(), up);
        break;
    case sptTime:
        if (grid->OnTimeSpinClick)
            grid->OnTimeSpinClick(grid, col, row, TimeValue(), up);
        break;
    }
}

void TGridSpin::UpClick(TObject *sender)
{
    // The base steps the value first, so the event reports the value after the step.
    TEsgSpinEdit::UpClick(sender);
    SpinClicked(true);
}

void TGridSpin::DownClick(TObject *sender)
{
    TEsgSpinEdit::DownClick(sender);
    SpinClicked(false);
}

bool TGridSpin::ClaimsKey(quint16 key, TShiftState shift) const
{
    // The wrapper's keys are checked before the spin edit's own.
    return m_wrapper.Claim(key) || TEsgSpinEdit::ClaimsKey(key, shift);
}

void TGridSpin::WMChar(QChar &ch)
{
    // Enter and Tab type nothing in the cell.
    if (ch == QChar(13) || ch == QChar(9)) {
        ch = QChar();
        return;
    }
    TEsgSpinEdit::WMChar(ch);
}

void TGridSpin::KeyDown(quint16 &key, TShiftState shift)
{
    TExtStringGrid *grid = Grid();
    if (key == VK_END || key == VK_HOME) {
        const bool end = key == VK_END;
        // End takes the minimum and Home the maximum; other spin types keep their value, but
        // OnSpinClick still fires with Value().
        if (SpinType() == sptNormal)
            SetValue(end ? MinValue() : MaxValue());
        else if (SpinType() == sptFloat)
            SetFloatValue(end ? MinFloatValue() : MaxFloatValue());
        if (grid->OnSpinClick)
            grid->OnSpinClick(grid, grid->Col(), grid->Row(), Value(), false);
    }
    if (key == VK_ESCAPE) {
        // Nothing of the edit stays; the editor shows the cell's text as it
        // was and closes over it.
        m_wrapper.Session().Cancel();
        // The cached cell text comes back, and integer or float text is then normalized with the
        // editor's settings.
        SetText(grid->CellCache());
        if (SpinType() == sptNormal || SpinType() == sptFloat)
            SetText(SpinNormalize(m_settings, Text()));
    }
    if (key == VK_RETURN || key == VK_TAB) {
        // A refused commit returns here, so the editor stays open and the base never sees the key.
        if (!m_wrapper.Commit(key))
            return;
    }
    if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
        if (key == VK_TAB && grid->Options().Contains(goTabs)) {
            grid->DoneInplaceEdit(VK_TAB, shift);
            // Zeroing the key keeps the base spin edit from also acting on the Tab.
            key = 0;
            return;
        }
        m_wrapper.Leave(key, shift);
        TEsgSpinEdit::KeyDown(key, shift);
        return;
    }
    TEsgSpinEdit::KeyDown(key, shift);
}

void TGridSpin::KeyPress(QChar &key)
{
    if (key == QChar(27) || key == QChar(13)) {
        key = QChar();
        return;
    }
    TEsgSpinEdit::KeyPress(key);
}

void TGridSpin::Change()
{
    TEsgSpinEdit::Change();
    // A program setting up the hidden editor changes no cell.
    if (!isVisible())
        return;
    // The cell follows the typing (with the live update on) and the grid
    // hears the change.
    m_wrapper.Session().TextChanged(Text());
}

void TGridSpin::DoExit()
{
    TEsgSpinEdit::DoExit();
    m_wrapper.Exit();
}

} // namespace grid
