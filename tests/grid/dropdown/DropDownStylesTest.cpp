// The sixteen component styles, the colour tones, the selection presets and
// the item colours, compared colour by colour with tables written out here
// row by row (one row per style), independent of the tables the code holds.

#include "grid/dropdown/ExtDropDown.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::clBtnFace;
using platform::clHighlight;
using platform::clHighlightText;
using platform::clInactiveCaption;
using platform::clNone;

namespace {

// A short alias that keeps the table rows aligned.
constexpr TColor none = clNone;
// "The scheme leaves it as it was."
constexpr TColor kept = 0x12345678;

// One expected row per style; font is checked against both the header's and the footer's font
// colour.
struct PopupRow {
    TQLXStyle style;
    TColor color, colorTo, border;
    TColor headerColor, headerColorTo, footerColor, footerColorTo, font, headerBorder, footerBorder;
};

// Fifteen rows in the order of the style list, without tsCustom, which has its own test; kButtons
// is paired with this table row by row.
const PopupRow kPopup[] = {
    {tsOffice2003Blue, 0xFFFFFF, none, kept, 0xFCE1CB, 0xE0A57D, 0xFCE1CB, 0xE0A57D, 0x000000, 0x000000, 0x962D00},
    {tsOffice2003Silver, 0xFFFFFF, none, kept, 0xECE2E1, 0xB39698, 0xECE2E1, 0xB39698, 0x000000, 0x947C7C, 0x947C7C},
    {tsOffice2003Olive, 0xFFFFFF, none, none, 0xCFF0EA, 0x8CC0B1, 0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060, 0x588060},
    {tsOffice2003Classic, 0xF2F2F2, 0xF2F2F2, none, 0x808080, 0x808080, 0x808080, 0x808080, 0xFFFFFF, 0x808080,
     0x808080},
    {tsOffice2007Luna, 0xF3E5DA, 0xF0DED0, none, 0xFFEFE3, 0xFFD2AF, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF,
     0xFFD2AF},
    {tsOffice2007Obsidian, 0xFFFFFF, none, none, 0xF2F1F0, 0xC9C2BD, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C,
     0x5C534C},
    {tsWindowsXP, 0xFFFFFF, none, kept, 0xFFFFFF, clBtnFace, 0xFFFFFF, clBtnFace, 0x000000, 0x808080, 0x808080},
    {tsWhidbey, 0xF5F9FA, 0xF5F9FA, none, 0xEBEEEF, 0x7E9898, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, 0x962D00},
    {tsOffice2007Silver, 0xF8F4F1, 0xF0E8E3, none, 0xF8F7F6, 0xE8E0DB, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F,
     0x74706F},
    {tsWindowsVista, 0xFFFFFF, 0xFFFFFF, 0x979797, 0xFFFDF9, 0xFFFAF0, 0xFFFAF0, 0xFFFDF9, 0x000000, 0xFCF2DA,
     0xFCF2DA},
    {tsWindows7, 0xFFFFFF, 0xFFFFFF, 0x979797, 0xFDFBFA, 0xFDF3EB, 0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8, 0xFBD6B8},
    {tsTerminal, 0xFFFFFF, 0xFFFFFF, 0x808080, clBtnFace, clBtnFace, clBtnFace, clBtnFace, 0x000000, none, none},
    {tsOffice2010Blue, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xFDF6EF, 0xF0DAC7, 0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F,
     0xC7B29F},
    {tsOffice2010Silver, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xFFFFFF, 0xEDE5E0, 0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8,
     0xD2CDC8},
    {tsOffice2010Black, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xBFBFBF, 0x919191, 0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D,
     0x6D6D6D},
};

// The buttons' fourteen colours per style: Color, ColorTo, BorderColor,
// ColorHot, ColorHotTo, BorderColorHot, ColorDown, ColorDownTo,
// BorderColorDown, ColorDisabled, ColorDisabledTo, ColorChecked,
// ColorCheckedTo, BorderColorChecked.
struct ButtonRow {
    TQLXStyle style;
    // Indexed in the order of the comment above, which is the order ButtonColors returns.
    TColor c[14];
};

// The eleven colours from ColorHot to BorderColorChecked that the Office-like rows share; with the
// three leading colours each row makes fourteen.
#define OFFICE_STATES 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, \
                      0x4190F3, 0x45667B
// The Office 2010 set of the same eleven colours; the three styles that use it also give a
// BorderColor instead of none.
#define OFFICE2010_STATES 0x8AE3FD, none, 0x58CAF1, 0x6CD0FF, none, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, none, \
                          0x4FA0CE

// Fifteen rows matched to kPopup by index; the test asserts equal counts and the same style in
// each pair.
const ButtonRow kButtons[] = {
    {tsOffice2003Blue, {0xFCE1CB, 0xE0A57D, none, OFFICE_STATES}},
    {tsOffice2003Silver, {0xECE2E1, 0xB39698, none, OFFICE_STATES}},
    {tsOffice2003Olive, {0xCFF0EA, 0x8CC0B1, none, OFFICE_STATES}},
    {tsOffice2003Classic,
     {0xFFFFFF, 0xC9D1D5, none, 0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285, 0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4,
      0xD8D5D4, 0xD8D5D4, 0x808080}},
    {tsOffice2007Luna, {0xFFEFE3, 0xFFDDC4, none, OFFICE_STATES}},
    {tsOffice2007Obsidian, {0xF2F1F0, 0xC9C2BD, none, OFFICE_STATES}},
    {tsWindowsXP,
     {0xFFFFFF, clBtnFace, none, 0xEFD3C6, 0xEFD3C6, clHighlight, clInactiveCaption, clInactiveCaption, clHighlight,
      0xB6B6B6, 0xB6B6B6, 0xB9D8DC, 0xB9D8DC, 0x000000}},
    {tsWhidbey, {0xFFFFFF, 0xDFEDF0, none, OFFICE_STATES}},
    {tsOffice2007Silver, {0xF9F8F8, 0xE4E2DF, none, OFFICE_STATES}},
    // The down-state border is the scheme's pressed border.
    {tsWindowsVista,
     {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A, 0xFFFFFF, 0xFFFFFF,
      0xFEF9F0, 0xFDF0D7, 0xFEDF9A}},
    {tsWindows7,
     {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xFFFFFF, 0xFFFFFF,
      0xFEF9F0, 0xFCDBC1, 0xCEA27D}},
    {tsTerminal,
     {clBtnFace, clBtnFace, none, 0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight, clHighlight, 0x808080, clBtnFace,
      clBtnFace, clBtnFace, clBtnFace, clHighlight}},
    {tsOffice2010Blue, {0xFDF6EF, 0xF0DAC7, 0xC7B29F, OFFICE2010_STATES}},
    {tsOffice2010Silver, {0xFFFFFF, 0xEDE5E0, 0xD2CDC8, OFFICE2010_STATES}},
    {tsOffice2010Black, {0xBFBFBF, 0x919191, 0xD7D7D6, OFFICE2010_STATES}},
};

// Item colours per style: ColorHot, ColorHotTo, ColorMirrorHot,
// ColorMirrorHotTo, ColorSelected, ColorSelectedTo, ColorMirrorSelected,
// ColorMirrorSelectedTo, BorderColor, BorderColorTop, BorderColorBottom,
// EdgeColor, ColorSelectedText.
struct ItemRow {
    TQLXStyle style;
    // Indexed as ItemColors returns them; the last entry, ColorSelectedText, is 0 for most styles
    // and clHighlightText for tsWindowsXP and tsTerminal.
    TColor c[13];
};

// The flat Office-like item colours, with no top, bottom or edge colour.
#define ITEMS_FLAT 0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE, 0x42AEFE, none, \
                   none, none, 0
// Same as ITEMS_FLAT except for the top, bottom and edge colours.
#define ITEMS_2007 0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE, 0x42AEFE, 0xF4FEFF, \
                   0xCAF8FF, 0xC3D9DF, 0
// Each mirror pair is the plain pair reversed: ColorMirrorHot equals ColorHotTo (0x8AE3FD) and
// ColorMirrorHotTo equals ColorHot (0xD9F9FD), and the selected colours follow the same pattern.
#define ITEMS_2010 0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x7BEEFF, 0x6CD0FF, 0x6CD0FF, 0x7BEEFF, 0x308AC2, none, \
                   none, none, 0

// Same style order as kPopup, fifteen rows, walked by value in its own test with no count check.
const ItemRow kItems[] = {
    {tsOffice2003Blue, {ITEMS_FLAT}},
    {tsOffice2003Silver, {ITEMS_FLAT}},
    {tsOffice2003Olive, {ITEMS_FLAT}},
    {tsOffice2003Classic,
     {0xD2BDB6, 0xD2BDB6, none, none, 0xB59285, 0xB59285, none, none, 0x808080, none, none, none, 0}},
    {tsOffice2007Luna, {ITEMS_2007}},
    {tsOffice2007Obsidian, {ITEMS_2007}},
    {tsWindowsXP,
     {0xEFD3C6, 0xEFD3C6, none, none, clHighlight, none, none, none, clHighlight, none, none, none, clHighlightText}},
    {tsWhidbey, {ITEMS_FLAT}},
    {tsOffice2007Silver, {ITEMS_2007}},
    {tsWindowsVista,
     {0xFFFDF9, 0xFFFAF0, none, none, 0xFEF9F0, 0xFDF0D7, none, none, 0xFEDF9A, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB, 0}},
    {tsWindows7,
     {0xFDFBFA, 0xFDF3EB, none, none, 0xFCEBDC, 0xFCDBC1, none, none, 0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE, 0}},
    {tsTerminal,
     {0xC0C0C0, 0xC0C0C0, none, none, clHighlight, none, none, none, 0x808080, none, none, none, clHighlightText}},
    {tsOffice2010Blue, {ITEMS_2010}},
    {tsOffice2010Silver, {ITEMS_2010}},
    {tsOffice2010Black, {ITEMS_2010}},
};

// Returns a std::array, so two whole sets can be compared with == and a single index can be
// reported when it differs.
std::array<TColor, 14> ButtonColors(const TExtButtonAppearance &a)
{
    return {a.Color(),          a.ColorTo(),       a.BorderColor(),     a.ColorHot(),     a.ColorHotTo(),
            a.BorderColorHot(), a.ColorDown(),     a.ColorDownTo(),     a.BorderColorDown(), a.ColorDisabled(),
            a.ColorDisabledTo(), a.ColorChecked(), a.ColorCheckedTo(),  a.BorderColorChecked()};
}

// Works the same way as ButtonColors, for item colours in ItemRow order.
std::array<TColor, 13> ItemColors(const TItemAppearance &a)
{
    return {a.ColorHot(),         a.ColorHotTo(),         a.ColorMirrorHot(),      a.ColorMirrorHotTo(),
            a.ColorSelected(),    a.ColorSelectedTo(),    a.ColorMirrorSelected(), a.ColorMirrorSelectedTo(),
            a.BorderColor(),      a.BorderColorTop(),     a.BorderColorBottom(),   a.EdgeColor(),
            a.ColorSelectedText()};
}

} // namespace

