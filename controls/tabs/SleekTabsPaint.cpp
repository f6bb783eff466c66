// The tab strip's painting: the frame composed on a bitmap with antialiased
// drawing (container, tabs, base line, active tab, dragged tab, buttons) and
// copied to the window in one go.

#include "controls/tabs/SleekTabs.h"
#include "controls/tabs/SleekTabsGuards.h"
#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/TickCount.h"

#include <QPainter>

namespace sleektabs {

using platform::TGPGraphics;

namespace {

// Converts an integer rectangle to the float form the graphics calls take, keeping Left and Top as
// the origin and using RectWidth and RectHeight for the size.
platform::TGPRectF GPRectF(const TRect &r)
{
    return platform::TGPRectF{float(r.Left), float(r.Top), float(RectWidth(r)), float(RectHeight(r))};
}

} // namespace

// ---- painting ------------------------------------------------------------------------------------

bool TCustomSleekTabs::InVisibleWindow(const TRect &r) const
{
    // Overlap test against the visible window, which spans FScrollOffset to width() +
    // FScrollOffset in strip coordinates; edges count as visible. With offset 100 and width 300, a
    // rect 50..99 is skipped, 90..120 is drawn, and one whose Left is 401 is skipped.
    return !(r.Right < FScrollOffset) && !(r.Left > width() + FScrollOffset);
}

void TCustomSleekTabs::ClipToTabContainer(TGPGraphics &canvas)
{
    // The old clip is dropped first so the new one replaces it rather than narrowing what a
    // previous call left.
    canvas.ResetClip();
    TRect clip = FTabContainerRect;
    // With overlay buttons the clip is the client area less the tab offsets, not
    // FTabContainerRect, so tabs may run under the buttons.
    if (FOptions->Display()->TabContainer()->OverlayButtons()) {
        TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
        clip = Rect(tabs->OffsetLeft(), tabs->OffsetTop(), width() - tabs->OffsetRight(),
                    height() - tabs->OffsetBottom());
    }
    canvas.SetClip(GPRectF(BidiRect(clip)), platform::CombineMode::Replace);
}

// Paints into FFrameSurface and FBackgroundSurface directly, so it works only while DrawCanvas has
// those pointers set; the surfaces list only decides which get the styled fill.
void TCustomSleekTabs::DrawContainerBackground(const std::vector<TGPGraphics *> &surfaces)
{
    const TRect client = Rect(0, 0, width(), height());
    // What lies behind the strip shows where the container is transparent:
    // the parent paints its own background (not its children) for our area.
    if (QWidget *parent = parentWidget()) {
        QImage behind(size(), QImage::Format_ARGB32_Premultiplied);
        behind.fill(Qt::transparent);
        // DrawWindowBackground renders only the parent's own background for our geometry, not its
        // other children.
        parent->render(&behind, QPoint(0, 0), QRegion(geometry()), QWidget::DrawWindowBackground);
        for (TGPGraphics *surface : {FFrameSurface, FBackgroundSurface}) {
            QPainter &p = surface->painter();
            p.save();
            p.setClipping(false);
            p.resetTransform();
            // Source composition, with clipping and transform off, replaces every pixel with the
            // backdrop instead of blending it over the previous frame's content.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, behind);
            p.restore();
        }
    }
    // A transparent container ends here, leaving the backdrop as the only background.
    if (FOptions->Display()->TabContainer()->TransparentBackground())
        return;
    TSleekTabsLookAndFeelStyle *style = FLookAndFeel->TabsContainer();
    for (TGPGraphics *surface : surfaces) {
        surface->FillRectangle(platform::TGPQtBrush(*style->GetBrush(client)), GPRectF(client));
        surface->DrawRectangle(platform::TGPPen(*style->GetPen()), GPRectF(client));
    }
}

bool TCustomSleekTabs::DrawCanvas()
{
    if (!ReadyToDraw())
        return false;
    const quint32 started = platform::GetTickCount();
    // Layout is redone when positions were invalidated, and on every frame of a movement animation
    // in normal display state, so moving tabs are placed before drawing.
    if (HasState(stsControlPositionsInvalidated) ||
        (HasState(stsAnimatingMovement) && GetTabDisplayState() == tdNormal)) {
        RemoveState(stsControlPositionsInvalidated);
        LayoutButtonControls();
        LayoutTabControls();
        // Tabs shown, hidden or resized since change whether the row
        // scrolls: the arrows say so in this frame, not after the next
        // mouse move.
        UpdateScrollButtonStates();
    }
    if (HasState(stsFirstPaint)) {
        RemoveState(stsFirstPaint);
        UpdateDrawStates(true);
    }
    // Both bitmaps follow the widget size each frame so the frame and the background cover the
    // whole client area.
    FCanvasBmp.Resize(width(), height());
    FBackgroundBmp.Resize(width(), height());
    bool drawn = false;
    {
        TGPGraphics frame(FCanvasBmp.image());
        TGPGraphics background(FBackgroundBmp.image());
        const auto smoothing = platform::SmoothingMode(FOptions->Display()->Tabs()->CanvasSmoothingMode());
        frame.SetSmoothingMode(smoothing);
        background.SetSmoothingMode(smoothing);
        FFrameSurface = &frame;
        FBackgroundSurface = &background;
        // Clears both surface pointers on every exit, an exception included, so they never point
        // at the stack objects after this block.
        struct SurfacesGone {
            TCustomSleekTabs &strip;
            ~SurfacesGone() { strip.FFrameSurface = strip.FBackgroundSurface = nullptr; }
        } surfacesGone{*this};
        try {
            const TRect client = Rect(0, 0, width(), height());
            std::vector<TGPGraphics *> fill;
            bool handled = false;
            // Each before-draw handler can claim its surface through handled; only unclaimed
            // surfaces get the default fill, and the same flag variable is passed to both calls.
            DoBeforeDrawItem(&frame, client, itTabContainer, -1, handled);
            if (!handled)
                fill.push_back(&frame);
            DoBeforeDrawItem(&background, client, itBackground, -1, handled);
            if (!handled)
                fill.push_back(&background);
            DrawContainerBackground(fill);
            DoAfterDrawItem(&background, client, itBackground, -1);

            const bool seeThrough = FOptions->Display()->Tabs()->SeeThroughTabs();
            const int active = ActiveTabIndex();
            const bool dragging = HasState(stsDragging);
            // Tabs are drawn from right to left, so each tab is painted over its right neighbour;
            // the active tab is skipped here and drawn later on top.
            for (int i = FTabs->Count() - 1; i >= 0; --i) {
                TSleekTabControl *control = GetTabControl(i);
                if (!Tab(i)->Visible() || i == active || !control || !InVisibleWindow(control->ControlRect()))
                    continue;
                ClipToTabContainer(frame);
                ISleekTabPolygonsPtr leaveOut;
                // Without see-through tabs, each tab gets the shapes that will be painted over it
                // later as areas to leave out: its left neighbour, and the active tab when that
                // sits directly to its right.
                if (!seeThrough) {
                    auto list = TSleekTabPolygons::Create();
                    const int left = GetLastVisibleTabIndex(i - 1);
                    // A dragged active tab is not drawn at its slot, so its shape is not left out
                    // of its neighbour.
                    if (left >= 0 && GetTabControl(left) && !(dragging && left == active)) {
                        ISleekTabPolygonsPtr polygons = GetTabControl(left)->GetPolygons();
                        if (polygons && polygons->GetPolygonCount() > 0)
                            list->AddPolygon(polygons->GetPolygons(0)->Polygon, nullptr, nullptr);
                    }
                    if (active == i + 1 && !dragging && GetTabControl(active)) {
                        ISleekTabPolygonsPtr polygons = GetTabControl(active)->GetPolygons();
                        if (polygons && polygons->GetPolygonCount() > 0)
                            list->AddPolygon(polygons->GetPolygons(0)->Polygon, nullptr, nullptr);
                    }
                    leaveOut = list;
                }
                control->DrawTo(frame, FLastMouseX, FLastMouseY, leaveOut);
            }

            TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
            // The base line is drawn after the inactive tabs and before the active one, so the
            // active tab covers it.
            if (tabs->BaseLineTabRegionOnly())
                ClipToTabContainer(frame);
            else
                frame.ResetClip();
            const platform::TGPPen baseLine(*FLookAndFeel->Tabs()->BaseLine()->GetPen());
            if (tabs->Orientation() == toTop) {
                // With tabs on top the line runs along the container's last row (Bottom - 1);
                // otherwise along its first row.
                const float y = float(FTabContainerRect.Bottom - 1);
                frame.DrawLine(baseLine, 0, y, float(width()), y);
            } else {
                const float y = float(FTabContainerRect.Top);
                frame.DrawLine(baseLine, 0, y, float(width()), y);
            }

            ClipToTabContainer(frame);
            if (active >= 0 && GetTabControl(active) && InVisibleWindow(GetTabControl(active)->ControlRect())) {
                // The active tab is not drawn when a drag object belongs to another dock control.
                const bool draggedAway = FDragTabObject && FDragTabObject->GetDockControl() !=
                                                               static_cast<ISleekTabDockControl *>(this);
                if (!draggedAway)
                    GetTabControl(active)->DrawTo(frame, FLastMouseX, FLastMouseY, nullptr);
            }

            // The dragged tab is drawn unclipped so it can show outside the tab container.
            frame.ResetClip();
            if (FDragTabControl)
                FDragTabControl->DrawTo(frame, FLastMouseX, FLastMouseY, nullptr);

            TSleekTabsAddButtonProperties *add = FOptions->Display()->AddButton();
            bool addHidden = false;
            if (FActiveDragTabObject &&
                FActiveDragTabObject->GetDockControl() == static_cast<ISleekTabDockControl *>(this) &&
                FActiveDragTabObject->GetHideAddButton())
                addHidden = true;
            if (FDragTabObject && FDragTabObject->GetHideAddButton())
                addHidden = true;
            // The add button is drawn only when it is visible, the strip is at least as wide as
            // the button, and no drag in progress asks to hide it.
            if (add->Visibility() != avNone && width() >= RectWidth(FAddButtonControl->ControlRect()) && !addHidden)
                FAddButtonControl->DrawTo(frame, FLastMouseX, FLastMouseY, nullptr);

            if (FOptions->Scrolling()->Enabled() && ScrollButtonShown()) {
                FScrollButtonLeftControl->DrawTo(frame, FLastMouseX, FLastMouseY, nullptr);
                FScrollButtonRightControl->DrawTo(frame, FLastMouseX, FLastMouseY, nullptr);
            }
            DoAfterDrawItem(&frame, client, itTabContainer, -1);
            drawn = true;
        } catch (...) {
            DoDebugLog(QStringLiteral("Canvas Draw: %d ms"),
                       {platform::TicksElapsed(started, platform::GetTickCount())});
            throw;
        }
    }
    DoDebugLog(QStringLiteral("Canvas Draw: %d ms"), {platform::TicksElapsed(started, platform::GetTickCount())});
    // False only when ReadyToDraw refused, in which case nothing is logged and the bitmap is not
    // touched.
    return drawn;
}

void TCustomSleekTabs::Paint()
{
    bool drawn = false;
    {
        // The guard's scope covers only DrawCanvas; the copy to the window happens after it ends.
        FlagGuard painting(FPainting);
        drawn = DrawCanvas();
    }
    // Without a complete frame the window keeps the previous one. The frame
    // is copied as it is, see-through pixels included; Qt limits the copy to
    // the region being painted.
    if (drawn)
        Canvas().CopyImage(0, 0, FCanvasBmp.image());
}

// Repaints after a move unless the component is still loading.
void TCustomSleekTabs::Moved()
{
    // The container shows what lies behind it, which changed.
    if (!ComponentState().Contains(csLoading))
        update();
}

} // namespace sleektabs
