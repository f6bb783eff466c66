// The colour sets of the string grid: SetStyle and Look as tables of the
// colours each one sets, the control look's gradients and the grid's own,
// the colour tones, and following the desktop's Office theme (the keys
// written into a registry file of the test's own).

#include "grid/core/ExtStringGrid.h"

#include "platform/core/Registry.h"

#include "tests/support/GridForm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using grid::TExtStringGrid;
using platform::clBtnFace;
using platform::clHighlight;
using platform::clHighlightText;
using platform::clNone;
using platform::TColor;

namespace {

// A snapshot of every colour a style or look writes, plus the look and the selection style, so
// that one table row can hold a whole expected result.
struct TColours {
    grid::TGridLook look;
    TColor qlxFrom, qlxTo, qlxMirrorFrom, qlxMirrorTo;
    TColor clFrom, clTo;
    TColor selection, selectionText;
    TColor active, activeTo;
    TColor lines, fixedLines;
    TColor footer, footerTo;
    grid::TGridSelectionStyle selectionStyle;
};

// Aggregate initialisation: the values must stay in the field order of TColours, or the TColor
// values in the middle land in the wrong fields without any compile error.
TColours Read(TExtStringGrid &g)
{
    return {g.Look(),
            g.QLXGradientFrom(),
            g.QLXGradientTo(),
            g.QLXGradientMirrorFrom(),
            g.QLXGradientMirrorTo(),
            g.ControlLook().FixedGradientFrom(),
            g.ControlLook().FixedGradientTo(),
            g.SelectionColor(),
            g.SelectionTextColor(),
            g.ActiveCellColor(),
            g.ActiveCellColorTo(),
            g.GridLineColor(),
            g.GridFixedLineColor(),
            g.SearchFooter().Color(),
            g.SearchFooter().ColorTo(),
            g.SelectionStyle()};
}

// One check per field, so a mismatch names the field and every differing field is reported, not
// only the first.
void ExpectColours(const TColours &a, const TColours &e)
{
    EXPECT_EQ(a.look, e.look);
    EXPECT_EQ(a.qlxFrom, e.qlxFrom);
    EXPECT_EQ(a.qlxTo, e.qlxTo);
    EXPECT_EQ(a.qlxMirrorFrom, e.qlxMirrorFrom);
    EXPECT_EQ(a.qlxMirrorTo, e.qlxMirrorTo);
    EXPECT_EQ(a.clFrom, e.clFrom);
    EXPECT_EQ(a.clTo, e.clTo);
    EXPECT_EQ(a.selection, e.selection);
    EXPECT_EQ(a.selectionText, e.selectionText);
    EXPECT_EQ(a.active, e.active);
    EXPECT_EQ(a.activeTo, e.activeTo);
    EXPECT_EQ(a.lines, e.lines);
    EXPECT_EQ(a.fixedLines, e.fixedLines);
    EXPECT_EQ(a.footer, e.footer);
    EXPECT_EQ(a.footerTo, e.footerTo);
    EXPECT_EQ(a.selectionStyle, e.selectionStyle);
}

// A colour of its own in every place a colour set writes, so a colour a
// set leaves alone shows as its mark.
void SetMarks(TExtStringGrid &g)
{
    // Each mark repeats one byte, from 0x01 up to 0x0B, so a mark found in a result tells which
    // setter's value survived.
    g.SetQLXGradientFrom(0x010101);
    g.SetQLXGradientTo(0x020202);
    g.SetQLXGradientMirrorFrom(0x030303);
    g.SetQLXGradientMirrorTo(0x040404);
    g.SetActiveCellColor(0x050505);
    g.SetActiveCellColorTo(0x060606);
    g.SetGridLineColor(0x070707);
    g.SetGridFixedLineColor(0x080808);
    g.SearchFooter().SetColor(0x090909);
    g.SearchFooter().SetColorTo(0x0A0A0A);
    g.SetSelectionColor(0x0B0B0B);
}

} // namespace

// The grid keeps its fixed-cell colours as RGB values.
const TColor BtnFace = platform::ColorToRGB(clBtnFace);