TEST(DropDownStyles, EveryStyleColourByColour)
{
    testsupport::App();
    // Both tables must hold exactly fifteen rows, so a row lost from one shows up here rather than
    // as a comparison against the wrong style.
    ASSERT_EQ(std::size(kPopup), 15u);
    ASSERT_EQ(std::size(kButtons), 15u);
    for (std::size_t i = 0; i < std::size(kPopup); ++i) {
        const PopupRow &p = kPopup[i];
        const ButtonRow &b = kButtons[i];
        // Rows are paired by position; comparing the styles catches a table reordered on one side
        // only.
        ASSERT_EQ(p.style, b.style);
        // A new drop-down per style, so every expectation comes from a single SetComponentStyle on
        // fresh defaults.
        TExtCustomDropDown e;
        // Set before the style is applied: the rows expecting kept (Office 2003 Blue and Silver,
        // Windows XP) are the styles that do not write the drop-down border.
        e.SetDropDownBorderColor(kept);
        e.SetComponentStyle(p.style);
        SCOPED_TRACE(testing::Message() << "style " << p.style);
        EXPECT_EQ(e.GetComponentStyle(), p.style);
        EXPECT_EQ(e.DropDownColor(), p.color);
        EXPECT_EQ(e.DropDownColorTo(), p.colorTo);
        EXPECT_EQ(e.DropDownBorderColor(), p.border);
        EXPECT_EQ(e.DropDownHeader().Color(), p.headerColor);
        EXPECT_EQ(e.DropDownHeader().ColorTo(), p.headerColorTo);
        EXPECT_EQ(e.DropDownHeader().Font().Color(), p.font);
        EXPECT_EQ(e.DropDownHeader().BorderColor(), p.headerBorder);
        EXPECT_EQ(e.DropDownFooter().Color(), p.footerColor);
        EXPECT_EQ(e.DropDownFooter().ColorTo(), p.footerColorTo);
        EXPECT_EQ(e.DropDownFooter().Font().Color(), p.font);
        EXPECT_EQ(e.DropDownFooter().BorderColor(), p.footerBorder);
        const auto got = ButtonColors(e.ButtonAppearance());
        for (int c = 0; c < 14; ++c)
            EXPECT_EQ(got[std::size_t(c)], b.c[c]) << "button colour " << c;
        // The base leaves the frame, the drop button and the selection alone.
        EXPECT_EQ(e.BorderColor(), clNone);
        EXPECT_EQ(e.Button()->ButtonColor(), clNone);
        // 0xD7FFFD is the scOffice2007 selection preset, the same value SelectionPresets expects.
        EXPECT_EQ(e.SelectionColor(), 0xD7FFFDu);
    }
}

