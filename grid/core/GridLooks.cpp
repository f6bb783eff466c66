#include "grid/core/GridLooks.h"

namespace grid {

void TPrintSettings::Assign(const platform::TPersistent *source)
{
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

void TControlLook::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TControlLook *>(source);
    if (!s)
        return;
    FCheckSize = s->FCheckSize;
    FRadioSize = s->FRadioSize;
    FControlStyle = s->FControlStyle;
    FCommentColor = s->FCommentColor;
    FDropDownAlwaysVisible = s->FDropDownAlwaysVisible;
    FSpinButtonsAlwaysVisible = s->FSpinButtonsAlwaysVisible;
    FFixedGradientFrom = s->FFixedGradientFrom;
    FFixedGradientTo = s->FFixedGradientTo;
    Changed();
}

void TBackGround::Assign(const platform::TPersistent *source)
{
    const auto *s = dynamic_cast<const TBackGround *>(source);
    if (!s)
        return;
    FDisplay = s->FDisplay;
    FCells = s->FCells;
    FLeft = s->FLeft;
    FTop = s->FTop;
    FColor = s->FColor;
    FColorTo = s->FColorTo;
    Changed();
}

} // namespace grid
