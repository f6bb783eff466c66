/*
 * Maps each component style, selection preset and item colour style to colour rows held in
 * constexpr tables. Per-style tables are indexed by the style's numeric value. Button-state and
 * item rows are shared by groups of styles and are reached through a group table, where tsCustom
 * holds -1. Every lookup first checks Known or Preset, so custom and out-of-range values return
 * nullopt before any table is indexed, and the -1 entries and the empty placeholder rows are never
 * read.
 */
#include "grid/dropdown/DropDownStyles.h"

#include <array>

namespace grid {

namespace {

using platform::clBtnFace;
using platform::clHighlight;
using platform::clHighlightText;
using platform::clInactiveCaption;
// This is clNone under a short name for the tables, meaning no colour.
constexpr TColor none = platform::clNone;

// ---- the popup, its bars and the bar buttons, per style

struct TBarRow {
    TColor DropDownColor, DropDownColorTo;
    // When this is true, DropDownScheme leaves DropDownBorderColor empty and ignores the row's
    // border entry. When it is false, the entry is copied even when it is none.
    bool KeepsBorderColor;
    TColor DropDownBorderColor;
    TColor HeaderColor, HeaderColorTo, FooterColor, FooterColorTo;
    TColor FontColor, HeaderBorderColor, FooterBorderColor;
};

// Indexed by TQLXStyle; the tsCustom row is never read.
constexpr std::array<TBarRow, 16> kBars{{
    /* tsOffice2003Blue    */ {0xFFFFFF, none, true, none, 0xFCE1CB, 0xE0A57D, 0xFCE1CB, 0xE0A57D, 0x000000, 0x000000, 0x962D00},
    /* tsOffice2003Silver  */ {0xFFFFFF, none, true, none, 0xECE2E1, 0xB39698, 0xECE2E1, 0xB39698, 0x000000, 0x947C7C, 0x947C7C},
    /* tsOffice2003Olive   */ {0xFFFFFF, none, false, none, 0xCFF0EA, 0x8CC0B1, 0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060, 0x588060},
    /* tsOffice2003Classic */ {0xF2F2F2, 0xF2F2F2, false, none, 0x808080, 0x808080, 0x808080, 0x808080, 0xFFFFFF, 0x808080, 0x808080},
    /* tsOffice2007Luna    */ {0xF3E5DA, 0xF0DED0, false, none, 0xFFEFE3, 0xFFD2AF, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF, 0xFFD2AF},
    /* tsOffice2007Obsidian*/ {0xFFFFFF, none, false, none, 0xF2F1F0, 0xC9C2BD, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C, 0x5C534C},
    /* tsWindowsXP         */ {0xFFFFFF, none, true, none, 0xFFFFFF, clBtnFace, 0xFFFFFF, clBtnFace, 0x000000, 0x808080, 0x808080},
    /* tsWhidbey           */ {0xF5F9FA, 0xF5F9FA, false, none, 0xEBEEEF, 0x7E9898, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, 0x962D00},
    /* tsCustom            */ {},
    /* tsOffice2007Silver  */ {0xF8F4F1, 0xF0E8E3, false, none, 0xF8F7F6, 0xE8E0DB, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F, 0x74706F},
    /* tsWindowsVista      */ {0xFFFFFF, 0xFFFFFF, false, 0x979797, 0xFFFDF9, 0xFFFAF0, 0xFFFAF0, 0xFFFDF9, 0x000000, 0xFCF2DA, 0xFCF2DA},
    /* tsWindows7          */ {0xFFFFFF, 0xFFFFFF, false, 0x979797, 0xFDFBFA, 0xFDF3EB, 0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8, 0xFBD6B8},
    /* tsTerminal          */ {0xFFFFFF, 0xFFFFFF, false, 0x808080, clBtnFace, clBtnFace, clBtnFace, clBtnFace, 0x000000, none, none},
    /* tsOffice2010Blue    */ {0xFFFFFF, 0xF1EFED, false, 0xEDEDEC, 0xFDF6EF, 0xF0DAC7, 0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F, 0xC7B29F},
    /* tsOffice2010Silver  */ {0xFFFFFF, 0xF1EFED, false, 0xEDEDEC, 0xFFFFFF, 0xEDE5E0, 0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8, 0xD2CDC8},
    /* tsOffice2010Black   */ {0xFFFFFF, 0xF1EFED, false, 0xEDEDEC, 0xBFBFBF, 0x919191, 0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D, 0x6D6D6D},
}};

// The buttons' normal state per style: Color, ColorTo, BorderColor.
struct TButtonNormalRow {
    TColor Color, ColorTo, BorderColor;
};
// There is one row per style value in kBars' order, and entry 8 is the empty tsCustom placeholder.
// Only rows 10, 11 and 13 to 15 give a normal-state border.
constexpr std::array<TButtonNormalRow, 16> kButtonNormal{{
    {0xFCE1CB, 0xE0A57D, none},       {0xECE2E1, 0xB39698, none},       {0xCFF0EA, 0x8CC0B1, none},
    {0xFFFFFF, 0xC9D1D5, none},       {0xFFEFE3, 0xFFDDC4, none},       {0xF2F1F0, 0xC9C2BD, none},
    {0xFFFFFF, clBtnFace, none},      {0xFFFFFF, 0xDFEDF0, none},       {},
    {0xF9F8F8, 0xE4E2DF, none},       {0xFFFDF9, 0xFFFAF0, 0xFCF2DA},   {0xFDFBFA, 0xFDF3EB, 0xFBD6B8},
    {clBtnFace, clBtnFace, none},     {0xFDF6EF, 0xF0DAC7, 0xC7B29F},   {0xFFFFFF, 0xEDE5E0, 0xD2CDC8},
    {0xBFBFBF, 0x919191, 0xD7D7D6},
}};

// The buttons' other eleven colours, shared by groups of styles.
struct TButtonStateRow {
    TColor ColorHot, ColorHotTo, BorderColorHot;
    TColor ColorDown, ColorDownTo, BorderColorDown;
    TColor ColorDisabled, ColorDisabledTo;
    TColor ColorChecked, ColorCheckedTo, BorderColorChecked;
};
// There are seven shared rows, and the style values above each row must match kButtonStateGroup
// below. A new style therefore needs both a row here, or a reused one, and its group index there.
constexpr std::array<TButtonStateRow, 7> kButtonStates{{
    // 0, 1, 2, 4, 5, 7, 9
    {0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B},
    // 3
    {0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285, 0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0x808080},
    // 6
    {0xEFD3C6, 0xEFD3C6, clHighlight, clInactiveCaption, clInactiveCaption, clHighlight, 0xB6B6B6, 0xB6B6B6,
     0xB9D8DC, 0xB9D8DC, 0x000000},
    // 10: the down-state border is the scheme's pressed border
    {0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A, 0xFFFFFF, 0xFFFFFF, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A},
    // 11
    {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xFFFFFF, 0xFFFFFF, 0xFEF9F0, 0xFCDBC1, 0xCEA27D},
    // 12
    {0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight, clHighlight, 0x808080, clBtnFace, clBtnFace, clBtnFace, clBtnFace,
     clHighlight},
    // 13, 14, 15
    {0x8AE3FD, none, 0x58CAF1, 0x6CD0FF, none, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, none, 0x4FA0CE},
}};
// The group of each style's row above (-1: tsCustom).
constexpr std::array<int, 16> kButtonStateGroup{0, 0, 0, 1, 0, 0, 2, 0, -1, 0, 3, 4, 5, 6, 6, 6};

// ---- the items of an item selector, shared by groups of styles

constexpr std::array<TItemSchemeColors, 8> kItems{{
    // 0, 1, 2, 7
    {0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE, 0x42AEFE, none, none, none, 0},
    // 4, 5, 9
    {0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE, 0x42AEFE, 0xF4FEFF, 0xCAF8FF,
     0xC3D9DF, 0},
    // 3
    {0xD2BDB6, 0xD2BDB6, none, none, 0xB59285, 0xB59285, none, none, 0x808080, none, none, none, 0},
    // 6
    {0xEFD3C6, 0xEFD3C6, none, none, clHighlight, none, none, none, clHighlight, none, none, none, clHighlightText},
    // 10
    {0xFFFDF9, 0xFFFAF0, none, none, 0xFEF9F0, 0xFDF0D7, none, none, 0xFEDF9A, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB, 0},
    // 11
    {0xFDFBFA, 0xFDF3EB, none, none, 0xFCEBDC, 0xFCDBC1, none, none, 0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE, 0},
    // 12
    {0xC0C0C0, 0xC0C0C0, none, none, clHighlight, none, none, none, 0x808080, none, none, none, clHighlightText},
    // 13, 14, 15
    {0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x7BEEFF, 0x6CD0FF, 0x6CD0FF, 0x7BEEFF, 0x308AC2, none, none, none, 0},
}};
// Maps each style value to its kItems row, for example style 3 to row 2 and style 6 to row 3. The
// -1 is never read because ItemScheme checks Known first.
constexpr std::array<int, 16> kItemGroup{0, 0, 0, 2, 1, 1, 3, 0, -1, 1, 4, 5, 6, 7, 7, 7};

// ---- selection presets, indexed by TSelectionColorStyle (scCustom unused)

constexpr std::array<TSelectionPreset, 4> kSelectionPresets{{
    {}, {0xD7FFFD, 0x58D4FC}, {0xFDF8F1, 0xFCEFD5}, {0xFCEBDC, 0xFCDBC1}}};

// It is indexed by TSelectionColorStyle like kSelectionPresets. Only the scOffice2007 row gives
// MirrorTo and Mirror colours, and the other two presets pass none.
constexpr std::array<TSelectionPainterColors, 4> kSelectionPainter{{
    {},
    {0xC3D9DF, 0x8DD7D3, 0xCAF8FF, 0xF4FEFF, 0xB3F1FC, 0x58D4FC},
    {0xFCEDCB, 0xFDDE99, 0xFDF5E7, 0xFDFBF6, none, none},
    {0xE0C5AE, 0xCEA27D, 0xFDEADB, 0xFDF4EB, none, none},
}};

// Rows are positional in TItemColorStyle's field order, where the border colours come before the
// selected colours, unlike TItemSchemeColors. The first two values of each row equal the matching
// kSelectionPresets pair.
constexpr std::array<TItemColorStyle, 4> kItemColorStyles{{
    {},
    {0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF, 0xA6FFFB, 0x04B9F4, 0x15C1FB,
     0x68E3F9},
    {0xFDF8F1, 0xFCEFD5, none, none, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB, 0xFAEEDE, 0xFAE3B4, none, none},
    {0xFCEBDC, 0xFCDBC1, none, none, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE, 0xF9D8B9, 0xFBCAA2, none, none},
}};

// This relies on the enumerators running from tsOffice2003Blue to tsOffice2010Black in the tables'
// row order. A new or reordered enumerator must move every per-style row and group entry with it.
bool Known(TQLXStyle style) { return style >= tsOffice2003Blue && style <= tsOffice2010Black && style != tsCustom; }

// Accepts only the three presets that have rows 1 to 3. scCustom and values outside the
// enumeration give false.
bool Preset(TSelectionColorStyle style) { return style >= scOffice2007 && style <= scWindows7; }

} // namespace

// Builds the scheme from three rows: the style's kBars and kButtonNormal rows, and the shared
// state row chosen by its group. For example, tsOffice2003Classic (3) takes kBars[3],
// kButtonNormal[3] and, through group 1, the grey state row.
std::optional<TDropDownScheme> DropDownScheme(TQLXStyle style)
{
    if (!Known(style))
        return std::nullopt;
    const TBarRow &b = kBars[std::size_t(style)];
    const TButtonNormalRow &n = kButtonNormal[std::size_t(style)];
    // The group is never -1 here because Known has already rejected tsCustom.
    const TButtonStateRow &s = kButtonStates[std::size_t(kButtonStateGroup[std::size_t(style)])];
    TDropDownScheme scheme;
    scheme.DropDownColor = b.DropDownColor;
    scheme.DropDownColorTo = b.DropDownColorTo;
    // An empty optional means the popup's border colour stays as it is. This is distinct from a
    // set value of none, which rows with KeepsBorderColor false pass on unchanged.
    if (!b.KeepsBorderColor)
        scheme.DropDownBorderColor = b.DropDownBorderColor;
    scheme.HeaderColor = b.HeaderColor;
    scheme.HeaderColorTo = b.HeaderColorTo;
    scheme.FooterColor = b.FooterColor;
    scheme.FooterColorTo = b.FooterColorTo;
    scheme.BarFontColor = b.FontColor;
    scheme.HeaderBorderColor = b.HeaderBorderColor;
    scheme.FooterBorderColor = b.FooterBorderColor;
    // The braced list is positional: the normal colours come from n, then hot, down, disabled and
    // checked from s, in TButtonSchemeColors' field order. Reordering either struct would swap
    // colours silently.
    scheme.Buttons = {n.Color,         n.ColorTo,         n.BorderColor,     s.ColorHot,    s.ColorHotTo,
                      s.BorderColorHot, s.ColorDown,       s.ColorDownTo,     s.BorderColorDown, s.ColorDisabled,
                      s.ColorDisabledTo, s.ColorChecked,   s.ColorCheckedTo,  s.BorderColorChecked};
    return scheme;
}

std::optional<TItemSchemeColors> ItemScheme(TQLXStyle style)
{
    if (!Known(style))
        return std::nullopt;
    // Returns a copy of the shared row, so styles in one group get identical item colours.
    return kItems[std::size_t(kItemGroup[std::size_t(style)])];
}

std::optional<TSelectionPreset> SelectionPreset(TSelectionColorStyle style)
{
    if (!Preset(style))
        return std::nullopt;
    // The preset value itself indexes the table, and row 0 is the unreachable scCustom
    // placeholder.
    return kSelectionPresets[std::size_t(style)];
}

std::optional<TSelectionPainterColors> SelectionPainterColors(TSelectionColorStyle style)
{
    if (!Preset(style))
        return std::nullopt;
    return kSelectionPainter[std::size_t(style)];
}

std::optional<TItemColorStyle> ItemColorStyle(TSelectionColorStyle style)
{
    if (!Preset(style))
        return std::nullopt;
    return kItemColorStyles[std::size_t(style)];
}

} // namespace grid

