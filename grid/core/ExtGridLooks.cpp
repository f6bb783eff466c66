// The string grid's looks and colour sets: the sixteen styles, the suite's
// component styles, the flat look of colour tones, the older XP schemes,
// the Office theme of the desktop, the Look property; and the painting
// properties that store and repaint.

#include "grid/core/ExtStringGrid.h"
#include "grid/core/GridResources.h"

#include "grid/markup/ColorMath.h"

#include "platform/graphics/Resources.h"

namespace grid {

using platform::clBtnFace;
using platform::clNone;
using platform::TColor;

namespace {

// Four colours handed together to the stored gradient roles From, To, MirrorFrom and MirrorTo; the
// flat looks pass clNone for both mirror colours.
struct TGradientSet {
    TColor From, To, MirrorFrom, MirrorTo;
};

} // namespace

// Stores the colour resolved to RGB by ColorToRGB and does not repaint, so a batch of changes such
// as SetStyle can fill many roles and invalidate once at the end.
void TExtStringGrid::StoreQLXGradient(TFixedGradientRole role, TColor value)
{
    FQLXGradient[role] = platform::ColorToRGB(value);
}

// Public form of StoreQLXGradient: stores the resolved colour and then repaints the grid.
void TExtStringGrid::SetQLXGradient(TFixedGradientRole role, TColor value)
{
    StoreQLXGradient(role, value);
    Invalidate();
}

// Only direct children that implement IQLXStyle are reached, since children() lists one level; a
// widget nested inside a child keeps its own style.
void TExtStringGrid::DropDownEditorsStyle(TQLXStyle style)
{
    // The drop-down editors that exist follow the grid's style; they are
    // the grid's own children that take a component style (the grid's
    // core does not know their classes).
    for (QObject *child : children())
        if (auto *styled = dynamic_cast<IQLXStyle *>(child))
            styled->SetComponentStyle(style);
}

// ---- styles

void TExtStringGrid::SetStyle(TExtGridStyle style)
{
    // The lambdas below bundle the setters each style repeats. setG writes the stored gradient
    // without repainting. footerFromG reads the stored From and MirrorTo back, so in each case it
    // must run after the gradient is stored; for styles that store clNone mirrors, the footer's
    // end colour is clNone.
    TControlLook &cl = m_controlLook;
    TSortSettings &sort = SortSettings();
    const auto setG = [this](const TGradientSet &g) {
        StoreQLXGradient(fgFrom, g.From);
        StoreQLXGradient(fgTo, g.To);
        StoreQLXGradient(fgMirrorFrom, g.MirrorFrom);
        StoreQLXGradient(fgMirrorTo, g.MirrorTo);
    };
    const auto active = [this](TColor from, TColor to) {
        FActiveCellColor = from;
        FActiveCellColorTo = to;
    };
    const auto lines = [this](TColor line, TColor fixedLine) {
        SetGridLineColor(line);
        SetGridFixedLineColor(fixedLine);
    };
    const auto footerFromG = [this] {
        m_searchFooter.SetColor(FQLXGradient[fgFrom]);
        m_searchFooter.SetColorTo(FQLXGradient[fgMirrorTo]);
    };
    const auto clFromTo = [&cl](TColor from, TColor to) {
        cl.SetFixedGradientFrom(from);
        cl.SetFixedGradientTo(to);
    };
    const auto sortHeader = [&sort](TColor color, TColor colorTo, TColor mirror, TColor mirrorTo) {
        sort.SetHeaderColor(color);
        sort.SetHeaderColorTo(colorTo);
        sort.SetHeaderMirrorColor(mirror);
        sort.SetHeaderMirrorColorTo(mirrorTo);
    };
    const auto clHover = [&cl](TColor from, TColor to, TColor mirrorFrom, TColor mirrorTo, TColor border) {
        cl.SetFixedGradientHoverFrom(from);
        cl.SetFixedGradientHoverTo(to);
        cl.SetFixedGradientHoverMirrorFrom(mirrorFrom);
        cl.SetFixedGradientHoverMirrorTo(mirrorTo);
        cl.SetFixedGradientHoverBorder(border);
    };
    const auto clDown = [&cl](TColor from, TColor to, TColor mirrorFrom, TColor mirrorTo, TColor border) {
        cl.SetFixedGradientDownFrom(from);
        cl.SetFixedGradientDownTo(to);
        cl.SetFixedGradientDownMirrorFrom(mirrorFrom);
        cl.SetFixedGradientDownMirrorTo(mirrorTo);
        cl.SetFixedGradientDownBorder(border);
    };

    // Common start.
    FSelectionColor = platform::clHighlight;
    FSelectionColorTo = clNone;
    FSelectionTextColor = platform::clHighlightText;
    SetSelectionStyle(ssDefault);
    // Every style, gsCustom included, starts from default selection colours, a cleared sort header
    // and a freshly initialised control look; each case then sets only what it changes.
    sortHeader(clNone, clNone, clNone, clNone);
    cl.Init();

    switch (style) {
    case gsOffice2003Blue:
    case gsOffice2003Silver:
    case gsOffice2003Olive: {
        // One column per variant, picked by the index below: gsOffice2003Blue gives 0,
        // gsOffice2003Silver 1 and gsOffice2003Olive 2, so Silver stores from[1] and to[1].
        static const TColor from[] = {0xFCE1CB, 0xECE2E1, 0xCFF0EA};
        static const TColor to[] = {0xE0A57D, 0xB39698, 0x8CC0B1};
        const int i = style == gsOffice2003Blue ? 0 : style == gsOffice2003Silver ? 1 : 2;
        // SetLook is called before the case's colours are set. When the look actually changes,
        // SetLook clears the gradient roles and can run SetStyle itself, and the colours set
        // afterwards overwrite what it left.
        SetLook(glXP);
        setG({from[i], to[i], clNone, clNone});
        active(0x94E6FB, 0x1595EE);
        clFromTo(from[i], to[i]);
        lines(0xC0C0C0, 0x808080);
        footerFromG();
        FSelectionColor = 0x94E6FB;
        FSelectionColorTo = 0x1595EE;
        FSelectionTextColor = platform::clBlack;
        break;
    }
    case gsOffice2003Classic:
        SetLook(glXP);
        active(0xD8D5D4, 0xD8D5D4);
        setG({0xFFFFFF, 0xCCD4D8, clNone, clNone});
        clFromTo(clNone, clNone);
        lines(0xC0C0C0, 0x808080);
        footerFromG();
        break;
    case gsOffice2007Luna:
        SetLook(glOffice2007);
        active(0x9DD8F9, 0x5EC1F1);
        setG({0xFBF9F6, 0xE8DBD2, clNone, clNone});
        // Reads back the values setG just stored, so the control look receives the RGB-resolved
        // colours rather than the raw constants.
        clFromTo(FQLXGradient[fgFrom], FQLXGradient[fgTo]);
        lines(0xF1EDEB, 0xD1BBA4);
        FSelectionColor = 0x5EC1F1;
        FSelectionTextColor = platform::clBlack;
        footerFromG();
        clHover(0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87);
        clDown(0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D);
        SetSelectionStyle(ssOffice2007);
        break;
    case gsOffice2007Obsidian:
        SetLook(glOffice2007);
        active(0x9DD8F9, 0x5EC1F1);
        setG({0xF7F7F7, 0xDEDEDE, clNone, clNone});
        clFromTo(FQLXGradient[fgFrom], FQLXGradient[fgTo]);
        lines(0xE5D7D0, 0x808080);
        FSelectionColor = 0x5EC1F1;
        FSelectionTextColor = platform::clBlack;
        footerFromG();
        break;
    case gsWindowsXP:
        SetLook(glXP);
        active(clBtnFace, clBtnFace);
        setG({clBtnFace, clBtnFace, clNone, clNone});
        clFromTo(clNone, clNone);
        lines(0xC0C0C0, 0x808080);
        footerFromG();
        break;
    // Whidbey makes no SetLook call, so the grid keeps whatever Look it had before.
    case gsWhidbey:
        active(0x94E6FB, 0x1595EE);
        setG({0xFFFFFF, clBtnFace, clNone, clNone});
        clFromTo(clNone, clNone);
        lines(0xC0C0C0, 0x808080);
        footerFromG();
        break;
    // gsCustom keeps only the common start above and then repaints.
    case gsCustom: break;
    case gsOffice2007Silver:
        SetLook(glOffice2007);
        active(0x99CCFF, 0x699CFF);
        // Only From and To are stored here. The mirror roles keep their earlier values unless the
        // SetLook call just above changed the look and cleared them.
        StoreQLXGradient(fgFrom, 0xF3F3F1);
        StoreQLXGradient(fgTo, 0xCAC9C8);
        clFromTo(FQLXGradient[fgFrom], FQLXGradient[fgTo]);
        lines(0xE5D7D0, 0x808080);
        FSelectionColor = 0x95C7F5;
        FSelectionTextColor = platform::clBlack;
        footerFromG();
        break;
    case gsWindowsVista:
        SetLook(glVista);
        setG({0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1});
        StoreQLXGradient(fgHoverFrom, 0xFFF7E3);
        StoreQLXGradient(fgHoverTo, 0xFFF7E3);
        StoreQLXGradient(fgHoverMirrorFrom, 0xFFEDBD);
        StoreQLXGradient(fgHoverMirrorTo, 0xFBE7B7);
        StoreQLXGradient(fgHoverBorder, 0xE3C993);
        // All nine stored roles, including the hover colours stored just above, are copied into
        // the control look in their resolved form.
        for (TFixedGradientRole role : {fgFrom, fgTo, fgMirrorFrom, fgMirrorTo, fgHoverFrom, fgHoverTo,
                                        fgHoverMirrorFrom, fgHoverMirrorTo, fgHoverBorder})
            cl.SetFixedGradient(role, FQLXGradient[role]);
        clDown(0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F);
        sortHeader(0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8);
        active(0xFDF8F1, 0xFCEFD5);
        clFromTo(clNone, clNone);
        FSelectionColor = 0xEACAB6;
        FSelectionTextColor = platform::clBlack;
        footerFromG();
        SetSelectionStyle(ssVista);
        lines(0xECECF0, 0xD4D2D1);
        break;
    case gsWindows7:
        SetLook(glWin7);
        setG({0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD});
        StoreQLXGradient(fgHoverFrom, 0xFDF8F3);
        StoreQLXGradient(fgHoverTo, 0xF9F3EF);
        StoreQLXGradient(fgHoverMirrorFrom, clNone);
        StoreQLXGradient(fgHoverMirrorTo, clNone);
        StoreQLXGradient(fgHoverBorder, 0xEEE8E3);
        // Only the four main roles are copied. The control look's hover colours are set directly
        // below and differ from the hover roles stored above.
        for (TFixedGradientRole role : {fgFrom, fgTo, fgMirrorFrom, fgMirrorTo})
            cl.SetFixedGradient(role, FQLXGradient[role]);
        cl.SetFixedGradientHoverFrom(0xFEFBF8);
        cl.SetFixedGradientHoverTo(0xFAF2ED);
        cl.SetFixedGradientHoverMirrorFrom(0xF4E4D7);
        cl.SetFixedGradientHoverMirrorTo(0xE8D2C1);
        clDown(0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA);
        sortHeader(0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8);
        active(0xFCEBDC, 0xFCDBC1);
        clFromTo(clNone, clNone);
        FSelectionColor = 0xEACAB6;
        FSelectionTextColor = platform::clBlack;
        footerFromG();
        SetSelectionStyle(ssWin7);
        lines(0xECECF0, 0xD4D2D1);
        break;
    // Terminal changes only the Look and keeps the common start.
    case gsTerminal: SetLook(glStandard); break;
    case gsOffice2010Blue:
    case gsOffice2010Silver:
    case gsOffice2010Black: {
        // Indexed like the Office 2003 tables: Blue 0, Silver 1, Black 2. All four gradient roles
        // take the same base colour, so the fixed cells paint one flat colour per variant.
        static const TColor base[] = {0xF5E7DA, 0xE8E3DF, 0x6A6A6A};
        static const TColor header[] = {0xD6CEC7, 0xAAAAAA, 0xBABABA};
        static const TColor fixedLine[] = {0xC7B0A0, 0xBAB5B1, 0x444444};
        const int i = style == gsOffice2010Blue ? 0 : style == gsOffice2010Silver ? 1 : 2;
        SetLook(glOffice2007);
        setG({base[i], base[i], base[i], base[i]});
        cl.SetFixedGradientFrom(base[i]);
        for (TFixedGradientRole role : {fgTo, fgMirrorFrom, fgMirrorTo})
            cl.SetFixedGradient(role, FQLXGradient[role]);
        clHover(0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8);
        clDown(0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2);
        sortHeader(header[i], header[i], header[i], header[i]);
        active(0x5BD5FF, 0x71EFFF);
        clFromTo(clNone, clNone);
        FSelectionColor = 0xFFDBB7;
        FSelectionTextColor = platform::clBlack;
        footerFromG();
        SetSelectionStyle(ssDefault);
        lines(0xC0C0C0, fixedLine[i]);
        break;
    }
    }
    // One repaint after the whole batch, because StoreQLXGradient and the direct field writes do
    // not repaint.
    Invalidate();
}

// The component style is passed to SetStyle by its numeric value through the cast, so the two
// enumerations are read in the same order.
void TExtStringGrid::SetComponentStyle(TQLXStyle style)
{
    FStyle = style;
    SetStyle(static_cast<TExtGridStyle>(style));
    // Drop-down editors follow the style only at run time, not while designing.
    if (!Designing())
        DropDownEditorsStyle(style);
    // A named style drops the flat ssMetro scroll type that SetColorTones sets. tsCustom keeps
    // whatever scroll type is in place.
    if (style != tsCustom && FScrollType == ssMetro)
        SetScrollType(ssNormal);
}

void TExtStringGrid::SetColorTones(const TColorTones &tones)
{
    FTones = tones;
    // SetLook runs first because its tail sets normal scrolling and a single border. The metro
    // scroll type here and the bsNone border below must come after it, or SetLook would undo them.
    SetLook(glClassic);
    SetFlat(true);
    SetScrollType(ssMetro);
    SetFixedColor(tones.Foreground.BrushColor);
    // Without an environment set through SetStyleEnvironment, the default StyleEnvironment()
    // supplies the font name.
    const QString uiFont = GetDefaultFontName(m_styleEnv ? *m_styleEnv : StyleEnvironment());
    // The fixed font and the main font are each taken as a copy, changed, and passed back through
    // their setters so the grid applies them.
    platform::TFont fixedFont = m_fixedFont;
    fixedFont.SetColor(tones.Foreground.TextColor);
    fixedFont.SetName(uiFont);
    SetFixedFont(fixedFont);
    SetColor(tones.Background.BrushColor);
    platform::TFont font = Font();
    font.SetName(uiFont);
    font.SetColor(tones.Background.TextColor);
    SetFont(font);
    FSelectionColor = tones.Selected.BrushColor;
    FSelectionTextColor = tones.Selected.TextColor;
    FSelectionColorTo = clNone;
    SetGridLineColor(0xE6E6E6);
    // The fixed grid lines take the foreground brush colour, resolved to RGB and passed through
    // BrightenColor with -20.
    SetGridFixedLineColor(static_cast<TColor>(BrightenColor(platform::ColorToRGB(tones.Foreground.BrushColor), -20)));
    SetBorderStyle(platform::bsNone);
    // The grid's resources are registered before the glyph bitmaps below are loaded from them by
    // name.
    RegisterGridResources();
    m_controlLook.SetControlStyle(csGlyph);
    // One bitmap is loaded four times, and each load is handed to its glyph setter before the next
    // load replaces it.
    platform::TBitmap glyph;
    platform::LoadBitmapResource(glyph, QStringLiteral("metrocheckon"));
    m_controlLook.SetCheckedGlyph(glyph);
    platform::LoadBitmapResource(glyph, QStringLiteral("metrocheckoff"));
    m_controlLook.SetUnCheckedGlyph(glyph);
    platform::LoadBitmapResource(glyph, QStringLiteral("metroradiooff"));
    m_controlLook.SetRadioOffGlyph(glyph);
    platform::LoadBitmapResource(glyph, QStringLiteral("metroradioon"));
    m_controlLook.SetRadioOnGlyph(glyph);
    // The drop-down editors that exist take the tones.
    if (!Designing())
        for (QObject *child : children())
            if (auto *toned = dynamic_cast<IQLXTones *>(child))
                toned->SetColorTones(tones);
    // The footers take the foreground brush colour for both ends, so they paint flat, and tree
    // nodes switch to the flat node type.
    m_controlLook.SetFlatButton(true);
    FloatingFooter().SetColor(tones.Foreground.BrushColor);
    m_searchFooter.SetColor(tones.Foreground.BrushColor);
    m_searchFooter.SetColorTo(tones.Foreground.BrushColor);
    CellNode().SetNodeType(cnFlat);
    Invalidate();
}

// xpNone takes its own fixed colours and returns at once. It also clears the control look's From
// and To, where the named schemes copy the scheme's colours into them.
void TExtStringGrid::SetTheme(TXPColorScheme scheme)
{
    TControlLook &cl = m_controlLook;
    if (scheme == xpNone) {
        FActiveCellColor = 0xFFFFFF;
        FActiveCellColorTo = 0xFFD9B3;
        StoreQLXGradient(fgFrom, 0xFFFFFF);
        StoreQLXGradient(fgTo, clBtnFace);
        StoreQLXGradient(fgMirrorFrom, clNone);
        StoreQLXGradient(fgMirrorTo, clNone);
        cl.SetFixedGradientFrom(clNone);
        cl.SetFixedGradientTo(clNone);
        m_searchFooter.SetColor(0xFFFFFF);
        m_searchFooter.SetColorTo(0xFFD9B3);
        return;
    }
    // These defaults stand for every scheme the switch does not list, vistaAero included. The
    // footer defaults survive only for vistaAero; every other scheme gives its footer the
    // gradient's From and To, so xpGreen paints the footer from 0xCFF0EA to 0x8CC0B1.
    TGradientSet g{0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1};
    TColor footer = 0xECE2E1;
    TColor footerTo = 0xB39698;
    switch (scheme) {
    case xpBlue: g = {0xFCE1CB, 0xE0A57D, clNone, clNone}; break;
    case xpGreen: g = {0xCFF0EA, 0x8CC0B1, clNone, clNone}; break;
    case xpGray: g = {0xECE2E1, 0xB39698, clNone, clNone}; break;
    default: break;
    }
    if (scheme != vistaAero) {
        footer = g.From;
        footerTo = g.To;
    }
    FActiveCellColor = 0x94E6FB;
    FActiveCellColorTo = 0x1595EE;
    StoreQLXGradient(fgFrom, g.From);
    StoreQLXGradient(fgTo, g.To);
    StoreQLXGradient(fgMirrorFrom, g.MirrorFrom);
    StoreQLXGradient(fgMirrorTo, g.MirrorTo);
    cl.SetFixedGradientFrom(g.From);
    cl.SetFixedGradientTo(g.To);
    m_searchFooter.SetColor(footer);
    m_searchFooter.SetColorTo(footerTo);
}

// Acts only when the detected Office theme differs from the last one handled, so repeated calls
// with the same theme change nothing. While designing it returns before recording the theme.
// otUnknown is recorded but applies no style.
void TExtStringGrid::ThemeAdapt()
{
    if (Designing())
        return;
    const TOfficeTheme theme = GetOfficeThemeStyle(m_styleEnv ? *m_styleEnv : StyleEnvironment());
    if (theme == FOldOfficeTheme)
        return;
    FOldOfficeTheme = theme;
    switch (theme) {
    case ot2003Blue: SetComponentStyle(tsOffice2003Blue); break;
    case ot2003Silver: SetComponentStyle(tsOffice2003Silver); break;
    case ot2003Olive: SetComponentStyle(tsOffice2003Olive); break;
    case ot2003Classic: SetComponentStyle(tsOffice2003Classic); break;
    case ot2007Blue: SetComponentStyle(tsOffice2007Luna); break;
    case ot2007Silver: SetComponentStyle(tsOffice2007Silver); break;
    case ot2007Black: SetComponentStyle(tsOffice2007Obsidian); break;
    case ot2010Blue: SetComponentStyle(tsOffice2010Blue); break;
    case ot2010Silver: SetComponentStyle(tsOffice2010Silver); break;
    case ot2010Black: SetComponentStyle(tsOffice2010Black); break;
    case otUnknown: break;
    }
}

// ---- the Look property

void TExtStringGrid::SetLook(TGridLook value)
{
    // The early return on an unchanged look also ends the recursion with SetStyle: SetStyle calls
    // SetLook with the value already stored, and it returns here.
    if (value == FLook)
        return;
    FLook = value;
    TControlLook &cl = m_controlLook;
    // Loading is read once. While loading, the plain looks skip their colour set-up and the footer
    // is not updated at the end.
    const bool loading = LoadingState();
    // Any look but glCustom clears the four main gradient roles, both in the stored copy and in
    // the control look, and clears the sort header colour.
    if (value != glCustom) {
        for (TFixedGradientRole role : {fgFrom, fgTo, fgMirrorFrom, fgMirrorTo}) {
            cl.SetFixedGradient(role, clNone);
            StoreQLXGradient(role, clNone);
        }
        SortSettings().SetHeaderColor(clNone);
    }
    switch (value) {
    // Only the Vista look also records its component style in FStyle; Win7 and Office2007 leave
    // FStyle as it was.
    case glVista:
        SetStyle(gsWindowsVista);
        FStyle = tsWindowsVista;
        SetSelectionStyle(ssVista);
        break;
    case glWin7:
        SetStyle(gsWindows7);
        SetSelectionStyle(ssWin7);
        break;
    case glOffice2007:
        SetStyle(gsOffice2007Luna);
        SetSelectionStyle(ssOffice2007);
        break;
    case glStandard:
    case glSoft:
    case glClassic:
    case glQLX:
    case glXP:
    case glListView:
        if (!Designing())
            DropDownEditorsStyle(tsWindowsXP);
        SetSelectionStyle(ssDefault);
        if (loading)
            break;
        // Standard, Soft and Classic get button-face fixed cells with no gradient end. The other
        // plain looks fade from white to button face.
        if (value == glStandard || value == glSoft || value == glClassic) {
            SetFixedColor(clBtnFace);
            cl.SetFixedGradientFrom(clBtnFace);
            cl.SetFixedGradientTo(clNone);
        } else {
            cl.SetFixedGradientFrom(0xFFFFFF);
            cl.SetFixedGradientTo(clBtnFace);
        }
        SetGridFixedLineColor(0x808080);
        cl.SetFixedGradientMirrorFrom(clNone);
        cl.SetFixedGradientMirrorTo(clNone);
        StoreQLXGradient(fgMirrorFrom, clNone);
        StoreQLXGradient(fgMirrorTo, clNone);
        SetGridLineColor(0xC0C0C0);
        // QLX and XP also get a pale selection and active cell colour and their own hover and
        // pressed gradients. Their fixed gradient ends at button face for XP and at 0xC0C0C0 for
        // QLX.
        if (value == glQLX || value == glXP) {
            FActiveCellColor = 0xEACAB6;
            FActiveCellColorTo = clNone;
            FSelectionColor = 0xEACAB6;
            FSelectionColorTo = clNone;
            FSelectionTextColor = platform::clBlack;
            m_searchFooter.SetColor(FQLXGradient[fgFrom]);
            m_searchFooter.SetColorTo(FQLXGradient[fgTo]);
            cl.SetFixedGradientFrom(0xFFFFFF);
            cl.SetFixedGradientTo(value == glXP ? clBtnFace : TColor(0xC0C0C0));
            cl.SetFixedGradientHoverFrom(0xCFD0D1);
            cl.SetFixedGradientHoverTo(0xBEC6C8);
            cl.SetFixedGradientHoverMirrorFrom(0xBEC6C8);
            cl.SetFixedGradientHoverMirrorTo(0xABBCBF);
            cl.SetFixedGradientDownFrom(0x868788);
            cl.SetFixedGradientDownTo(0x737C7E);
            cl.SetFixedGradientDownMirrorFrom(0x737C7E);
            cl.SetFixedGradientDownMirrorTo(0x627376);
        } else {
            FActiveCellColor = 0x808080;
            FActiveCellColorTo = clNone;
            FSelectionColor = platform::clHighlight;
            FSelectionTextColor = platform::clHighlightText;
            m_searchFooter.SetColor(clBtnFace);
            m_searchFooter.SetColorTo(clBtnFace);
        }
        break;
    case glCustom: break;
    }
    // Every change of look, glCustom included, ends with normal scrolling, a single border and a
    // repaint.
    SetScrollType(ssNormal);
    SetBorderStyle(platform::bsSingle);
    SetBorderColor(0xB99D7F);
    Invalidate();
    if (!loading)
        UpdateFooter();
}

// The table is indexed by the look's value, from glStandard through glOffice2007, so glXP reads
// entry 4 and gives "glXP". A look outside [glStandard, glCustom) leaves s as the caller passed
// it.
void LookToString(TGridLook look, QString &s)
{
    static const char *const names[] = {"glStandard", "glSoft",  "glClassic", "glQLX",        "glXP",
                                        "glListView", "glVista", "glWin7",    "glOffice2007"};
    if (look >= glStandard && look < glCustom)
        s = QString::fromLatin1(names[look]);
}

// Same indexing as LookToString, giving the names shown to the user. glCustom and anything out of
// range leave s unchanged.
void LookToDisplayName(TGridLook look, QString &s)
{
    static const char *const names[] = {"Standard", "Soft",          "Classic",   "QLX",       "Windows XP",
                                        "ListView", "Windows Vista", "Windows 7", "Office2007"};
    if (look >= glStandard && look < glCustom)
        s = QString::fromLatin1(names[look]);
}

// ---- painting properties

namespace {

// Reports whether platform::SetIfChanged found a different value, which the setters below use to
// decide whether to repaint.
template <typename T> bool Changed(T &field, const T &value) { return platform::SetIfChanged(field, value); }

} // namespace

// Each generated setter stores the new value and repaints only when it differs from the stored
// one; setting an equal value causes no repaint.
#define SMS_GRID_REPAINTING_SETTER(Type, Name, Field)                                                                  \
    void TExtStringGrid::Set##Name(Type value)                                                                         \
    {                                                                                                                  \
        if (Changed(Field, value))                                                                                     \
            Invalidate();                                                                                              \
    }

SMS_GRID_REPAINTING_SETTER(int, ZoomFactor, FZoomFactor)
SMS_GRID_REPAINTING_SETTER(TColor, SelectionColorTo, FSelectionColorTo)
SMS_GRID_REPAINTING_SETTER(TColor, SelectionMirrorColor, FSelectionMirrorColor)
SMS_GRID_REPAINTING_SETTER(TColor, SelectionMirrorColorTo, FSelectionMirrorColorTo)
SMS_GRID_REPAINTING_SETTER(TColor, SelectionTextColor, FSelectionTextColor)
SMS_GRID_REPAINTING_SETTER(bool, SelectionColorMixer, FSelectionColorMixer)
SMS_GRID_REPAINTING_SETTER(bool, SelectionRectangle, FSelectionRectangle)
SMS_GRID_REPAINTING_SETTER(TColor, SelectionRectangleColor, FSelectionRectangleColor)
SMS_GRID_REPAINTING_SETTER(bool, SelectionResizer, FSelectionResizer)
SMS_GRID_REPAINTING_SETTER(bool, EnhTextSize, FEnhTextSize)
SMS_GRID_REPAINTING_SETTER(bool, Multilinecells, FMultilineCells)
SMS_GRID_REPAINTING_SETTER(bool, HideFocusRect, FHideFocusRect)
SMS_GRID_REPAINTING_SETTER(bool, NoDefaultDraw, FNoDefaultDraw)
SMS_GRID_REPAINTING_SETTER(bool, NoImageAndText, FNoImageAndText)
SMS_GRID_REPAINTING_SETTER(bool, EnableHTML, FEnableHTML)
SMS_GRID_REPAINTING_SETTER(bool, URLUnderlineOnHover, FURLUnderlineOnHover)
SMS_GRID_REPAINTING_SETTER(bool, AutoNumAlign, FAutoNumAlign)
SMS_GRID_REPAINTING_SETTER(QChar, PasswordChar, FPasswordChar)
SMS_GRID_REPAINTING_SETTER(bool, UseDisabledFont, FUseDisabledFont)
SMS_GRID_REPAINTING_SETTER(TColor, DisabledFontColor, FDisabledFontColor)
SMS_GRID_REPAINTING_SETTER(THoverFixedCells, HoverFixedCells, FHoverFixedCells)
#undef SMS_GRID_REPAINTING_SETTER

// Only a fixed row carries the filter buttons (a negative row: none);
// other rows are ignored.
void TExtStringGrid::SetFilterDropDownRow(int value)
{
    // With one fixed row, 0 and -1 are accepted and repaint, while 1 or more is dropped without a
    // repaint.
    if (value < TBaseGrid::FixedRows()) {
        FFilterDropDownRow = value;
        Invalidate();
    }
}

void TExtStringGrid::SetFilterDropDownAuto(bool value)
{
    // Stores and repaints even when the value is unchanged.
    FFilterDropDownAuto = value;
    Invalidate();
}

void TExtStringGrid::SetRowIndicator(const platform::TBitmap &value)
{
    m_rowIndicator.Assign(value);
    Invalidate();
}

void TExtStringGrid::SetPictureContainer(TPictureContainer *value)
{
    // Re-assigning the same container does nothing. Otherwise the grid leaves the old container's
    // free notifications before registering with the new one.
    if (FContainer == value)
        return;
    if (FContainer)
        FContainer->RemoveFreeNotification(this);
    FContainer = value;
    if (FContainer)
        FContainer->FreeNotification(this);
    Invalidate();
}

// Only stores the pointer, without repainting. SetColorTones and ThemeAdapt dereference it later,
// so the environment must outlive its use; null makes them fall back to StyleEnvironment().
void TExtStringGrid::SetStyleEnvironment(const TStyleEnvironment *env) { m_styleEnv = env; }

} // namespace grid
