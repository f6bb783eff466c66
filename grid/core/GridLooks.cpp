/*
 * Copies each settings group from another of its own class, builds the default fixed-cell colours
 * and applies the control look's colour and glyph writes. TControlLook's colour writes go through
 * SetFixedGradient, which stores the colour, passes it to the grid through OnFixedGradient and
 * reports a change. TControlLook and TBackGround fire OnChange once at the end of a bulk copy
 * instead of once per field.
 */
#include "grid/core/GridLooks.h"

namespace grid {

void TPrintSettings::Assign(const platform::TPersistent *source)
{
    // A source of another class goes to the base Assign; the owning grid pointer is never copied.
    const auto *s = dynamic_cast<const TPrintSettings *>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    FFooterSize = s->FFooterSize;
    FHeaderSize = s->FHeaderSize;
    FTime = s->FTime;
    FDate = s->FDate;
    FPageNr = s->FPageNr;
    FTitle = s->FTitle;
    FDateFormat = s->FDateFormat;
    FTitleText = s->FTitleText;
    // Title lines are copied by content, so the two settings never share one list.
    m_titleLines.Assign(&s->m_titleLines);
    FFont = s->FFont;
    FFixedFont = s->FFixedFont;
    FHeaderFont = s->FHeaderFont;
    FFooterFont = s->FFooterFont;
    FBorders = s->FBorders;
    FBorderStyle = s->FBorderStyle;
    FBorderColor = s->FBorderColor;
    FCentered = s->FCentered;
    FRepeatFixedRows = s->FRepeatFixedRows;
    FRepeatFixedCols = s->FRepeatFixedCols;
    FLeftSize = s->FLeftSize;
    FRightSize = s->FRightSize;
    FColumnSpacing = s->FColumnSpacing;
    FRowSpacing = s->FRowSpacing;
    FTitleSpacing = s->FTitleSpacing;
    FOrientation = s->FOrientation;
    FPagePrefix = s->FPagePrefix;
    FPageSuffix = s->FPageSuffix;
    FPageNumSep = s->FPageNumSep;
    FPageNumberOffset = s->FPageNumberOffset;
    FMaxPagesOffset = s->FMaxPagesOffset;
    FFixedWidth = s->FFixedWidth;
    FFixedHeight = s->FFixedHeight;
    FUseFixedWidth = s->FUseFixedWidth;
    FUseFixedHeight = s->FUseFixedHeight;
    FFitToPage = s->FFitToPage;
    FNoAutoSize = s->FNoAutoSize;
    FNoAutoSizeRow = s->FNoAutoSizeRow;
    FPrintGraphics = s->FPrintGraphics;
    FJobName = s->FJobName;
    FUseDisplayFont = s->FUseDisplayFont;
    FUseDefaultOrientation = s->FUseDefaultOrientation;
}

const TFixedGradientColors &DefaultFixedGradientColors()
{
    using platform::clNone;
    // Fourteen entries in TFixedGradientRole order: four plain, five hover, five pressed; the
    // static is built once on first call and shared by every control look.
    static const TFixedGradientColors colors{
        clNone,   clNone,   clNone, clNone,                     // plain
        0x808080, 0xFFFFFF, clNone, clNone, 0xC0C0C0,           // hover
        0x808080, 0xC0C0C0, clNone, clNone, 0x808080,           // pressed
    };
    return colors;
}

TControlLook::TControlLook() = default;
TControlLook::~TControlLook() = default;

// Fields are written directly so that only the single Changed at the end reports, however many
// values differ.
void TControlLook::Init()
{
    FColor = platform::clBlack;
    FCommentColor = 0x0000FF;
    FProgressBorderColor = 0x808080;
    const TFixedGradientColors &d = DefaultFixedGradientColors();
    for (int role = 0; role < fgRoleCount; ++role) {
        // Only the four hover and pressed mirror roles are forwarded to the grid; the plain mirror
        // pair and all other roles change only this look's copy.
        switch (role) {
        case fgHoverMirrorFrom:
        case fgHoverMirrorTo:
        case fgDownMirrorFrom:
        case fgDownMirrorTo:
            SetFixedGradient(static_cast<TFixedGradientRole>(role), d[role]);
            break;
        default:
            m_fixed[role] = d[role];
        }
    }
    Changed();
}

void TControlLook::SetFixedGradient(TFixedGradientRole role, platform::TColor value)
{
    const bool mirror = role == fgMirrorFrom || role == fgMirrorTo || role == fgHoverMirrorFrom ||
                        role == fgHoverMirrorTo || role == fgDownMirrorFrom || role == fgDownMirrorTo;
    // OnFixedGradient runs even when the stored value is unchanged, so the grid's colour is pushed
    // again; OnChange fires only on a real change.
    const bool changed = platform::SetIfChanged(m_fixed[role], value);
    // An unset colour never overrides the grid's, except for the mirrored
    // halves, which may be switched off.
    if (OnFixedGradient && (mirror || value != platform::clNone))
        OnFixedGradient(role, value);
    if (changed)
        Changed();
}

void TControlLook::SetCheckedGlyph(const platform::TBitmap &value)
{
    // Glyph setters report a change even when the new picture equals the old.
    m_checkedGlyph.Assign(value);
    Changed();
}

void TControlLook::SetUnCheckedGlyph(const platform::TBitmap &value)
{
    m_unCheckedGlyph.Assign(value);
    Changed();
}

void TControlLook::SetRadioOnGlyph(const platform::TBitmap &value)
{
    m_radioOnGlyph.Assign(value);
    Changed();
}

void TControlLook::SetRadioOffGlyph(const platform::TBitmap &value)
{
    m_radioOffGlyph.Assign(value);
    Changed();
}

void TControlLook::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TControlLook *>(source);
    // Unlike TPrintSettings, a source of another class is ignored without any error.
    if (!s)
        return;
    FCheckSize = s->FCheckSize;
    FRadioSize = s->FRadioSize;
    FControlStyle = s->FControlStyle;
    m_checkedGlyph.Assign(s->m_checkedGlyph);
    m_unCheckedGlyph.Assign(s->m_unCheckedGlyph);
    m_radioOnGlyph.Assign(s->m_radioOnGlyph);
    m_radioOffGlyph.Assign(s->m_radioOffGlyph);
    FProgressMarginX = s->FProgressMarginX;
    FProgressMarginY = s->FProgressMarginY;
    FCommentColor = s->FCommentColor;
    FColor = s->FColor;
    FProgressBorderColor = s->FProgressBorderColor;
    FCheckAlwaysActive = s->FCheckAlwaysActive;
    FRadioAlwaysActive = s->FRadioAlwaysActive;
    // Each colour passes through the setter, so the grid's set follows and OnChange may fire once
    // per differing role before the final Changed.
    for (int role = 0; role < fgRoleCount; ++role)
        SetFixedGradient(static_cast<TFixedGradientRole>(role), s->m_fixed[role]);
    FDropDownAlwaysVisible = s->FDropDownAlwaysVisible;
    FSpinButtonsAlwaysVisible = s->FSpinButtonsAlwaysVisible;
    FDropDownCount = s->FDropDownCount;
    // Header and footer appearances are copied by content, not shared.
    m_dropDownFooter.Assign(&s->m_dropDownFooter);
    m_dropDownHeader.Assign(&s->m_dropDownHeader);
    FHintMaxWidth = s->FHintMaxWidth;
    Changed();
}

void TBackGround::SetBitmap(const platform::TBitmap &value)
{
    m_bitmap.Assign(value);
    Changed();
}

void TBackGround::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TBackGround *>(source);
    // Same pattern as TControlLook: the bitmap is copied by content, the fields are copied, then
    // one report.
    if (!s)
        return;
    m_bitmap.Assign(s->m_bitmap);
    FDisplay = s->FDisplay;
    FCells = s->FCells;
    FLeft = s->FLeft;
    FTop = s->FTop;
    FColor = s->FColor;
    FColorTo = s->FColorTo;
    Changed();
}

} // namespace grid