// Each row starts from the standard look with the marks in place, applies one style and compares
// the whole colour set. The custom and terminal rows keep every mark except two groups: the
// selection colours go back to clHighlight and clHighlightText, and the control-look gradients
// become clNone. These two rows show what the common start resets before a style's own colours.
TEST(GridStyles, SetStyleColourSets)
{
    struct Row {
        const char *name;
        grid::TExtGridStyle style;
        TColours expected;
    };
    // Each style starts from a grid in the standard look with its marks.
    const std::vector<Row> rows = {
        {"Office 2003 blue", grid::gsOffice2003Blue,
         {grid::glXP, 0xFCE1CB, 0xE0A57D, clNone, clNone, 0xFCE1CB, 0xE0A57D, 0x94E6FB, platform::clBlack, 0x94E6FB,
          0x1595EE, 0xC0C0C0, 0x808080, 0xFCE1CB, clNone, grid::ssDefault}},
        {"Office 2007 Luna", grid::gsOffice2007Luna,
         {grid::glOffice2007, 0xFBF9F6, 0xE8DBD2, clNone, clNone, 0xFBF9F6, 0xE8DBD2, 0x5EC1F1, platform::clBlack,
          0x9DD8F9, 0x5EC1F1, 0xF1EDEB, 0xD1BBA4, 0xFBF9F6, clNone, grid::ssOffice2007}},
        {"Windows Vista", grid::gsWindowsVista,
         {grid::glVista, 0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, clNone, clNone, 0xEACAB6, platform::clBlack, 0xFDF8F1,
          0xFCEFD5, 0xECECF0, 0xD4D2D1, 0xFFFFFF, 0xF4F2F1, grid::ssVista}},
        {"Windows 7", grid::gsWindows7,
         {grid::glWin7, 0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD, clNone, clNone, 0xEACAB6, platform::clBlack, 0xFCEBDC,
          0xFCDBC1, 0xECECF0, 0xD4D2D1, 0xFDFCFA, 0xF7E9DD, grid::ssWin7}},
        {"Office 2010 black", grid::gsOffice2010Black,
         {grid::glOffice2007, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A, clNone, clNone, 0xFFDBB7, platform::clBlack,
          0x5BD5FF, 0x71EFFF, 0xC0C0C0, 0x444444, 0x6A6A6A, 0x6A6A6A, grid::ssDefault}},
        {"Whidbey keeps the look", grid::gsWhidbey,
         {grid::glStandard, 0xFFFFFF, BtnFace, clNone, clNone, clNone, clNone, clHighlight, clHighlightText,
          0x94E6FB, 0x1595EE, 0xC0C0C0, 0x808080, 0xFFFFFF, clNone, grid::ssDefault}},
        {"custom: only the common start", grid::gsCustom,
         {grid::glStandard, 0x010101, 0x020202, 0x030303, 0x040404, clNone, clNone, clHighlight, clHighlightText,
          0x050505, 0x060606, 0x070707, 0x080808, 0x090909, 0x0A0A0A, grid::ssDefault}},
        {"terminal", grid::gsTerminal,
         {grid::glStandard, 0x010101, 0x020202, 0x030303, 0x040404, clNone, clNone, clHighlight, clHighlightText,
          0x050505, 0x060606, 0x070707, 0x080808, 0x090909, 0x0A0A0A, grid::ssDefault}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TGridForm<TExtStringGrid> form(5);
        TExtStringGrid &g = *form.grid;
        // The look is forced to glStandard first, so every style starts from the same look.
        g.SetLook(grid::glStandard);
        SetMarks(g);
        // The sort header colour gets a mark too. gsWindowsVista and gsWindows7 write 0xFCF9F2
        // over it, gsOffice2010Black writes 0xBABABA, and every other style writes clNone.
        g.SortSettings().SetHeaderColor(0x0C0C0C);
        g.SetStyle(row.style);
        ExpectColours(Read(g), row.expected);
        EXPECT_EQ(g.SortSettings().HeaderColor(), row.style == grid::gsWindowsVista || row.style == grid::gsWindows7
                                                      ? 0xFCF9F2
                                                      : row.style == grid::gsOffice2010Black ? 0xBABABA : clNone);
    }
}

// Each row starts from glSoft with a mark in every colour, including the control look's fixed
// gradients and the selection text colour, and with flat scroll bars and a border colour; then it
// sets one look. glStandard puts FixedColor back to clBtnFace, while every other look keeps the
// mark there.
TEST(GridStyles, LookColourSets)
{
    struct Row {
        const char *name;
        grid::TGridLook look;
        TColor fixed;
        TColours expected;
    };
    // The control look passes its new gradient colours on to the grid's
    // own, so the grid ends with what the look set last, and the search
    // footer with the grid's colours at the moment it is set.
    const TColor mark = 0x123456;
    const std::vector<Row> rows = {
        {"standard", grid::glStandard, clBtnFace,
         {grid::glStandard, BtnFace, clNone, clNone, clNone, clBtnFace, clNone, clHighlight, clHighlightText, 0x808080,
          clNone, 0xC0C0C0, 0x808080, clBtnFace, clBtnFace, grid::ssDefault}},
        {"QLX", grid::glQLX, mark,
         {grid::glQLX, 0xFFFFFF, 0xC0C0C0, clNone, clNone, 0xFFFFFF, 0xC0C0C0, 0xEACAB6, platform::clBlack, 0xEACAB6,
          clNone, 0xC0C0C0, 0x808080, 0xFFFFFF, BtnFace, grid::ssDefault}},
        {"XP", grid::glXP, mark,
         {grid::glXP, 0xFFFFFF, BtnFace, clNone, clNone, 0xFFFFFF, clBtnFace, 0xEACAB6, platform::clBlack, 0xEACAB6,
          clNone, 0xC0C0C0, 0x808080, 0xFFFFFF, BtnFace, grid::ssDefault}},
        {"list view", grid::glListView, mark,
         {grid::glListView, 0xFFFFFF, BtnFace, clNone, clNone, 0xFFFFFF, clBtnFace, clHighlight, clHighlightText, 0x808080,
          clNone, 0xC0C0C0, 0x808080, clBtnFace, clBtnFace, grid::ssDefault}},
        {"Office 2007 hands over to the Luna style", grid::glOffice2007, mark,
         {grid::glOffice2007, 0xFBF9F6, 0xE8DBD2, clNone, clNone, 0xFBF9F6, 0xE8DBD2, 0x5EC1F1, platform::clBlack,
          0x9DD8F9, 0x5EC1F1, 0xF1EDEB, 0xD1BBA4, 0xFBF9F6, clNone, grid::ssOffice2007}},
        {"custom keeps every colour", grid::glCustom, mark,
         {grid::glCustom, 0x010101, 0x020202, 0x030303, 0x040404, 0x0D0D0D, 0x0E0E0E, 0x0B0B0B, 0x0F0F0F, 0x050505,
          0x060606, 0x070707, 0x080808, 0x090909, 0x0A0A0A, grid::ssDefault}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TGridForm<TExtStringGrid> form(5);
        TExtStringGrid &g = *form.grid;
        // No row uses glSoft, so every row's SetLook is a real change; the end of the test shows
        // that setting the current look again does nothing.
        g.SetLook(grid::glSoft);
        g.SetFixedColor(mark);
        g.ControlLook().SetFixedGradientFrom(0x0D0D0D);
        g.ControlLook().SetFixedGradientTo(0x0E0E0E);
        SetMarks(g);
        g.SetSelectionTextColor(0x0F0F0F);
        // These two are set so that the reset every look makes to the scroll type and the border
        // colour can be seen.
        g.SetScrollType(grid::ssFlat);
        g.SetBorderColor(0x111111);
        g.SetLook(row.look);
        ExpectColours(Read(g), row.expected);
        EXPECT_EQ(g.FixedColor(), row.fixed);
        // Every look, the custom one too, resets the frame and scroll bars.
        EXPECT_EQ(g.ScrollType(), grid::ssNormal);
        EXPECT_EQ(g.BorderColor(), 0xB99D7F);
    }
    // The same look again changes nothing.
    testsupport::TGridForm<TExtStringGrid> form(5);
    TExtStringGrid &g = *form.grid;
    g.SetLook(grid::glXP);
    g.SetSelectionColor(0x222222);
    g.SetScrollType(grid::ssFlat);
    g.SetLook(grid::glXP);
    EXPECT_EQ(g.SelectionColor(), 0x222222);
    EXPECT_EQ(g.ScrollType(), grid::ssFlat);
}

// Colours given to the control look's fixed gradient reach the grid's QLX properties. clNone is
// dropped for the hover border, which keeps 0x00AA00, but passed on for the hover mirror colour.
TEST(GridStyles, ControlLookGradientsReachTheGridButClNoneOnlyForMirrors)
{
    testsupport::TGridForm<TExtStringGrid> form(5);
    TExtStringGrid &g = *form.grid;
    g.ControlLook().SetFixedGradientHoverBorder(0x00AA00);
    EXPECT_EQ(g.QLXGradientHoverBorder(), 0x00AA00);
    g.ControlLook().SetFixedGradientHoverBorder(clNone);
    EXPECT_EQ(g.QLXGradientHoverBorder(), 0x00AA00);
    g.ControlLook().SetFixedGradientHoverMirrorFrom(0x00BB00);
    g.ControlLook().SetFixedGradientHoverMirrorFrom(clNone);
    EXPECT_EQ(g.QLXGradientHoverMirrorFrom(), clNone);
    // A component style other than custom ends the metro scroll bars.
    g.SetScrollType(grid::ssMetro);
    // tsCustom keeps ssMetro, while tsWindowsXP puts the scroll type back to ssNormal.
    g.SetComponentStyle(grid::tsCustom);
    EXPECT_EQ(g.ScrollType(), grid::ssMetro);
    g.SetComponentStyle(grid::tsWindowsXP);
    EXPECT_EQ(g.ScrollType(), grid::ssNormal);
}

// The test writes desktop theme values into a registry file of its own, and the grid reads that
// file through the TStyleEnvironment it is given. ThemeAdapt applies a style only when the stored
// value differs from the one it applied last. The first value written leads to tsOffice2010Black
// and the second to tsOffice2010Blue.
TEST(GridStyles, ThemeAdaptFollowsTheDesktopOfficeThemeOnce)
{
    QTemporaryDir dir;
    grid::TStyleEnvironment env;
    // QTemporaryDir removes the directory, and the file in it, when dir goes out of scope at the
    // end of the test.
    env.RegistryFile = dir.filePath(QStringLiteral("registry.ini"));
    {
        platform::TRegistry reg(env.RegistryFile);
        // Opening with true creates the key. The General key is created and closed at once, so
        // only its existence is set up, and the Theme value goes into the Common key above it.
        reg.OpenKey(QStringLiteral("Software\\Microsoft\\Office\\14.0\\Common\\General"), true);
        reg.CloseKey();
        reg.OpenKey(QStringLiteral("Software\\Microsoft\\Office\\14.0\\Common"), true);
        reg.WriteInteger(QStringLiteral("Theme"), 3);
    }
    testsupport::TGridForm<TExtStringGrid> form(5);
    TExtStringGrid &g = *form.grid;
    // env is declared before form, so it outlives the grid that holds its address.
    g.SetStyleEnvironment(&env);
    g.ThemeAdapt();
    EXPECT_EQ(g.ComponentStyle(), grid::tsOffice2010Black);
    EXPECT_EQ(g.QLXGradientFrom(), 0x6A6A6A);
    // The same theme again: the style is not applied a second time.
    g.SetQLXGradientFrom(0x010203);
    g.ThemeAdapt();
    EXPECT_EQ(g.QLXGradientFrom(), 0x010203);
    // The desktop changes its theme: the new style applies.
    {
        // A different value is written in a new block; the next ThemeAdapt sees the change and
        // applies the matching style, replacing the mark.
        platform::TRegistry reg(env.RegistryFile);
        reg.OpenKey(QStringLiteral("Software\\Microsoft\\Office\\14.0\\Common"), true);
        reg.WriteInteger(QStringLiteral("Theme"), 1);
    }
    g.ThemeAdapt();
    EXPECT_EQ(g.ComponentStyle(), grid::tsOffice2010Blue);
    EXPECT_EQ(g.QLXGradientFrom(), 0xF5E7DA);
}

// SetColorTones switches to glClassic, flat drawing and metro scroll bars, and spreads the tones
// over the grid. The first Background colour becomes the cell colour and the third the font
// colour. The first Foreground colour becomes the fixed colour and the search footer colour, and
// the third the fixed font colour. The first and third Selected colours become the selection and
// selection text colours.
TEST(GridStyles, ColorTonesMakeAFlatMetroLook)
{
    testsupport::TGridForm<TExtStringGrid> form(5);
    TExtStringGrid &g = *form.grid;
    grid::TColorTones tones;
    tones.Background = {0xFFFFFF, 0xEEEEEE, 0x111111};
    tones.Foreground = {0xF0F0F0, 0xDDDDDD, 0x222222};
    tones.Selected = {0x995500, 0x884400, 0xFFFFFF};
    tones.Hover = {0xFFE0C0, 0xEECCAA, 0x000000};
    tones.Disabled = {0xCCCCCC, 0xBBBBBB, 0x888888};
    g.SetColorTones(tones);
    EXPECT_EQ(g.Look(), grid::glClassic);
    EXPECT_TRUE(g.Flat());
    EXPECT_EQ(g.ScrollType(), grid::ssMetro);
    EXPECT_EQ(g.FixedColor(), 0xF0F0F0);
    EXPECT_EQ(g.FixedFont().Color(), 0x222222);
    EXPECT_EQ(g.Color(), 0xFFFFFF);
    EXPECT_EQ(g.Font().Color(), 0x111111);
    EXPECT_EQ(g.SelectionColor(), 0x995500);
    EXPECT_EQ(g.SelectionTextColor(), 0xFFFFFF);
    // The grid line colour matches none of the tones passed in.
    EXPECT_EQ(g.GridLineColor(), 0xE6E6E6);
    // The control look switches to glyph-drawn controls, with a checked glyph loaded and flat
    // buttons.
    EXPECT_EQ(g.ControlLook().ControlStyle(), grid::csGlyph);
    EXPECT_FALSE(g.ControlLook().CheckedGlyph().Empty());
    EXPECT_TRUE(g.ControlLook().FlatButton());
    EXPECT_EQ(g.SearchFooter().Color(), 0xF0F0F0);
}
