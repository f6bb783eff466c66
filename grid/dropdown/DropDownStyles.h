#pragma once
// The colour schemes of the drop-down controls, held as data: what each of
// the sixteen component styles gives the popup, its header and footer bars
// and the bars' buttons; what each gives an item selector's items; the
// selection colour presets and the colours of the styled selection
// painter; and the item appearance's own colour styles. tsCustom gives
// nothing (null or empty answers): it leaves every colour as it is.
//
// The drop-down edit and the item appearance apply these rows; nothing here
// holds state.

#include "grid/markup/draw/StyleServices.h"
#include "platform/graphics/Graphics.h"

#include <optional>

namespace grid {

using platform::TColor;

enum TSelectionColorStyle { scCustom, scOffice2007, scWindowsVista, scWindows7 };

// The bar buttons' fourteen colours, in the order a style sets them.
struct TButtonSchemeColors {
    TColor Color, ColorTo, BorderColor;
    TColor ColorHot, ColorHotTo, BorderColorHot;
    TColor ColorDown, ColorDownTo, BorderColorDown;
    TColor ColorDisabled, ColorDisabledTo;
    TColor ColorChecked, ColorCheckedTo, BorderColorChecked;
};

struct TDropDownScheme {
    TColor DropDownColor;
    TColor DropDownColorTo;
    // Some schemes keep the popup's border colour as it is.
    std::optional<TColor> DropDownBorderColor;
    TColor HeaderColor, HeaderColorTo;
    TColor FooterColor, FooterColorTo;
    TColor BarFontColor;
    TColor HeaderBorderColor, FooterBorderColor;
    TButtonSchemeColors Buttons;
};

// The scheme of a style; nothing for tsCustom.
std::optional<TDropDownScheme> DropDownScheme(TQLXStyle style);

// What a style gives an item selector's items (TItemAppearance).
struct TItemSchemeColors {
    TColor ColorHot, ColorHotTo, ColorMirrorHot, ColorMirrorHotTo;
    TColor ColorSelected, ColorSelectedTo, ColorMirrorSelected, ColorMirrorSelectedTo;
    TColor BorderColor, BorderColorTop, BorderColorBottom, EdgeColor;
    TColor ColorSelectedText;
};

// Nothing for tsCustom.
std::optional<TItemSchemeColors> ItemScheme(TQLXStyle style);

// The SelectionColor / SelectionColorTo pair of a preset; nothing for
// scCustom (the colours stay).
struct TSelectionPreset {
    TColor Color, ColorTo;
};
std::optional<TSelectionPreset> SelectionPreset(TSelectionColorStyle style);

// The six extra colours the styled selection painter takes for a preset
// (scCustom paints plainly and has none).
struct TSelectionPainterColors {
    TColor Edge, Border, BorderBottom, BorderTop, MirrorTo, Mirror;
};
std::optional<TSelectionPainterColors> SelectionPainterColors(TSelectionColorStyle style);

// The twelve colours an item appearance's colour style loads; nothing for
// scCustom.
struct TItemColorStyle {
    TColor ColorHot, ColorHotTo, ColorMirrorHot, ColorMirrorHotTo;
    TColor BorderColorTop, BorderColorBottom, BorderColor, EdgeColor;
    TColor ColorSelected, ColorSelectedTo, ColorMirrorSelected, ColorMirrorSelectedTo;
};
std::optional<TItemColorStyle> ItemColorStyle(TSelectionColorStyle style);

} // namespace grid

namespace grid {

// What a style gives the multi-column drop-down's list: header colours and
// font colour, the selection preset applied first, then the line colours
// (final), and for the styles that choose plain selection colours those
// colours and the selected text colour.
struct TMultiColumnScheme {
    TColor HeaderColor, HeaderColorTo;
    // Some styles keep the header font's colour.
    std::optional<TColor> HeaderFontColor;
    TSelectionColorStyle SelStyle;
    TColor LineColor, FixedLineColor;
    // SelectionColor and SelectionColorTo, when the style sets them.
    std::optional<TColor> SelectionColor;
    TColor SelectionTextColor;
};

// Nothing for tsCustom.
std::optional<TMultiColumnScheme> MultiColumnScheme(TQLXStyle style);

} // namespace grid
