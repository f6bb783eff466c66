#pragma once
// The track-bar, memo, calculator and time drop-downs as cell editors
// (TGridDropDownWrapper, GridDropDownWrapper.h), and their rows' steps.
//
// TGridTrackbarDropDown (edTrackbarDropDown): claims Enter and Escape and
// writes texts back through the picker's formatting Text. The cell's
// integer becomes the position; a cell whose text is no integer opens
// showing that text with the position at Min, and the text goes back
// unchanged unless the track bar is moved. The grid makes it with its
// edit part enabled.
//
// TGridMemoDropDown (edMemoDropDown): Enter is left to the form (and to
// the open memo, where it types a line break); the memo's lines are
// written back, and while the editor is open each change of its text is
// written into the current cell.
//
// TGridCalculatorDropDown (edCalculatorDropDown): Enter first completes
// the pending calculation, so the result is what is validated and
// written; the calculator's own typing rules apply, its change is the
// plain edit's. Made with its edit part enabled.
//
// TGridTimepickerDropDown (edTimePickerDropDown): no focus drawing; keys
// the wrapper leaves go to the time picker (Up and Down on a field while
// its popup is closed are the wrapper's commit keys).

#include "grid/dropdown/ExtCalculatorDropdown.h"
#include "grid/dropdown/ExtMemoDropDown.h"
#include "grid/dropdown/ExtTimePickerDropDown.h"
#include "grid/dropdown/ExtTrackBarDropDown.h"
#include "grid/dropdown/GridDropDownWrapper.h"

namespace grid {

class TGridTrackbarDropDown : public TGridDropDownWrapper<TExtTrackBarDropDown> {
public:
    TGridTrackbarDropDown(TExtStringGrid *grid, TEditSession &session);
    // The track bar opens on the number the edit shows (a digit typed over
    // the whole value reports no change, so the position may lag behind).
    void BeforeDropDown() override;

protected:
    // A number through the formatting Text; a text that is none (an empty
    // cell too) as it stands, so that it goes back to the cell unchanged.
    void SetWrapperText(const QString &text) override;
    // An empty cell stays empty when the editor loses the focus (the
    // numeric edit would show 0).
    void WMKillFocus() override;

private:
    friend void LoadTrackBar(TExtCustomDropDown &editor, const TDropDownCell &cell);
    bool m_loadedEmpty = false;
};

class TGridMemoDropDown : public TGridDropDownWrapper<TExtMemoDropDown> {
public:
    TGridMemoDropDown(TExtStringGrid *grid, TEditSession &session);
    // The memo's lines as one text (the cell's), line breaks between them.
    // While the edit takes typing it holds the whole text and is read: a
    // first character typed over the whole value reports no change, so the
    // memo's lines may not have followed it.
    QString MemoLines() const;
    // The popup's memo opens on what the edit holds.
    void BeforeDropDown() override;
};

class TGridCalculatorDropDown : public TGridDropDownWrapper<TExtCalculatorDropdown> {
public:
    TGridCalculatorDropDown(TExtStringGrid *grid, TEditSession &session);

protected:
    void BeforeCommit(quint16 key) override;
    // Enter, Escape and Tab were the wrapper's on their way down: their
    // characters only reach the grid's OnKeyPress, not the calculator's
    // rules (which would complete the calculation again).
    void WMChar(QChar &ch) override;
};

class TGridTimepickerDropDown : public TGridDropDownWrapper<TExtTimePickerDropDown> {
public:
    TGridTimepickerDropDown(TExtStringGrid *grid, TEditSession &session);
};

// The rows' own steps.
void LoadTrackBar(TExtCustomDropDown &editor, const TDropDownCell &cell);
void MemoAfterDrop(TExtCustomDropDown &editor, const TDropDownCell &cell);
void ApplyMemo(TExtCustomDropDown &editor, const TDropDownCell &cell);

} // namespace grid