TEST(DropDownStyles, ButtonColoursReportThroughTheirSetters)
{
    testsupport::App();
    TExtCustomDropDown e;
    int changes = 0;
    // Counts every change the button appearance reports.
    e.ButtonAppearance().OnChange = [&](platform::TObject *) { ++changes; };
    e.SetComponentStyle(tsOffice2007Luna);
    // A fresh drop-down already holds the Luna button colours, so applying Luna writes nothing
    // that differs and no change is reported.
    EXPECT_EQ(changes, 0) << "the same colours: no change";
    e.SetComponentStyle(tsWindows7);
    EXPECT_GT(changes, 0);
}

TEST(DropDownStyles, CustomChangesNothingButTheStoredStyle)
{
    testsupport::App();
    TExtCustomDropDown e;
    // Windows Vista is applied first to give known values to compare against.
    e.SetComponentStyle(tsWindowsVista);
    const TColor header = e.DropDownHeader().Color();
    const auto buttons = ButtonColors(e.ButtonAppearance());
    e.SetComponentStyle(tsCustom);
    EXPECT_EQ(e.GetComponentStyle(), tsCustom);
    // 0xFFFFFF and 0x979797 are the Vista drop-down colour and border from kPopup, left in place
    // by tsCustom.
    EXPECT_EQ(e.DropDownColor(), 0xFFFFFFu);
    EXPECT_EQ(e.DropDownBorderColor(), 0x979797u);
    EXPECT_EQ(e.DropDownHeader().Color(), header);
    EXPECT_EQ(ButtonColors(e.ButtonAppearance()), buttons);
}

