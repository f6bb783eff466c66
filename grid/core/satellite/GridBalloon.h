#pragma once
// The grid's balloon: a floating window of our own that shows the balloon
// of the cell under the mouse (a title, an icon and a text), asking the grid
// for them through a callback when it is about to show.
//
// The grid tells it where the mouse is (MouseOverCell); the balloon pops
// away when the mouse comes over another cell, and shows after
// InitialDelay (ReshowDelay when a balloon was showing a moment before),
// for AutoHideDelay. -1 keeps the defaults (500, 100 and 5000 ms). The
// colours clNone keep the hint colours; a Transparency above 0 shows the
// window at the constant opacity 255 - Transparency. The texts follow the
// cut rules of SatelliteText.h; at most 300 pixels wide.

#include "grid/core/CellGraphic.h"

#include "platform/controls/OverlayWindow.h"
#include "platform/core/TimerService.h"

#include <functional>

namespace grid {

class TBalloonSettings;

// What the grid answers when asked: false or an empty text shows nothing.
struct TBalloonContent {
    QString Title = QStringLiteral(" ");
    QString Text;
    TBalloonIcon Icon = biInfo;
};
using TBalloonTextEvent = std::function<bool(int col, int row, TBalloonContent &content)>;

class TGridBalloon : public platform::TOverlayWindow {
public:
    TGridBalloon(QWidget *owner, const TBalloonSettings &settings);

    // The cell (displayed column, row; -1 none) under the mouse at a screen
    // point.
    void MouseOverCell(int col, int row, const platform::TPoint &screenPos);
    // Hides the balloon and forgets the cell (the mouse left the grid).
    void Pop();

    TBalloonTextEvent OnGetText;

    // The cell whose balloon was shown last; (-1, -1) none.
    platform::TPoint LastCell() const { return FLastCell; }
    const TBalloonContent &Content() const { return FContent; }
    bool Showing() const { return isVisible(); }
    bool Waiting() const { return m_show.Pending(); }

    static constexpr int MaxTipWidth = 300;

protected:
    void Paint() override;

private:
    void ShowNow();
    int Delay(int value, int fallback) const { return value < 0 ? fallback : value; }

    const TBalloonSettings &m_settings;
    platform::TScheduledTick m_show;
    platform::TScheduledTick m_hide;
    platform::TPoint FCell{-1, -1};
    platform::TPoint FLastCell{-1, -1};
    platform::TPoint FScreenPos;
    TBalloonContent FContent;
    bool FRecentlyShown = false;
};

} // namespace grid
