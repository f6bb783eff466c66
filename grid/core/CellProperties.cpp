/*
 * Implements the cell properties: the common fields live in the object, and the rarely used ones
 * sit in an extension made on the first write that leaves a start value. Brush colours, vertical
 * alignment and word wrap repaint the cell that holds the properties now, found through the owner
 * grid. The owner is told when properties are made, when their owner cell changes (ForgetPlaces)
 * and when a positive row span is set. A counter shared by all grids counts the live instances.
 */
#include "grid/core/CellProperties.h"

#include "grid/core/BaseGridCells.h"
#include "grid/core/CellGraphic.h"

#include "platform/core/Property.h"

namespace grid {

namespace {

// Raised by every constructor and lowered by the destructor; LiveCount reads it.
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
    // Made on first use only; until then every extension getter answers the field's start value.
    if (!m_ext)
        m_ext = std::make_unique<TExtension>();
    return *m_ext;
}

void TCellProperties::RepaintOwner()
{
    // The cell that holds the properties now, not the one they were made
    // for: the text they colour may have moved since.
    int col = 0;
    int row = 0;
    // PlaceOfProps gives the real column, which is turned into the displayed column for
    // RepaintCell; when the owner cannot place the properties, nothing is repainted.
    if (FOwnerGrid && FOwnerGrid->PlaceOfProps(*this, col, row))
        FOwnerGrid->Host().RepaintCell(FOwnerGrid->DisplColIndex(col), row);
}

void TCellProperties::SetOwnerCol(int value)
{
    // The owner's stored places no longer match, so it drops them.
    FOwnerCol = value;
    if (FOwnerGrid)
        FOwnerGrid->ForgetPlaces();
}

void TCellProperties::SetOwnerRow(int value)
{
    FOwnerRow = value;
    if (FOwnerGrid)
        FOwnerGrid->ForgetPlaces();
}

// An extension field is written only into an existing extension or when the
// value differs from the field's start value, so a cell that never leaves
// the start values never gets one.
template <typename T>
void TCellProperties::SetExtField(T TExtension::*field, const T &value)
{
    // Example: SetBorderWidth(0) with no extension compares with the start value 0 and makes
    // nothing; SetBorderWidth(2) makes the extension. Once it exists, every write is stored,
    // including a return to the start value, and the extension is kept.
    if (m_ext || !(value == TExtension().*field))
        Ext().*field = value;
}

void TCellProperties::SetCellObject(quintptr value) { SetExtField(&TExtension::CellObject, value); }
void TCellProperties::SetGraphicObject(platform::TObject *value)
{
    // Whatever comes or goes may be an outline node.
    if (value != GraphicObject())
        TCellGraphic::NoteNodeChange();
    SetExtField(&TExtension::GraphicObject, value);
}
void TCellProperties::SetFontName(const QString &value) { SetExtField(&TExtension::FontName, value); }
void TCellProperties::SetBorderWidth(int value) { SetExtField(&TExtension::BorderWidth, value); }
void TCellProperties::SetBorderColor(platform::TColor value) { SetExtField(&TExtension::BorderColor, value); }
void TCellProperties::SetCalcType(TColumnCalcType value) { SetExtField(&TExtension::CalcType, value); }
void TCellProperties::SetCalcObject(platform::TObject *value) { SetExtField(&TExtension::CalcObject, value); }
void TCellProperties::SetNodeLevel(int value) { SetExtField(&TExtension::NodeLevel, value); }
void TCellProperties::SetEditor(TEditorType value) { SetExtField(&TExtension::Editor, value); }
void TCellProperties::SetControl(platform::TControl *value) { SetExtField(&TExtension::Control, value); }

void TCellProperties::SetBrushColor(platform::TColor value)
{
    if (platform::SetIfChanged(FBrushColor, value))
        RepaintOwner();
}

void TCellProperties::SetBrushColorTo(platform::TColor value)
{
    if (platform::SetIfChanged(FBrushColorTo, value))
        RepaintOwner();
}

// Bit-fields: compared and stored by hand.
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
    // Example: owner (5,3), spans 2 and 1, not the base: the base is (3,2). A span of -1 in either
    // direction gives the owner cell.
    if (!m_isBaseCell && FCellSpanX != -1 && FCellSpanY != -1)
        return {FOwnerCol - FCellSpanX, FOwnerRow - FCellSpanY};
    return {FOwnerCol, FOwnerRow};
}

void TCellProperties::SetCellSpanY(int value)
{
    FCellSpanY = value;
    // Zero and -1 spans store silently; only a block over rows is reported.
    if (value > 0 && FOwnerGrid)
        FOwnerGrid->NoteRowBlock();
}

void TCellProperties::Assign(const platform::TPersistent *source)
{
    const auto *other = dynamic_cast<const TCellProperties *>(source);
    if (!other) {
        // A source of another class goes to the inherited Assign.
        TPersistent::Assign(source);
        return;
    }
    m_isBaseCell = other->m_isBaseCell;
    FCellSpanX = other->FCellSpanX;
    // Through the setter, so a positive row span still reaches the owner.
    SetCellSpanY(other->FCellSpanY);
    FOwnerRow = other->FOwnerRow;
    FOwnerCol = other->FOwnerCol;
    // The owner cell is written directly, then the places are dropped once for both coordinates.
    if (FOwnerGrid)
        FOwnerGrid->ForgetPlaces();
    // Extension fields go through their setters: a source without an extension copies start
    // values, which make no extension here but overwrite an existing one.
    SetCellObject(other->CellObject());
    m_alignment = other->m_alignment;
    SetBorderColor(other->BorderColor());
    SetBorderWidth(other->BorderWidth());
    // Plain copies with no RepaintOwner.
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
