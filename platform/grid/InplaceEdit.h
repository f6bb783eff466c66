#pragma once
// The grid's in-place editor: a one-line edit over the current cell.
//
// The grid creates it on the first edit (CreateEditor), fills it from the
// cell (UpdateContents: GetEditText, GetEditLimit, GetEditMask), places it
// over the cell (BoundsChanged) and writes its text back through
// SetEditText when it closes. It claims Enter, Escape and the arrows, and
// Tab while the grid does; it hands the keys that leave the cell to the
// grid's KeyDown (Up, Down, Page Up, Page Down, Enter, Escape, Tab with
// goTabs; with goAlwaysShowEditor also Left at the start and Right at the
// end of the text), and every key and character to the grid's KeyPress and
// KeyUp, as the grid's own keys would go. A focus step out of the editor
// is the grid's (the editor closes first).
//
// The edit is the program's edit base (MaskEdit.h): the cell's edit mask
// constrains typing, and the length limit (0: none) applies to what the
// user types or pastes, never to the text the cell loads.

#include "platform/controls/MaskEdit.h"

namespace platform {

class TCustomGrid;

class TInplaceEdit : public TCustomMaskEdit {
public:
    // Parented to the grid's client, hidden until the grid shows it.
    explicit TInplaceEdit(TCustomGrid *grid);

    TCustomGrid *Grid() const { return m_grid; }

    // Text, length limit and mask from the grid's current cell.
    virtual void UpdateContents();
    // Over the grid's current cell.
    virtual void BoundsChanged();

protected:
    TWantedKeys WantedKeys() const override { return {wkArrows, wkEnter, wkEscape, wkChars}; }
    bool ClaimsKey(quint16 key, TShiftState shift) const override;
    void KeyDown(quint16 &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(quint16 &key, TShiftState shift) override;
    bool focusNextPrevChild(bool next) override;

private:
    TCustomGrid *m_grid;
};

} // namespace platform