TEST(DropDownStyles, ItemAppearanceColourByColour)
{
    testsupport::App();
    // One drop-down serves every row, since the style is written into the appearance that is
    // passed in.
    TExtCustomDropDown e;
    for (const ItemRow &row : kItems) {
        TItemAppearance a;
        // Non-default values in three colours outside ItemRow show that each style resets them:
        // the two borders go to clNone and the hot text goes to 0.
        a.SetBorderColorHot(0x0000FF);
        a.SetBorderColorSelected(0x00FF00);
        a.SetColorHotText(0xFF0000);
        e.SetItemAppearanceStyle(&a, row.style);
        SCOPED_TRACE(testing::Message() << "style " << row.style);
        const auto got = ItemColors(a);
        for (int c = 0; c < 13; ++c)
            EXPECT_EQ(got[std::size_t(c)], row.c[c]) << "item colour " << c;
        EXPECT_EQ(a.BorderColorHot(), clNone);
        EXPECT_EQ(a.BorderColorSelected(), clNone);
        EXPECT_EQ(a.ColorHotText(), 0u);
    }
    // Office 2010 mirrors the gradients.
    TItemAppearance a;
    e.SetItemAppearanceStyle(&a, tsOffice2010Blue);
    EXPECT_EQ(a.ColorMirrorHot(), a.ColorHotTo());
    EXPECT_EQ(a.ColorMirrorHotTo(), a.ColorHot());
    // tsCustom and no appearance change nothing.
    TItemAppearance custom;
    custom.SetColorHot(0x010203);
    e.SetItemAppearanceStyle(&custom, tsCustom);
    EXPECT_EQ(custom.ColorHot(), 0x010203u);
    // A null appearance leaves nothing to write; the test only requires that the call returns.
    e.SetItemAppearanceStyle(nullptr, tsOffice2010Blue);
}

