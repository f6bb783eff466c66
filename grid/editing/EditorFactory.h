#pragma once
// The editors of a grid's cells, made by editor kind (TEditorFactory).
//
// The grid's editing part asks the factory for the control that edits a
// kind, once per grid and family: the kinds of one family share one control
// (both combo kinds are served by the one combo, the four spin kinds by the
// one spin editor). A maker gets the grid and the edit session the control
// works through, and returns the control parented to the grid, hidden and
// set up as the grid wants it; the grid owns it from then on. A family may
// have a maker and no kind (a control the grid uses for itself).
//
// A kind nobody registered has no editor: the grid refuses to edit it, as
// it refuses edNone. Standard() holds the grid's own editors: the text
// editor for the text kinds, the combo for the combo kinds and the special
// editors of EditorAccessors.h.

#include "grid/core/GridTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QWidget;

namespace grid {

class TExtStringGrid;
class TEditSession;

enum TEditorFamily : std::uint8_t {
    efNone,
    efText,
    efCombo,
    efSpin,
    efEditBtn,
    efUnitEditBtn,
    efCheckBox,
    efButton,
    efDatePicker,
    efDateTimePicker,
    efRichEdit,
    efRichBuffer,
    // The drop-down editors, one family per picker; their makers come from
    // the drop-down library (grid/dropdown/GridDropDownAccessors.h).
    efTrackbarDropDown,
    efMemoDropDown,
    efCalculatorDropDown,
    efTimePickerDropDown,
    efDetailDropDown,
    efGridDropDown,
    efColorDropDown,
    efImageDropDown,
    efExtGridDropDown,
    efFamilyCount
};

class TEditorFactory {
public:
    using TMaker = std::function<QWidget *(TExtStringGrid &grid, TEditSession &session)>;

    // These kinds are edited by controls of Family, made by Make (replacing
    // what served them before). No kinds: only the family's maker.
    void Register(std::initializer_list<TEditorType> kinds, TEditorFamily family, TMaker make);
    // efNone: no control edits the kind.
    TEditorFamily Family(TEditorType kind) const;
    // A new control for the kind's family; null for a kind without one.
    QWidget *Create(TEditorType kind, TExtStringGrid &grid, TEditSession &session) const;
    // A new control of the family; null when it has no maker.
    QWidget *CreateFamily(TEditorFamily family, TExtStringGrid &grid, TEditSession &session) const;

    // The grid's own editors.
    static const TEditorFactory &Standard();

private:
    std::array<TEditorFamily, edMaskEditBtn + 1> m_families{};
    std::array<TMaker, efFamilyCount> m_makers;
};

} // namespace grid
