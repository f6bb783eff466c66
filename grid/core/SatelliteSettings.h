#pragma once
// Settings groups the grid owns whose own machinery (the footer strip, the
// search bar, sorting, grouping, filtering, drag and drop, balloons,
// progress bars, the focus frame, outline nodes) comes with later parts of
// the grid. Each holds the fields the cell model and the grid object read,
// copies itself with Assign (from its own class only; other sources are
// ignored) and reports changes through OnChange where the grid listens.

#include "grid/core/BehaviourSettings.h"
#include "grid/core/GridTypes.h"

#include "platform/core/Colors.h"
#include "platform/core/Persistent.h"
#include "platform/core/Property.h"

#include <QString>

#include <functional>

namespace grid {

class TExtGridCells;

enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint };

// The footer strip's settings. Visible and FooterStyle decide whether the
// grid's last row is its footer row: while both hold (visible, fixed last
// row) the grid has one fixed footer and does not paint its last row.
class TFloatingFooter : public platform::TPersistent {
public:
    explicit TFloatingFooter(TExtGridCells *grid = nullptr) : m_grid(grid) {}

    // Copies CalculateHiddenRows, Color, Column, CustomTemplate,
    // FooterStyle, ShowHint and Visible (through its setter).
    void Assign(const platform::TPersistent *source) override;

    bool Visible() const { return FVisible; }
    // Stores; FixedFooters := 1 while visible in the fixed-last-row style,
    // else 0; the grid's hidden last row follows; the grid repaints.
    void SetVisible(bool value);
    TFooterStyle FooterStyle() const { return FFooterStyle; }
    // Stores; the hidden last row follows (style fsFixedLastRow and
    // Visible); the grid repaints.
    void SetFooterStyle(TFooterStyle value);
    // The grid's last row is the footer row now.
    bool IsFixedLastRow() const { return FVisible && FFooterStyle == fsFixedLastRow; }

    PLATFORM_PROPERTY(bool, CalculateHiddenRows) = true;
    PLATFORM_PROPERTY(platform::TColor, Color) = platform::clBtnFace;
    PLATFORM_PROPERTY(platform::TColor, BorderColor) = platform::clNone;
    PLATFORM_PROPERTY(int, Column) = 0;
    PLATFORM_PROPERTY(QString, CustomTemplate);
    PLATFORM_PROPERTY(bool, ShowHint) = false;
    PLATFORM_PROPERTY(bool, EnableCalculation) = true;
    PLATFORM_PROPERTY(int, Height) = 22;

public:
    // Supplies the text of acCUSTOM cells when the grid has no handler.
    std::function<void(platform::TObject *Sender, int ACol, int ARow, QString &Value)> OnCalcFooter;

private:
    void Apply();

    TExtGridCells *m_grid;
    bool FVisible = false;
    TFooterStyle FFooterStyle = fsFixedLastRow;
};

enum TSortDirection { sdAscending, sdDescending };

// The sort settings the cell model keeps in step when columns move.
class TSortSettings : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(int, Column) = 0;
    PLATFORM_PROPERTY(int, Row) = 0;
    PLATFORM_PROPERTY(bool, Show) = false;
    PLATFORM_PROPERTY(bool, IndexShow) = false;
    PLATFORM_PROPERTY(TSortDirection, Direction) = sdAscending;
    // The painter's: the background of an index number, whether fixed
    // columns show sort glyphs, and the sorted column's header gradient
    // with its lower half (clNone: the header looks like the others). The
    // glyph pictures live with the grid widget (SortGlyphs).
    PLATFORM_PROPERTY(platform::TColor, IndexColor) = 0x00FFFF;
    PLATFORM_PROPERTY(bool, FixedCols) = false;
    PLATFORM_PROPERTY(platform::TColor, HeaderColor) = platform::clNone;
    PLATFORM_PROPERTY(platform::TColor, HeaderColorTo) = platform::clNone;
    PLATFORM_PROPERTY(platform::TColor, HeaderMirrorColor) = platform::clNone;
    PLATFORM_PROPERTY(platform::TColor, HeaderMirrorColorTo) = platform::clNone;
};