TEST(DropDownStyles, SelectionPresets)
{
    testsupport::App();
    TExtCustomDropDown e;
    struct Row {
        TSelectionColorStyle style;
        TColor color, colorTo;
    };
    // Rows run in order: scCustom comes after scOffice2007 and expects the same colours, because
    // scCustom keeps whatever the previous preset left.
    const Row rows[] = {{scWindowsVista, 0xFDF8F1, 0xFCEFD5},
                        {scWindows7, 0xFCEBDC, 0xFCDBC1},
                        {scOffice2007, 0xD7FFFD, 0x58D4FC},
                        {scCustom, 0xD7FFFD, 0x58D4FC}};
    for (const Row &r : rows) {
        e.SetSelectionColorStyle(r.style);
        EXPECT_EQ(e.SelectionColorStyle(), r.style);
        EXPECT_EQ(e.SelectionColor(), r.color) << r.style;
        EXPECT_EQ(e.SelectionColorTo(), r.colorTo) << r.style;
    }
    // The item appearance's own colour styles.
    struct ItemStyleRow {
        TSelectionColorStyle style;
        TColor hot, hotTo, mirrorHot, mirrorHotTo, top, bottom, border, edge, sel, selTo, mirrorSel, mirrorSelTo;
    };
    const ItemStyleRow itemRows[] = {
        {scWindowsVista, 0xFDF8F1, 0xFCEFD5, none, none, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB, 0xFAEEDE, 0xFAE3B4,
         none, none},
        {scWindows7, 0xFCEBDC, 0xFCDBC1, none, none, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE, 0xF9D8B9, 0xFBCAA2, none,
         none},
        {scOffice2007, 0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF, 0xA6FFFB,
         0x04B9F4, 0x15C1FB, 0x68E3F9},
    };
    TItemAppearance a;
    EXPECT_EQ(a.ColorStyle(), scOffice2007);
    EXPECT_EQ(a.ColorSelected(), 0xA6FFFBu) << "a new appearance has the Office 2007 colours";
    EXPECT_EQ(a.Font().Name(), QStringLiteral("Tahoma"));
    // Each style switch loads that style's full set; Vista and Windows 7 leave the four mirror
    // colours at clNone.
    for (const ItemStyleRow &r : itemRows) {
        a.SetColorStyle(r.style);
        SCOPED_TRACE(testing::Message() << "item style " << r.style);
        EXPECT_EQ(a.ColorHot(), r.hot);
        EXPECT_EQ(a.ColorHotTo(), r.hotTo);
        EXPECT_EQ(a.ColorMirrorHot(), r.mirrorHot);
        EXPECT_EQ(a.ColorMirrorHotTo(), r.mirrorHotTo);
        EXPECT_EQ(a.BorderColorTop(), r.top);
        EXPECT_EQ(a.BorderColorBottom(), r.bottom);
        EXPECT_EQ(a.BorderColor(), r.border);
        EXPECT_EQ(a.EdgeColor(), r.edge);
        EXPECT_EQ(a.ColorSelected(), r.sel);
        EXPECT_EQ(a.ColorSelectedTo(), r.selTo);
        EXPECT_EQ(a.ColorMirrorSelected(), r.mirrorSel);
        EXPECT_EQ(a.ColorMirrorSelectedTo(), r.mirrorSelTo);
    }
    // The same style again loads nothing; scCustom loads nothing.
    a.SetColorHot(0x010203);
    // The loop ended on scOffice2007, so this is a repeat and the hand-set 0x010203 survives.
    a.SetColorStyle(scOffice2007);
    EXPECT_EQ(a.ColorHot(), 0x010203u);
    a.SetColorStyle(scCustom);
    EXPECT_EQ(a.ColorHot(), 0x010203u);
    // Assign copies the colours, then applies the source's style over them.
    TItemAppearance source;
    source.SetColorStyle(scWindows7);
    source.SetColorHot(0x0A0B0C);
    source.SetColorSelectedText(0x112233);
    source.SetBorderColorHot(0x445566);
    // target starts at scOffice2007 while source is scWindows7, so after the copy the style
    // differs and the Windows 7 presets overwrite ColorHot (0x0A0B0C becomes 0xFCEBDC).
    // ColorSelectedText and BorderColorHot are not preset colours, so they keep the copied values.
    TItemAppearance target;
    target.Assign(&source);
    EXPECT_EQ(target.ColorStyle(), scWindows7);
    EXPECT_EQ(target.ColorHot(), 0xFCEBDCu) << "the differing style loads its presets over the copy";
    EXPECT_EQ(target.ColorSelectedText(), 0x112233u);
    EXPECT_EQ(target.BorderColorHot(), 0x445566u);
    platform::TPersistent other;
    // A source that is not an item appearance raises platform::Exception.
    EXPECT_THROW(target.Assign(&other), platform::Exception);
}