namespace grid {

namespace {

using platform::clBtnFace;
using platform::clHighlight;
using platform::clHighlightText;
using platform::clNone;

// One row per style in the enumeration's order; tsCustom's row is unused.
constexpr TColor kKeep = clNone;
// kKeep in HeaderFontColor or SelectionColor means the list's colour is left alone. In every other
// field, clNone is copied like any colour, as with the Office 2010 rows' HeaderColorTo.
struct TMultiColumnRow {
    TColor HeaderColor, HeaderColorTo, HeaderFontColor;
    TSelectionColorStyle SelStyle;
    TColor LineColor, FixedLineColor;
    TColor SelectionColor, SelectionTextColor;
};
// SelectionTextColor is paired with clHighlightText only in the rows whose selection is
// clHighlight. Elsewhere it is 0.
constexpr TMultiColumnRow kMultiColumn[] = {
    /* tsOffice2003Blue     */ {0xD68759, 0x933803, 0xFFFFFF, scOffice2007, 0x962D00, 0x962D00, kKeep, 0},
    /* tsOffice2003Silver   */ {0xBDA4A5, 0x957475, kKeep, scOffice2007, 0x947C7C, 0x947C7C, kKeep, 0},
    /* tsOffice2003Olive    */ {0x82C0AF, 0x447A63, kKeep, scOffice2007, 0x588060, 0x588060, kKeep, 0},
    /* tsOffice2003Classic  */ {0x808080, 0x808080, kKeep, scOffice2007, 0x808080, 0x808080, kKeep, 0},
    /* tsOffice2007Luna     */ {0xFFEFE3, 0xFFD2AF, 0x723708, scOffice2007, 0xFFD2AF, 0xFFD2AF, kKeep, 0},
    /* tsOffice2007Obsidian */ {0xF2F1F0, 0xC9C2BD, 0x433C37, scOffice2007, 0x5C534C, 0x5C534C, kKeep, 0},
    /* tsWindowsXP          */ {clBtnFace, clBtnFace, 0, scCustom, 0xC0C0C0, 0, clHighlight, clHighlightText},
    /* tsWhidbey            */ {0xEBEEEF, 0x7E9898, 0xFFFFFF, scOffice2007, 0x962D00, 0x962D00, kKeep, 0},
    /* tsCustom             */ {kKeep, kKeep, kKeep, scCustom, kKeep, kKeep, kKeep, 0},
    /* tsOffice2007Silver   */ {0xF8F7F6, 0xE8E0DB, 0x8B4215, scOffice2007, 0x74706F, 0x74706F, kKeep, 0},
    /* tsWindowsVista       */ {0xFFFDF9, 0xFFFAF0, 0, scWindowsVista, 0xFCF2DA, 0xFCF2DA, kKeep, 0},
    /* tsWindows7           */ {0xFDFBFA, 0xFDF3EB, 0, scWindows7, 0xFBD6B8, 0xFBD6B8, kKeep, 0},
    /* tsTerminal           */ {clBtnFace, clBtnFace, 0, scCustom, 0x808080, 0x808080, clHighlight, clHighlightText},
    /* tsOffice2010Blue     */ {0xEDDBCD, clNone, 0x5B391E, scCustom, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF, 0},
    /* tsOffice2010Silver   */ {0xEDE9E5, clNone, 0x5B391E, scCustom, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF, 0},
    /* tsOffice2010Black    */ {0x828282, clNone, 0xD7D7D6, scCustom, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF, 0},
};
// A lost or extra row fails the build here. The std::array tables above declare their size
// instead, so a missing row there would be zero-filled.
static_assert(std::size(kMultiColumn) == 16);

} // namespace

// Copies the style's row and leaves an optional empty where the row holds kKeep. For example,
// tsOffice2003Silver leaves HeaderFontColor and SelectionColor empty, while tsWindowsXP sets the
// font to 0 and the selection to clHighlight.
std::optional<TMultiColumnScheme> MultiColumnScheme(TQLXStyle style)
{
    if (!Known(style))
        return std::nullopt;
    const TMultiColumnRow &r = kMultiColumn[std::size_t(style)];
    TMultiColumnScheme scheme;
    scheme.HeaderColor = r.HeaderColor;
    scheme.HeaderColorTo = r.HeaderColorTo;
    if (r.HeaderFontColor != kKeep)
        scheme.HeaderFontColor = r.HeaderFontColor;
    scheme.SelStyle = r.SelStyle;
    scheme.LineColor = r.LineColor;
    scheme.FixedLineColor = r.FixedLineColor;
    if (r.SelectionColor != kKeep)
        scheme.SelectionColor = r.SelectionColor;
    // This is copied whether or not SelectionColor is set.
    scheme.SelectionTextColor = r.SelectionTextColor;
    return scheme;
}

} // namespace grid
