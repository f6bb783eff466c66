#include "grid/core/CellProperties.h"

#include "grid/core/BaseGridCells.h"

namespace grid {

namespace {

int g_liveCount = 0;

} // namespace

TCellProperties::TCellProperties(TBaseGridCells *ownerGrid, int col, int row)
    : FOwnerGrid(ownerGrid), FOwnerCol(col), FOwnerRow(row), m_wordWrap(ownerGrid ? ownerGrid->WordWrap() : true)
{
    ++g_liveCount;
    if (FOwnerGrid)
        FOwnerGrid->NoteCellPropsCreated();
}

TCellProperties::~TCellProperties() { --g_liveCount; }

int TCellProperties::LiveCount() { return g_liveCount; }

TCellProperties::TExtension &TCellProperties::Ext()
{
    if (!m_ext)
        m_ext = std::make_unique<TExtension>();
    return *m_ext;
}

void TCellProperties::RepaintOwner()
{
    if (FOwnerGrid)
        FOwnerGrid->Host().RepaintCell(FOwnerCol, FOwnerRow);
}

// Each setter of an extension field makes the extension only for a value
// other than the start value.
void TCellProperties::SetCellObject(quintptr value)
{
    if (m_ext || value != 0)
        Ext().CellObject = value;
}

void TCellProperties::SetGraphicObject(platform::TObject *value)
{
    if (m_ext || value)
        Ext().GraphicObject = value;
}

void TCellProperties::SetFontName(const QString &value)
{
    if (m_ext || !value.isEmpty())
        Ext().FontName = value;
}

void TCellProperties::SetBorderWidth(int value)
{
    if (m_ext || value != 0)
        Ext().BorderWidth = value;
}

void TCellProperties::SetBorderColor(platform::TColor value)
{
    if (m_ext || value != 0)
        Ext().BorderColor = value;
}

void TCellProperties::SetCalcType(TColumnCalcType value)
{
    if (m_ext || value != acNONE)
        Ext().CalcType = value;
}

void TCellProperties::SetCalcObject(platform::TObject *value)
{
    if (m_ext || value)
        Ext().CalcObject = value;
}

void TCellProperties::SetNodeLevel(int value)
{
    if (m_ext || value != 0)
        Ext().NodeLevel = value;
}

void TCellProperties::SetEditor(TEditorType value)
{
    if (m_ext || value != edNormal)
        Ext().Editor = value;
}

void TCellProperties::SetControl(platform::TControl *value)
{
    if (m_ext || value)
        Ext().Control = value;
}

void TCellProperties::SetBrushColor(platform::TColor value)
{
    if (value == FBrushColor)
        return;
    FBrushColor = value;
    RepaintOwner();
}

void TCellProperties::SetBrushColorTo(platform::TColor value)
{
    if (value == FBrushColorTo)
        return;
    FBrushColorTo = value;
    RepaintOwner();
}

void TCellProperties::SetVAlignment(TVAlignment value)
{
    if (value == m_vAlignment)
        return;
    m_vAlignment = value;
    RepaintOwner();
}

void TCellProperties::SetWordWrap(bool value)
{
    if (value == m_wordWrap)
        return;
    m_wordWrap = value;
    RepaintOwner();
}

platform::TPoint TCellProperties::GetBaseCell() const
{
    if (!m_isBaseCell && FCellSpanX != -1 && FCellSpanY != -1)
        return {FOwnerCol - FCellSpanX, FOwnerRow - FCellSpanY};
    return {FOwnerCol, FOwnerRow};
}

void TCellProperties::Assign(const platform::TPersistent *source)
{
    const auto *other = dynamic_cast<const TCellProperties *>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    m_isBaseCell = other->m_isBaseCell;
    FCellSpanX = other->FCellSpanX;
    FCellSpanY = other->FCellSpanY;
    FOwnerRow = other->FOwnerRow;
    FOwnerCol = other->FOwnerCol;
    SetCellObject(other->CellObject());
    m_alignment = other->m_alignment;
    SetBorderColor(other->BorderColor());
    SetBorderWidth(other->BorderWidth());
    FBrushColor = other->FBrushColor;
    m_brushStyle = other->m_brushStyle;
    FFontColor = other->FFontColor;
    m_fontStyle = other->m_fontStyle;
    SetFontName(other->FontName());
    FFontSize = other->FFontSize;
    m_readOnly = other->m_readOnly;
    SetEditor(other->Editor());
    m_vAlignment = other->m_vAlignment;
    m_wordWrap = other->m_wordWrap;
    SetNodeLevel(other->NodeLevel());
    SetControl(other->Control());
}

} // namespace grid