// The search bar's settings the grid reads.
class TSearchFooter : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    PLATFORM_PROPERTY(bool, AutoThemeAdapt) = false;
    PLATFORM_PROPERTY(platform::TColor, Color) = 0xFFFFFF;
    PLATFORM_PROPERTY(platform::TColor, ColorTo) = platform::clBtnFace;

public:
    platform::TNotifyEvent OnChange;

private:
    bool FVisible = false;
};

// Grouping: the group header and summary lines the cell borders read.
class TGrouping : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(bool, AutoCheckGroup) = false;
    PLATFORM_PROPERTY(bool, ShowGroupCount) = false;
    PLATFORM_PROPERTY(QString, GroupCountFormat);
    PLATFORM_PROPERTY(bool, HeaderUnderline) = false;
    PLATFORM_PROPERTY(platform::TColor, HeaderLineColor) = 0;
    PLATFORM_PROPERTY(int, HeaderLineWidth) = 1;
    PLATFORM_PROPERTY(bool, SummaryLine) = false;
    PLATFORM_PROPERTY(platform::TColor, SummaryLineColor) = 0;
    PLATFORM_PROPERTY(int, SummaryLineWidth) = 1;
};

// Outline nodes: the indent of one level.
enum TNodeType { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

class TCellNode : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(int, NodeIndent) = 12;
    PLATFORM_PROPERTY(TNodeType, NodeType) = cnXP;
};

// Drag and drop: what an OLE drop accepts.
class TDragDropSettings : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(bool, OleAcceptText) = true;
    PLATFORM_PROPERTY(bool, OleAcceptFiles) = true;
    PLATFORM_PROPERTY(bool, OleAcceptURLs) = true;
    PLATFORM_PROPERTY(bool, ShowCells) = true;
};

// Scrolling while something is dragged over the grid's margins.
class TDragScrollOptions : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(bool, Active) = false;
    PLATFORM_PROPERTY(int, InitialDelay) = 300;
    PLATFORM_PROPERTY(int, RepeatDelay) = 100;
    PLATFORM_PROPERTY(int, TopMargin) = 10;
    PLATFORM_PROPERTY(int, BottomMargin) = 10;
    PLATFORM_PROPERTY(int, LeftMargin) = 10;
    PLATFORM_PROPERTY(int, RightMargin) = 10;
};

// Balloon hints: switching Enable fires OnEnableChange.
class TBalloonSettings : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    bool Enable() const { return FEnable; }
    void SetEnable(bool value);

public:
    platform::TNotifyEvent OnEnableChange;

private:
    bool FEnable = false;
};

// The look of progress cells; every change fires OnChange.
class TGridProgressAppearance : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    platform::TColor CompleteColor() const { return FCompleteColor; }
    void SetCompleteColor(platform::TColor value);

public:
    platform::TNotifyEvent OnChange;

private:
    platform::TColor FCompleteColor = platform::clHighlight;
};

// The focus frame shown around an open editor.
class TFocusHelper : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(bool, Enabled) = false;
};

// The glyphs of the header filter buttons; every change fires OnChange.
class TFilterDropDown : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;

    PLATFORM_PROPERTY(bool, AutoSize) = false;
    PLATFORM_PROPERTY(int, Height) = 200;
    PLATFORM_PROPERTY(int, Width) = 0;

public:
    platform::TNotifyEvent OnChange;
};

// The grid's filter conditions (kept by the filter itself).
class TFilter : public platform::TPersistent {
public:
    void Assign(const platform::TPersistent *source) override;
    // Whether a condition is set for the column; the conditions come with
    // filtering, so none is yet.
    bool HasFilter(int col) const
    {
        Q_UNUSED(col)
        return false;
    }
};

} // namespace grid
