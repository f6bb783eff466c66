#pragma once
// The properties of one grid cell: colours, font, alignment, merge data,
// the objects attached to the cell. A cell without any has none (the fast
// path: its object slot is empty).
//
// Compact on purpose: colours and small values are packed in the object
// itself; the fields few cells use (application object, graphic object,
// border, calculation, node level, editor, font name, embedded control)
// live in an extension made only when one of them leaves its start value.
//
// Owned by the cell's grid, which frees it with the cell. The setters of
// BrushColor, BrushColorTo, VAlignment and WordWrap repaint the cell that
// holds the properties when the value changed (none while they sit in a
// hidden row); the others only store. Merge data: see
// BaseGridCells.h. LiveCount() counts the instances alive in the process
// (tests compare it with the instances the grids can reach).

#include "grid/core/GridTypes.h"

#include "platform/core/Colors.h"
#include "platform/core/DrawingTypes.h"
#include "platform/core/Persistent.h"
#include "platform/core/Rect.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <typeinfo>

namespace platform {
class TControl;
}

namespace grid {

class TBaseGridCells;

class TCellProperties final : public platform::TPersistent {
public:
    // Joins no store by itself; marks the owner as holding cell properties.
    TCellProperties(TBaseGridCells *ownerGrid, int col, int row);
    ~TCellProperties() override;

    static int LiveCount();

    TBaseGridCells *OwnerGrid() const { return FOwnerGrid; }
    // The cell the properties were made for, or where the owner last found
    // them: rows and columns that move carry the properties along without
    // updating it. The repaints look up the cell that holds them now.
    int OwnerCol() const { return FOwnerCol; }
    void SetOwnerCol(int value);
    int OwnerRow() const { return FOwnerRow; }
    void SetOwnerRow(int value);

    quintptr CellObject() const { return m_ext ? m_ext->CellObject : 0; }
    void SetCellObject(quintptr value);
    platform::TObject *GraphicObject() const { return m_ext ? m_ext->GraphicObject : nullptr; }
    void SetGraphicObject(platform::TObject *value);

    platform::TBrushStyle BrushStyle() const { return static_cast<platform::TBrushStyle>(m_brushStyle); }
    void SetBrushStyle(platform::TBrushStyle value) { m_brushStyle = value; }
    platform::TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(platform::TColor value);
    platform::TColor BrushColorTo() const { return FBrushColorTo; }
    void SetBrushColorTo(platform::TColor value);

    // 0: the grid's font size.
    int FontSize() const { return FFontSize; }
    void SetFontSize(int value) { FFontSize = value; }
    // clNone: the grid's font colour.
    platform::TColor FontColor() const { return FFontColor; }
    void SetFontColor(platform::TColor value) { FFontColor = value; }
    platform::TFontStyles FontStyle() const { return m_fontStyle; }
    void SetFontStyle(platform::TFontStyles value) { m_fontStyle = value & 0xF; }
    // Empty: the grid's font name.
    QString FontName() const { return m_ext ? m_ext->FontName : QString(); }
    void SetFontName(const QString &value);

    int CellSpanX() const { return FCellSpanX; }
    void SetCellSpanX(int value) { FCellSpanX = value; }
    int CellSpanY() const { return FCellSpanY; }
    // A positive span tells the owner that it holds a block over rows.
    void SetCellSpanY(int value);
    bool IsBaseCell() const { return m_isBaseCell; }
    void SetIsBaseCell(bool value) { m_isBaseCell = value; }
    // The block's base cell: (OwnerCol - CellSpanX, OwnerRow - CellSpanY) for
    // a cell that is not its block's base, else the owner cell itself.
    platform::TPoint GetBaseCell() const;

    int BorderWidth() const { return m_ext ? m_ext->BorderWidth : 0; }
    void SetBorderWidth(int value);
    platform::TColor BorderColor() const { return m_ext ? m_ext->BorderColor : 0; }
    void SetBorderColor(platform::TColor value);

    platform::TAlignment Alignment() const { return static_cast<platform::TAlignment>(m_alignment); }
    void SetAlignment(platform::TAlignment value) { m_alignment = value; }
    TVAlignment VAlignment() const { return static_cast<TVAlignment>(m_vAlignment); }
    void SetVAlignment(TVAlignment value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    TCellGradientDirection GradientDirection() const { return static_cast<TCellGradientDirection>(m_gradient); }
    void SetGradientDirection(TCellGradientDirection value) { m_gradient = value; }

    // Paint pass in which the cell's merged block was last painted.
    int PaintID() const { return FPaintID; }
    void SetPaintID(int value) { FPaintID = value; }

    TColumnCalcType CalcType() const { return m_ext ? m_ext->CalcType : acNONE; }
    void SetCalcType(TColumnCalcType value);
    platform::TObject *CalcObject() const { return m_ext ? m_ext->CalcObject : nullptr; }
    void SetCalcObject(platform::TObject *value);
    int NodeLevel() const { return m_ext ? m_ext->NodeLevel : 0; }
    void SetNodeLevel(int value);
    TEditorType Editor() const { return m_ext ? m_ext->Editor : edNormal; }
    void SetEditor(TEditorType value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    platform::TControl *Control() const { return m_ext ? m_ext->Control : nullptr; }
    void SetControl(platform::TControl *value);

    // Copies IsBaseCell, the spans, the owner cell, CellObject, Alignment,
    // the border, BrushColor, BrushStyle, the font (colour, style, name,
    // size), ReadOnly, Editor, VAlignment, WordWrap, NodeLevel and Control;
    // not BrushColorTo, GradientDirection, the calculation, the graphic
    // object or the owner grid. Nothing is repainted.
    void Assign(const platform::TPersistent *source) override;

private:
    friend class TBaseGridCells;

    struct TExtension {
        quintptr CellObject = 0;
        platform::TObject *GraphicObject = nullptr;
        platform::TObject *CalcObject = nullptr;
        platform::TControl *Control = nullptr;
        QString FontName;
        int BorderWidth = 0;
        platform::TColor BorderColor = 0;
        int NodeLevel = 0;
        TColumnCalcType CalcType = acNONE;
        TEditorType Editor = edNormal;
    };
    TExtension &Ext();
    template <typename T>
    void SetExtField(T TExtension::*field, const T &value);
    void RepaintOwner();

    TBaseGridCells *FOwnerGrid;
    int FOwnerCol;
    int FOwnerRow;
    int FCellSpanX = -1;
    int FCellSpanY = -1;
    platform::TColor FBrushColor = platform::clNone;
    platform::TColor FBrushColorTo = platform::clNone;
    platform::TColor FFontColor = platform::clNone;
    int FFontSize = 0;
    int FPaintID = 0;
    unsigned m_fontStyle : 4 = 0;
    unsigned m_brushStyle : 2 = platform::bsSolid;
    unsigned m_alignment : 2 = platform::taLeftJustify;
    unsigned m_vAlignment : 2 = vtaTop;
    unsigned m_gradient : 1 = GradientVertical;
    bool m_wordWrap : 1;
    bool m_isBaseCell : 1 = true;
    bool m_readOnly : 1 = false;
    std::unique_ptr<TExtension> m_ext;
};

// The properties an object of a cell store is, or null. The class is final,
// so its type alone tells; scans over many cells skip dynamic_cast's walk
// of the class tree.
inline TCellProperties *AsCellProperties(platform::TObject *object)
{
    return object && typeid(*object) == typeid(TCellProperties) ? static_cast<TCellProperties *>(object) : nullptr;
}

} // namespace grid
