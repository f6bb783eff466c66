#pragma once
// The floating footer's strip: a panel docked along the grid's bottom edge,
// below its cells, that does not scroll with the rows. By the grid's
// FloatingFooter.FooterStyle it shows the grid's last row kept under the
// scrolled columns (fsFixedLastRow), one column of the current row
// (fsColumnPreview), a template filled from the current row as markup text
// (fsCustomPreview), or what the grid's OnFooterPaint draws (fsCustomPaint).
//
// The column area is as wide as the fixed columns and the columns from the
// grid's left column on; the rest shows the grid's colour. A press and
// release reports the grid's OnClick and OnClickCell (last row, column
// under the mouse); with ShowHint the strip asks the grid's OnGridHint for
// the column under the mouse.

#include "platform/controls/CustomControl.h"

#include <QPointer>

namespace grid {

class TExtStringGrid;

class TFooterPanel : public platform::TCustomControl {
public:
    explicit TFooterPanel(TExtStringGrid *grid);

    // The width of the column area (see above).
    int StripWidth() const;
    // The displayed column whose span in the strip holds X; -1 beyond the
    // last column.
    int ColumnAt(int x) const;
    // The column whose hint is showing, -1 none.
    int LastHintX() const { return FLastHintX; }
    TExtStringGrid *Grid() const { return m_grid.data(); }

protected:
    void Paint() override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    bool HintShow(platform::THintInfo &info) override;

private:
    // The columns in strip order: the fixed ones, then from the left column.
    template <typename F>
    void ForEachColumn(F &&visit) const;
    void PaintFixedLastRow(platform::TCanvas &c, int stripWidth);
    void PaintPreviewFrame(platform::TCanvas &c, int stripWidth);
    platform::TRect Mirror(const platform::TRect &r) const;

    QPointer<TExtStringGrid> m_grid;
    int FLastHintX = -1;
};

} // namespace grid
