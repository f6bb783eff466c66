#pragma once
// The slim scroll strips: two thin strips of the grid's own, one along its
// right edge for the rows and one along its bottom edge for the columns,
// that show a flat thumb and scroll the grid by presses and drags. The
// grid makes them for ScrollType ssMetro (its own scroll bars then go).
//
// TSlimScrollMetrics and the functions after it are the strip's arithmetic,
// free of widgets: where the thumb stands, and where a press or a drag
// scrolls to. A strip whose grid has nothing to scroll (no scrollable rows,
// no rows at all, or a strip no longer than the first row) has no thumb and
// scrolls nothing.

#include "platform/controls/CustomControl.h"
#include "platform/core/Colors.h"

#include <QPointer>

namespace grid {

class TExtStringGrid;

// Along the strip, for rows (the horizontal strip: columns, widths, x).
struct TSlimScrollMetrics {
    int Length = 0;      // the strip's length
    int FixedSize = 0;   // the summed sizes of the fixed rows
    int FooterSize = 0;  // the summed sizes of the fixed footer rows
    int Count = 0;       // RowCount
    int FixedCount = 0;  // FixedRows
    int Visible = 0;     // fully visible scrollable rows
    int First = 0;       // the first scrolled row shown (TopRow)
    int FirstSize = 0;   // the size of row 0
    // Whether the strip can scroll at all (see above).
    bool Scrollable() const;
};

struct TSlimThumb {
    bool Shown = false;
    int Pos = 0;  // from the strip's start
    int Size = 0; // at least 20 pixels
};

TSlimThumb SlimThumb(const TSlimScrollMetrics &m);
// The first row after a press at Coord (along the strip): before the thumb
// one page back, after it one page on (never past the last page); on the
// thumb (or with nothing to scroll) First unchanged.
int SlimPressTarget(const TSlimScrollMetrics &m, int coord);
// The first row while the thumb, taken at StartCoord with StartFirst
// shown, is dragged to Coord.
int SlimDragTarget(const TSlimScrollMetrics &m, int startFirst, int startCoord, int coord);

enum TScrollDirection { sdVertical, sdHorizontal };

// A strip over the grid's cells (a child of its viewport). Color is the
// thumb's colour ($C0C0C0), ScrollWidth its thickness across the strip (4).
// Only the thumb is painted: the cells show around it.
class TScrollControl : public platform::TCustomControl {
public:
    TScrollControl(TExtStringGrid *grid, TScrollDirection direction, QWidget *parent);

    platform::TColor Color() const { return FColor; }
    void SetColor(platform::TColor value) override;
    int ScrollWidth() const { return FScrollWidth; }
    void SetScrollWidth(int value);
    TScrollDirection Direction() const { return FDirection; }

    // The strip's arithmetic as the grid stands now.
    TSlimScrollMetrics Metrics() const;
    TSlimThumb Thumb() const { return SlimThumb(Metrics()); }
    bool Dragging() const { return FDragging; }

protected:
    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;

private:
    int Along(int x, int y) const { return FDirection == sdVertical ? y : x; }
    void ScrollTo(int first);

    QPointer<TExtStringGrid> m_grid;
    TScrollDirection FDirection;
    platform::TColor FColor = 0xC0C0C0;
    int FScrollWidth = 4;
    bool FDragging = false;
    int FDragStart = 0;
    int FDragFirst = 0;
};

} // namespace grid
