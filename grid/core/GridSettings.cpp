/*
 * Implements copying for the HTML export and column size settings, and the Stretch setter that
 * tells the owner at once. Each Assign accepts only a source of its own class and returns without
 * change for any other.
 */
#include "grid/core/GridSettings.h"

namespace grid {

// The width list is created here, so ColWidths never returns null; Assign leaves it alone.
THTMLSettings::THTMLSettings() : m_colWidths(std::make_unique<TIntList>()) {}

THTMLSettings::~THTMLSettings() = default;

void THTMLSettings::Assign(const platform::TPersistent *source)
{
    // dynamic_cast gives null for a null source or a source of another class, and Assign then
    // returns.
    const auto *s = dynamic_cast<const THTMLSettings *>(source);
    if (!s)
        return;
    FAutoPreview = s->FAutoPreview;
    FConvertSpecialChars = s->FConvertSpecialChars;
    FNonBreakingText = s->FNonBreakingText;
    FSaveColor = s->FSaveColor;
    FSaveFonts = s->FSaveFonts;
    FFooterFile = s->FFooterFile;
    FHeaderFile = s->FHeaderFile;
    FTableStyle = s->FTableStyle;
    FPrefixTag = s->FPrefixTag;
    FSuffixTag = s->FSuffixTag;
    FSummary = s->FSummary;
    FBorderSize = s->FBorderSize;
    FCellSpacing = s->FCellSpacing;
    FCellPadding = s->FCellPadding;
    FWidth = s->FWidth;
    FXHTML = s->FXHTML;
}

void TColumnSize::SetStretch(bool value)
{
    FStretch = value;
    // Fires on every write, even when the value is unchanged. Assign sets FStretch directly, so
    // copying settings does not fire it.
    if (OnStretchChange)
        OnStretchChange(this);
}

void TColumnSize::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TColumnSize *>(source);
    if (!s)
        return;
    FSave = s->FSave;
    FKey = s->FKey;
    FSection = s->FSection;
    FStretch = s->FStretch;
    FStretchColumn = s->FStretchColumn;
    FSynchWithGrid = s->FSynchWithGrid;
    FSynchNormalCellsOnly = s->FSynchNormalCellsOnly;
    FLocation = s->FLocation;
    FRows = s->FRows;
}

} // namespace grid
