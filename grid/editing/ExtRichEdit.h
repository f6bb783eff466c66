#pragma once
// The grid's rich-text editor (TExtRichEdit), in two roles: the in-place
// editor of edRichEdit cells (the grid's InplaceRichEdit) and a hidden
// conversion buffer (the grid's RichEdit) through which a program turns a
// cell's stored rich text into a document and back (CellToRich, RichToCell).
//
// - SelNormal, SelSubscript, SelSuperscript set the vertical offset of the
//   selection (or of what is typed next) to 0, -40 or +40 twips; the
//   IsSel* questions read it back.
// - ReqWidth, ReqHeight: the size the content last asked for.
// - As the in-place editor, while not locked and with the grid's
//   SizeWhileTyping.Height, content that grows past the row makes the row
//   its height + 10 (the editor + 9), as long as the cell's bottom stays
//   inside the grid, and the grid's OnEndRowSize fires.
// - It always claims Tab. With goTabs, Tab moves the grid to the next cell
//   and opens the editor there; without it, Tab types a tab. Up and Down
//   move the grid's current row when the grid neither wraps words nor has
//   multi-line cells (they move the caret otherwise).
// - Losing the focus to the grid closes the edit and applies its value;
//   nothing happens while the grid ignores a focus change made by an edit
//   link (InvokedFocusChange).

#include "platform/controls/RichEdit.h"

namespace grid {

class TExtStringGrid;

class TExtRichEdit : public platform::TRichEdit {
public:
    // Parented to the grid, hidden.
    explicit TExtRichEdit(TExtStringGrid *grid);

    TExtStringGrid *Grid() const { return m_grid; }
    // Nothing of the window outlives a showing here; kept for the order of
    // the showing steps.
    void ReCreate() {}

    int ReqWidth() const { return m_reqWidth; }
    int ReqHeight() const { return m_reqHeight; }

    void SelNormal();
    void SelSubscript();
    void SelSuperscript();
    bool IsSelNormal() const;
    bool IsSelSubscript() const;
    bool IsSelSuperscript() const;

    // While locked the in-place editor does not grow the row (the dispatch
    // locks it around loading the cell).
    void Lock() { m_locked = true; }
    void Unlock() { m_locked = false; }
    bool Locked() const { return m_locked; }

protected:
    bool ClaimsKey(quint16 key, platform::TShiftState shift) const override;
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    void WMKillFocus() override;
    void RequestResize(const platform::TSize &requested) override;

private:
    TExtStringGrid *m_grid;
    int m_reqWidth = 0;
    int m_reqHeight = 0;
    bool m_locked = false;
};

} // namespace grid