TEST(DropDownStyles, ColourTonesTakeTheDropButtonAndTheFrame)
{
    testsupport::App();
    TExtCustomDropDown e;
    TColorTones tones;
    // Each tone is written as three values. The first is its BrushColor. The second supplies the
    // drop button's border and the frame colour. The third plays no part in these checks.
    tones.Background = {0xF0E0D0, 0x806040, 0x202020};
    tones.Hover = {0x80FFFF, 0x008080, 0};
    tones.Selected = {0x80FF80, 0x008000, 0};
    e.SetColorTones(tones);
    EXPECT_EQ(e.Button()->ButtonColor(), 0xF0E0D0u) << "the custom face";
    EXPECT_EQ(e.Button()->ButtonColorHot(), 0x80FFFFu);
    EXPECT_EQ(e.Button()->ButtonColorDown(), 0x80FF80u);
    EXPECT_EQ(e.Button()->ButtonBorderColor(), 0x806040u);
    EXPECT_EQ(e.Button()->ButtonTextColor(), clNone);
    EXPECT_EQ(e.BorderColor(), 0x806040u);
    // 0xF3E5DA is the Luna drop-down colour a new drop-down starts with, so the tones left it
    // alone.
    EXPECT_EQ(e.DropDownColor(), 0xF3E5DAu) << "nothing else";
    // A background brush of clNone keeps the standard face.
    tones.Background.BrushColor = clNone;
    e.SetColorTones(tones);
    EXPECT_EQ(e.Button()->ButtonColor(), clNone);
}

TEST(DropDownStyles, SelectionBackgroundIsPlainUnderCustom)
{
    testsupport::App();
    TExtCustomDropDown e;
    e.SetSelectionColorStyle(scCustom);
    // Under scCustom the selection colour is used exactly as set.
    e.SetSelectionColor(0x3060A0);
    for (quint8 piece : {0, 1, 2, 3}) {
        platform::TRecordingCanvas c;
        // Pieces 0 to 3 all give one plain FillRect of the whole rectangle in the selection
        // colour; the 0xFFFFFF argument does not appear in the log.
        e.DrawSelectionBackground(c, TRect(2, 3, 30, 15), 0xFFFFFF, piece);
        EXPECT_EQ(c.Log, QStringList({"FillRect(2,3,30,15) brush=$003060A0"})) << "piece " << int(piece);
    }
    // A preset goes through the styled selection painter, which works out
    // the selection's pixels (frame, edges, gradient) and draws them in one
    // block: no plain fill.
    e.SetSelectionColorStyle(scOffice2007);
    platform::TRecordingCanvas c;
    e.DrawSelectionBackground(c, TRect(2, 3, 30, 15), 0xFFFFFF, 0);
    EXPECT_EQ(c.Log, QStringList({"FillPixels(2,3,30,15)"}));
}
