/*
 * Builds the tab strip's drawable parts: tabs, the add button and the two scroll buttons. Each
 * part keeps a rectangle that SetPosition can move with easing, and AnimateMovement advances it
 * from the tick count. TSleekTabControlPropertyItems blends look values such as colours, alphas,
 * font size and outline width from a start look to a stop look. SetDrawState starts that blend,
 * and AnimateStyle advances it and drops the cached brushes and pens built from the current
 * values. Drawing and hit testing go through GetPolygons, which takes shapes from the host when it
 * supplies them and otherwise builds default outlines. AskBeforeDraw and TellAfterDraw let the
 * host take over or follow each drawn part.
 */
#include "controls/tabs/SleekTabsControls.h"

#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/SysUtils.h"
#include "platform/core/TickCount.h"
#include "platform/graphics/ImageList.h"

#include <algorithm>

namespace sleektabs {

using platform::TGPGraphics;

namespace {

// Rounds through platform::Round and then narrows to int; used for eased percentages, eased
// offsets and measured text widths.
int RoundInt(double value) { return static_cast<int>(platform::Round(value)); }

// Turns an edge-based rect into origin-plus-size floats; Rect(10,5,30,25) becomes {10,5,20,20}.
platform::TGPRectF GPRectF(const TRect &r)
{
    return platform::TGPRectF{float(r.Left), float(r.Top), float(RectWidth(r)), float(RectHeight(r))};
}

// Builds a closed path with alternate fill from the polygon's points, for use as a clip region in
// DrawTo.
platform::TGPGraphicsPath PathOf(const TPolygon &polygon)
{
    std::vector<platform::TGPPoint> points;
    points.reserve(std::size_t(polygon.size()));
    for (const TPoint &p : polygon)
        points.push_back(platform::TGPPoint{p.X, p.Y});
    platform::TGPGraphicsPath path(platform::FillMode::Alternate);
    path.AddPolygon(points);
    return path;
}

// Right and bottom edges are exclusive: for Rect(0,0,10,10), x = 10 lies outside.
bool PointInRect(const TRect &r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Both gradient points share x = 0, so the colour changes only from the rect's top to its bottom.
QBrush VerticalGradient(const TRect &r, quint32 top, quint32 bottom)
{
    return platform::TGPLinearGradientBrush(platform::TGPPoint{0, r.Top}, platform::TGPPoint{0, r.Bottom}, top,
                                            bottom)
        .qtBrush();
}

// Fill for a tab or button body, from the current start and stop colours with their own alphas.
QBrush CurrentFill(const TRect &r, const TSleekTabControlProperties &p)
{
    return VerticalGradient(r, MakeGDIPColor(p.StartColor, quint8(p.StartAlpha)),
                            MakeGDIPColor(p.StopColor, quint8(p.StopAlpha)));
}

QPen CurrentOutline(const TSleekTabControlProperties &p)
{
    return platform::TGPPen(MakeGDIPColor(p.OutlineColor, quint8(p.OutlineAlpha)), p.OutlineSize).qtPen();
}

} // namespace

// ---- TBaseSleekTabsControl ----------------------------------------------------

TBaseSleekTabsControl::TBaseSleekTabsControl(ISleekTabs *sleekTabs) : FSleekTabs(sleekTabs) {}

// With FOverrideBidi the stored rect is used as is; otherwise the host mirrors it for its bidi
// mode.
TRect TBaseSleekTabsControl::BiDiControlRect() const
{
    return FOverrideBidi ? FControlRect : FSleekTabs->BidiRect(FControlRect);
}

// Reports a control-state change that is not tied to a particular tab.
void TBaseSleekTabsControl::DoChanged() { FSleekTabs->DoOnChange(nullptr, tcControlState); }

// A part host is asked through DoGetControlPolygons, which also receives this control; any other
// host gets the plain event. A null result tells the caller to build its default shape. Entries
// the host left without a brush or pen get the control's defaults, so the returned set can be
// drawn directly.
ISleekTabPolygonsPtr TBaseSleekTabsControl::InternalGetPolygons(TSleekTabItemType controlType,
                                                                QBrush *defaultBrush, QPen *defaultPen)
{
    ISleekTabPolygonsPtr polygons;
    const TTabOrientation orientation = Options()->Display()->Tabs()->Orientation();
    if (auto *host = dynamic_cast<ISleekTabsPartHost *>(FSleekTabs))
        host->DoGetControlPolygons(this, FControlRect, controlType, orientation, polygons);
    else
        FSleekTabs->DoOnGetControlPolygons(FControlRect, controlType, orientation, polygons);
    if (!polygons)
        return nullptr;
    for (int i = 0; i < polygons->GetPolygonCount(); ++i) {
        TSleekTabPolygon *entry = polygons->GetPolygons(i);
        if (!entry->Brush)
            entry->Brush = defaultBrush;
        if (!entry->Pen)
            entry->Pen = defaultPen;
    }
    return polygons;
}

// Returns false when no movement was started (FStartTicks 0) or the movement is over. Elapsed time
// is clamped to the duration, so the last step lands exactly on FEndRect; with 200 ms and 250 ms
// elapsed, 200 is used.
bool TBaseSleekTabsControl::AnimateMovement()
{
    if (FStartTicks == 0 || FCurrentTickCount >= FAnimationTime)
        return false;
    FCurrentTickCount = std::min(platform::TicksElapsed(FStartTicks, platform::GetTickCount()), FAnimationTime);
    FControlRect = TransformRect(FStartRect, FEndRect, FCurrentTickCount, FAnimationTime, FEaseType);
    return true;
}

// Always applies the scroll offset, unlike ControlScrollRect, which does so only for scrollable
// controls.
TRect TBaseSleekTabsControl::ControlRectScrolled() { return FSleekTabs->ScrollRect(FControlRect); }

// A point hits the control when it lies in any of its polygons, including host-supplied ones.
bool TBaseSleekTabsControl::ContainsPoint(const TPoint &pt)
{
    ISleekTabPolygonsPtr polygons = GetPolygons();
    if (!polygons)
        return false;
    for (int i = 0; i < polygons->GetPolygonCount(); ++i)
        if (PointInPolygon(polygons->GetPolygons(i)->Polygon, pt.X, pt.Y))
            return true;
    return false;
}

// Pattern points are written relative to the rect, with 0..w and 0..h spanning it. GeneratePolygon
// places them using the scrolled rect and the tab orientation.
TPolygon TBaseSleekTabsControl::NewPolygon(const TRect &controlRect, std::initializer_list<TPoint> polygon,
                                           TTabOrientation orientation)
{
    return GeneratePolygon(ControlScrollRect(controlRect), polygon, orientation);
}

// The base ignores time and ease. It stores the state and notifies only on a real change or when
// forced.
void TBaseSleekTabsControl::SetDrawState(TDrawState value, int, TSleekTabsEaseType, bool forceUpdate)
{
    if (forceUpdate || value != FDrawState) {
        FDrawState = value;
        DoChanged();
    }
}

// The first call, or any call with ttNone, jumps straight to the rect. Later eased calls animate
// from the current, possibly mid-flight, rect to the new one. A target equal to the running end
// rect is ignored, so repeated calls do not restart the movement.
void TBaseSleekTabsControl::SetPosition(const TRect &rect, quint32 animationTime, TSleekTabsEaseType easeType)
{
    FEaseType = easeType;
    FAnimationTime = animationTime;
    if (FPositionInitialised && easeType != ttNone) {
        if (SameRect(rect, FEndRect))
            return;
        FEndRect = rect;
        FStartRect = FControlRect;
        FStartTicks = platform::GetTickCount();
        FCurrentTickCount = 0;
        return;
    }
    FPositionInitialised = true;
    // Before the jump, FinishAnimation lets a subclass complete its own transition; tabs complete
    // their style blend here.
    FinishAnimation();
    FControlRect = rect;
    FStartRect = rect;
    FEndRect = rect;
    // Start and elapsed equal to the duration: the movement is over.
    FStartTicks = FAnimationTime;
    FCurrentTickCount = FAnimationTime;
}

// These four setters change one size or edge of the current rect and pass the result to
// SetPosition. For example, SetLeft(50) on Rect(10,0,40,20) targets Rect(50,0,80,20), keeping the
// width of 30.
void TBaseSleekTabsControl::SetHeight(int value, quint32 animationTime, TSleekTabsEaseType easeType)
{
    const TRect &r = FControlRect;
    SetPosition(Rect(r.Left, r.Top, r.Right, r.Top + value), animationTime, easeType);
}

void TBaseSleekTabsControl::SetWidth(int value, quint32 animationTime, TSleekTabsEaseType easeType)
{
    const TRect &r = FControlRect;
    SetPosition(Rect(r.Left, r.Top, r.Left + value, r.Bottom), animationTime, easeType);
}

void TBaseSleekTabsControl::SetLeft(int value, quint32 animationTime, TSleekTabsEaseType easeType)
{
    const TRect &r = FControlRect;
    SetPosition(Rect(value, r.Top, value + RectWidth(r), r.Bottom), animationTime, easeType);
}

void TBaseSleekTabsControl::SetTop(int value, quint32 animationTime, TSleekTabsEaseType easeType)
{
    const TRect &r = FControlRect;
    SetPosition(Rect(r.Left, value, r.Right, value + RectHeight(r)), animationTime, easeType);
}

// Mirrors the shape horizontally inside the bidi control rect only when the host's bidi mode is
// right-to-left.
TPolygon TBaseSleekTabsControl::BidiPolygon(const TPolygon &polygon) const
{
    return IsRightToLeft(FSleekTabs->GetBiDiMode()) ? HorzFlipPolygon(BiDiControlRect(), polygon) : polygon;
}

// Only controls with FScrollableControl follow the scroll offset; the tab constructor sets it.
TRect TBaseSleekTabsControl::ControlScrollRect(const TRect &r) const
{
    return FScrollableControl ? FSleekTabs->ScrollRect(r) : r;
}

// Mirrors only for right-to-left modes, whatever FOverrideBidi says.
TRect TBaseSleekTabsControl::BidiSubRect(const TRect &r) const
{
    return IsRightToLeft(FSleekTabs->GetBiDiMode()) ? FSleekTabs->BidiRect(r) : r;
}

// The host may draw the part itself; true means it did, and the caller skips its own drawing.
bool TBaseSleekTabsControl::AskBeforeDraw(TGPGraphics &canvas, const TRect &rect, TSleekTabItemType type,
                                          int tabIndex)
{
    bool handled = false;
    FSleekTabs->DoOnBeforeDrawItem(&canvas.painter(), rect, type, tabIndex, handled);
    return handled;
}

// In DrawTo, the whole tab, the text and the close button get this call even when the host drew
// them. DrawImage skips it in that case.
void TBaseSleekTabsControl::TellAfterDraw(TGPGraphics &canvas, const TRect &rect, TSleekTabItemType type,
                                          int tabIndex)
{
    FSleekTabs->DoOnAfterDrawItem(&canvas.painter(), rect, type, tabIndex);
}

// ---- TSleekTabControlPropertyItems ---------------------------------------------

void TSleekTabControlPropertyItems::SetProperties(TSleekTabsLookAndFeelStyle *style,
                                                  TSleekTabsLookAndFeelBaseFont *styleFont,
                                                  TSleekTabsLookAndFeelBaseFont *defaultFont, int animationTimeMS,
                                                  TSleekTabsEaseType easeType)
{
    // The default font wins over the style font. When neither exists, a default-constructed font
    // supplies the values and is destroyed on return.
    FEaseType = easeType;
    std::unique_ptr<TSleekTabsLookAndFeelBaseFont> temporary;
    TSleekTabsLookAndFeelBaseFont *font = defaultFont ? defaultFont : styleFont;
    if (!font) {
        temporary = std::make_unique<TSleekTabsLookAndFeelBaseFont>(nullptr);
        font = temporary.get();
    }
    TSleekTabControlProperties stop;
    stop.FontColor = font->Color();
    stop.FontAlpha = font->Alpha();
    stop.FontName = font->Name();
    stop.FontSize = font->Size();
    stop.TextRendoringMode = font->TextRendoringMode();
    // Without a style, the colour, alpha and outline values keep the defaults of a fresh
    // TSleekTabControlProperties.
    if (style) {
        stop.StartColor = style->StartColor();
        stop.StopColor = style->StopColor();
        stop.OutlineColor = style->OutlineColor();
        stop.OutlineSize = style->OutlineSize();
        stop.OutlineAlpha = style->OutlineAlpha();
        stop.StartAlpha = style->StartAlpha();
        stop.StopAlpha = style->StopAlpha();
    }
    FStopTabProperties = stop;
    // The new transition starts from the current values, so changing state mid-blend carries on
    // smoothly from where the look is now.
    FStartTabProperties = FCurrentTabProperties;
    FStartTickCount = platform::GetTickCount();
    FCurrentTickCount = 0;
    // A negative duration is treated as 0. With ttNone the stop look is applied at once through a
    // forced step.
    if (easeType != ttNone) {
        FEndTickCount = quint32(std::max(animationTimeMS, 0));
    } else {
        FEndTickCount = 0;
        TransformColors(true);
    }
}

// A forced step applies the stop look fully (percent 100). Otherwise the step eases elapsed time
// onto 0..100. For example, 100 ms into a 200 ms blend gives 50 on a linear curve, and each value
// lands halfway. The return value reports whether anything was recomputed, which tells callers to
// rebuild brushes and pens.
bool TSleekTabControlPropertyItems::TransformColors(bool forceUpdate)
{
    int percent = 100;
    if (!forceUpdate) {
        // Not started, or already at the end: nothing to do.
        if (FStartTickCount == 0 || FCurrentTickCount >= FEndTickCount)
            return false;
        FCurrentTickCount =
            std::min(platform::TicksElapsed(FStartTickCount, platform::GetTickCount()), FEndTickCount);
        percent = RoundInt(CalculateEase(FCurrentTickCount, 0, 100, FEndTickCount, FEaseType));
    }
    const TSleekTabControlProperties &a = FStartTabProperties;
    const TSleekTabControlProperties &b = FStopTabProperties;
    TSleekTabControlProperties &c = FCurrentTabProperties;
    c.FontColor = TransformColour(a.FontColor, b.FontColor, percent);
    c.StartColor = TransformColour(a.StartColor, b.StartColor, percent);
    c.StopColor = TransformColour(a.StopColor, b.StopColor, percent);
    c.OutlineColor = TransformColour(a.OutlineColor, b.OutlineColor, percent);
    c.FontAlpha = quint8(TransformInteger(a.FontAlpha, b.FontAlpha, percent));
    c.FontSize = TransformInteger(a.FontSize, b.FontSize, percent);
    c.StartAlpha = TransformInteger(a.StartAlpha, b.StartAlpha, percent);
    c.StopAlpha = TransformInteger(a.StopAlpha, b.StopAlpha, percent);
    c.OutlineAlpha = TransformInteger(a.OutlineAlpha, b.OutlineAlpha, percent);
    c.OutlineSize = TransformSingle(a.OutlineSize, b.OutlineSize, percent);
    // Font name and rendering mode are not blended: drawing takes them from
    // the stop look.
    return true;
}

// ---- TSleekTabControl -----------------------------------------------------------

TSleekTabControl::TSleekTabControl(ISleekTabs *sleekTabs, ISleekTab *tabInterface)
    : TBaseSleekTabsControl(sleekTabs), FSleekTab(tabInterface),
      FSleekTabControlPropertyItems(std::make_unique<TSleekTabControlPropertyItems>())
{
    // Tabs move with the scroll offset, unlike buttons.
    FControlType = itTab;
    FScrollableControl = true;
}

TSleekTabControl::~TSleekTabControl() = default;

// EndAnimation ends the style blend, then AnimateStyle drops the cached brush and pen if
// TransformColors still reports a step.
void TSleekTabControl::FinishAnimation()
{
    FSleekTabControlPropertyItems->EndAnimation();
    AnimateStyle();
}

// Flags, not resets: GetTabBrush and GetTabPen discard and rebuild on their next call.
void TSleekTabControl::Invalidate()
{
    FPenInvalidated = true;
    FBrushInvalidated = true;
}

// One blend step; the cached drawing objects are invalidated only when the values changed.
bool TSleekTabControl::AnimateStyle()
{
    const bool moved = FSleekTabControlPropertyItems->TransformColors(false);
    if (moved)
        Invalidate();
    return moved;
}

// Ticks are needed for movement, a style blend, an animated modified glow, any rendered spinner,
// or an image spinner with more than one frame.
bool TSleekTabControl::NeedsTicks() const
{
    if (TBaseSleekTabsControl::NeedsTicks() || FSleekTabControlPropertyItems->Transitioning())
        return true;
    if (!FSleekTab)
        return false;
    if (FSleekTab->GetModified() && Options()->Display()->TabModifiedGlow()->Style() != msNone)
        return true;
    const TSleekTabSpinnerState spinner = FSleekTab->GetSpinnerState();
    if (spinner == tssRenderedUpload || spinner == tssRenderedDownload)
        return true;
    const platform::TCustomImageList *frames = GetSpinnerImageList();
    return spinner != tssNone && frames && frames->Count() > 1;
}

void TSleekTabControl::SetDrawState(TDrawState value, int animationTimeMS, TSleekTabsEaseType easeType,
                                    bool forceUpdate)
{
    if (forceUpdate || value != FDrawState) {
        TSleekTabsLookAndFeelTab *tabs = LookAndFeel()->Tabs();
        // Picks the look for the new state; any state other than active or hot uses the not-active
        // look.
        FTabProperties = value == dsActive ? tabs->Active() : value == dsHot ? tabs->Hot() : tabs->NotActive();
        // A font flagged UseDefaultFont passes the tabs' default font, which SetProperties prefers
        // over the style font.
        TSleekTabsLookAndFeelBaseFont *defaultFont =
            FTabProperties->Font()->UseDefaultFont() ? tabs->DefaultFont() : nullptr;
        FSleekTabControlPropertyItems->SetProperties(FTabProperties->Style(), FTabProperties->Font(), defaultFont,
                                                     animationTimeMS, easeType);
        Invalidate();
    }
    // FDrawState is still the old value here, so the base sees the change, stores it and notifies.
    TBaseSleekTabsControl::SetDrawState(value, animationTimeMS, easeType, forceUpdate);
}

// Unlike DoChanged, this notification names the tab so the host knows whose close button changed.
void TSleekTabControl::SetCloseButtonState(TDrawState value)
{
    if (value == FCloseButtonState)
        return;
    FCloseButtonState = value;
    FSleekTabs->DoOnChange(FSleekTab ? FSleekTab->GetTab() : nullptr, tcControlState);
}

// Rebuilt lazily after Invalidate. The gradient uses FControlRect's top and bottom as they are
// when it is rebuilt.
QBrush *TSleekTabControl::GetTabBrush()
{
    if (FBrushInvalidated) {
        FBrushInvalidated = false;
        FTabBrush.reset();
    }
    if (!FTabBrush)
        FTabBrush = std::make_unique<QBrush>(
            CurrentFill(FControlRect, FSleekTabControlPropertyItems->CurrentTabProperties()));
    return FTabBrush.get();
}

QPen *TSleekTabControl::GetTabPen()
{
    if (FPenInvalidated) {
        FPenInvalidated = false;
        FTabPen.reset();
    }
    if (!FTabPen)
        FTabPen = std::make_unique<QPen>(CurrentOutline(FSleekTabControlPropertyItems->CurrentTabProperties()));
    return FTabPen.get();
}

// Host shapes come first. The default outline is a trapezoid with rounded top corners; for w = 100
// and h = 30, the top runs from (16,0) to (84,0), the feet sit at (0,30) and (100,30), and the
// sides slope through (4,27) and (12,3).
ISleekTabPolygonsPtr TSleekTabControl::GetPolygons()
{
    if (ISleekTabPolygonsPtr own = InternalGetPolygons(itTab, GetTabBrush(), GetTabPen()))
        return own;
    const int w = RectWidth(FControlRect), h = RectHeight(FControlRect);
    // The pattern is symmetric about w/2, so it needs no BidiPolygon pass.
    const TPolygon shape = NewPolygon(BiDiControlRect(),
                                      {{0, h},
                                       {4, h - 3},
                                       {12, 3},
                                       {13, 2},
                                       {14, 1},
                                       {16, 0},
                                       {w - 16, 0},
                                       {w - 14, 1},
                                       {w - 13, 2},
                                       {w - 12, 3},
                                       {w - 4, h - 3},
                                       {w, h}},
                                      Options()->Display()->Tabs()->Orientation());
    auto polygons = TSleekTabPolygons::Create();
    polygons->AddPolygon(shape, GetTabBrush(), GetTabPen());
    return polygons;
}

// Right-aligned inside the content offset. For example, with Right 200, ContentOffsetRight 10,
// button width 14 and horizontal offset 2, left is 174 and the rect spans 174..188. The vertical
// offset is measured down from the tab top.
TRect TSleekTabControl::GetCloseButonRect() const
{
    TSleekTabsDisplayOptions *display = Options()->Display();
    TSleekTabsCloseButtonProperties *close = display->CloseButton();
    const int left = FControlRect.Right - display->Tabs()->ContentOffsetRight() - close->Width() -
                     close->Offsets()->Horizontal();
    const int top = FControlRect.Top + close->Offsets()->Vertical();
    return Rect(left, top, left + close->Width(), top + close->Height());
}

// The cross is drawn inside the button rect, shrunk by CrossRadialOffset through ContractRect.
TRect TSleekTabControl::GetCloseButtonCrossRect() const
{
    return ContractRect(GetCloseButonRect(), Options()->Display()->CloseButton()->CrossRadialOffset());
}

// Checks run in this order: width auto-hide (inactive tabs only), the tab's own hide flag, then
// the visibility option. Pinned tabs never show the button. For example, width 60 with offsets 10
// and 10 leaves room 40; an AutoHideWidth of 40 hides the button unless the tab is active.
bool TSleekTabControl::CloseButtonVisible() const
{
    TSleekTabsDisplayOptions *display = Options()->Display();
    const bool active = FSleekTab && FSleekTab->GetActive();
    const int room = RectWidth(FControlRect) - display->Tabs()->ContentOffsetRight() - display->Tabs()->ContentOffsetLeft();
    if (!active && room <= display->CloseButton()->AutoHideWidth())
        return false;
    if (FSleekTab && FSleekTab->GetHideCloseButton())
        return false;
    const bool pinned = FSleekTab && FSleekTab->GetPinned();
    switch (display->CloseButton()->Visibility()) {
    case bvAll: return !pinned;
    case bvActive: return !pinned && FDrawState == dsActive;
    case bvNever: return false;
    }
    return false;
}

// Shown only when images are enabled and the index is inside the list.
bool TSleekTabControl::ImageVisible(platform::TCustomImageList *imageList, int imageIndex) const
{
    return Options()->Display()->Tabs()->ShowImages() && imageList && imageIndex >= 0 &&
           imageIndex < imageList->Count();
}

// Only the image spinner states have a frame list; rendered spinners and tssNone give null.
platform::TCustomImageList *TSleekTabControl::GetSpinnerImageList() const
{
    if (!FSleekTab)
        return nullptr;
    switch (FSleekTab->GetSpinnerState()) {
    case tssImageUpload: return FSleekTabs->GetImagesSpinnerUpload();
    case tssImageDownload: return FSleekTabs->GetImagesSpinnerDownload();
    default: return nullptr;
    }
}

// Lays out image, text and close button from left to right inside the content offsets, then
// mirrors and scrolls every rect. The close rect is computed even when the button is hidden,
// because GetTabWidthByContent reads it.
TTabContentRects TSleekTabControl::CalculateRects() const
{
    TTabContentRects r;
    TSleekTabsDisplayOptions *display = Options()->Display();
    TSleekTabsOptions *tabs = display->Tabs();
    r.CloseButtonRect = GetCloseButonRect();
    r.CloseButtonCrossRect = GetCloseButtonCrossRect();
    const bool closeVisible = CloseButtonVisible();
    // The text stops one pixel left of a visible close button.
    const int textRight = closeVisible ? r.CloseButtonRect.Left - 1 : FControlRect.Right - tabs->ContentOffsetRight();
    int leftOffset = FControlRect.Left + tabs->ContentOffsetLeft();

    platform::TCustomImageList *images = FSleekTabs->GetImages();
    platform::TCustomImageList *overlays = FSleekTabs->GetImagesOverlay();
    r.NormalImageVisible = ImageVisible(images, FSleekTab ? FSleekTab->GetImageIndex() : -1);
    r.OverlayImageVisible = ImageVisible(overlays, FSleekTab ? FSleekTab->GetImageIndexOverlay() : -1);
    const TSleekTabSpinnerState spinner = FSleekTab ? FSleekTab->GetSpinnerState() : tssNone;
    // Spinners are never shown at design time.
    r.SpinnerVisible = spinner != tssNone && !Designing();

    int imageWidth = 0, imageHeight = 0;
    if (r.SpinnerVisible) {
        // Any spinner state other than rendered upload takes the download position's size, image
        // states included.
        TSleekTabsControlPosition *pos = spinner == tssRenderedUpload ? display->TabSpinners()->Upload()->Position()
                                                                      : display->TabSpinners()->Download()->Position();
        imageWidth = pos->Width();
        imageHeight = pos->Height();
    }
    const bool normalShows =
        r.NormalImageVisible && (!r.SpinnerVisible || !display->TabSpinners()->HideImagesWhenSpinnerVisible());
    // The image slot grows to the largest of the spinner, the normal image list and the overlay
    // list.
    if ((normalShows || r.OverlayImageVisible) && images) {
        imageWidth = std::max(imageWidth, images->Width());
        imageHeight = std::max(imageHeight, images->Height());
    }
    if (r.OverlayImageVisible && overlays) {
        imageWidth = std::max(imageWidth, overlays->Width());
        imageHeight = std::max(imageHeight, overlays->Height());
    }

    const int width = RectWidth(FControlRect), height = RectHeight(FControlRect);
    const bool pinned = FSleekTab && FSleekTab->GetPinned();
    // When the slot would pass the text's right edge, every image and the spinner are hidden, and
    // the text keeps the full width.
    if (leftOffset + imageWidth > textRight) {
        r.NormalImageVisible = r.OverlayImageVisible = r.SpinnerVisible = false;
    } else {
        // Vertically centred: with height 30 and image height 16, top is Top + 15 - 8 = Top + 7.
        const int top = FControlRect.Top + height / 2 - imageHeight / 2;
        // Pinned tabs without text centre the image across the whole tab width and leave
        // leftOffset unmoved.
        if (pinned && !tabs->ShowPinnedTabText()) {
            const int left = FControlRect.Left + width / 2 - imageWidth / 2;
            r.ImageRect = Rect(left, top, left + imageWidth, top + imageHeight);
        } else {
            r.ImageRect = Rect(leftOffset, top, leftOffset + imageWidth, top + imageHeight);
            // A one-pixel gap separates the image from the text.
            leftOffset += imageWidth + 1;
        }
    }
    // Text needs at least 5 pixels, and pinned tabs show it only when ShowPinnedTabText is set.
    r.TextVisible = (!pinned || tabs->ShowPinnedTabText()) && textRight - leftOffset >= 5;
    if (r.TextVisible)
        r.TextRect = Rect(leftOffset, FControlRect.Top, textRight, FControlRect.Bottom);

    // A close button shown alone is centred horizontally in the tab, together with its cross.
    if (closeVisible && !r.TextVisible && !r.NormalImageVisible && !r.OverlayImageVisible && !r.SpinnerVisible) {
        for (TRect *rect : {&r.CloseButtonRect, &r.CloseButtonCrossRect}) {
            const int w = RectWidth(*rect);
            rect->Left = FControlRect.Left + width / 2 - w / 2;
            rect->Right = rect->Left + w;
        }
    }
    // Mirroring uses unscrolled coordinates, so it runs before the scroll offset is applied.
    for (TRect *rect : {&r.ImageRect, &r.TextRect, &r.CloseButtonRect, &r.CloseButtonCrossRect})
        *rect = ControlScrollRect(BidiSubRect(*rect));
    return r;
}

// The result is cached per caption. A result of zero or less is not reused, so it is measured
// again on each call.
int TSleekTabControl::GetTabWidthByContent()
{
    const QString caption = FSleekTab ? FSleekTab->GetCaption() : QString();
    if (caption == FLastCaption && FLastCaptionLength > 0)
        return FLastCaptionLength;
    const TSleekTabControlProperties &stop = FSleekTabControlPropertyItems->StopTabProperties();
    const TSleekTabControlProperties &current = FSleekTabControlPropertyItems->CurrentTabProperties();
    platform::TGPStringFormat format;
    format.SetTrimming(platform::StringTrimming::None);
    // Measured with the stop look's font name and the current blended size, at 96 dpi, in a box
    // 1000 wide and not trimmed.
    const platform::TGPRectF box = platform::MeasureStringAt96Dpi(
        caption, platform::TGPFont(stop.FontName, float(current.FontSize)),
        platform::TGPRectF{0, 0, 1000, float(RectHeight(FControlRect))}, format);
    const int textWidth = RoundInt(box.Width);

    const TTabContentRects rects = CalculateRects();
    const TRect r = ControlScrollRect(FControlRect);
    TSleekTabsOptions *tabs = Options()->Display()->Tabs();
    const int contentStart = (rects.NormalImageVisible || rects.OverlayImageVisible || rects.SpinnerVisible)
                                 ? rects.ImageRect.Right
                                 : r.Left + tabs->ContentOffsetLeft();
    // The room from the close button to the tab's end counts whether or not
    // the button shows.
    const int width = textWidth + (contentStart - r.Left) + (r.Right - rects.CloseButtonRect.Left) - tabs->TabOverlap();
    FLastCaption = caption;
    FLastCaptionLength = width;
    return width;
}

THitTestArea TSleekTabControl::GetHitTestArea(int mouseX, int mouseY)
{
    // The close button is tested first, so it wins over the tab body. Its rect is mirrored and
    // scrolled the same way as in CalculateRects.
    if (CloseButtonVisible() && PointInRect(FSleekTabs->ScrollRect(BidiSubRect(GetCloseButonRect())), mouseX, mouseY))
        return htCloseButton;
    ISleekTabPolygonsPtr polygons = GetPolygons();
    for (int i = 0; polygons && i < polygons->GetPolygonCount(); ++i)
        if (PointInPolygon(polygons->GetPolygons(i)->Polygon, mouseX, mouseY))
            return htTab;
    return htBackground;
}

// Moves the glow across the tab over each AnimationPeriodMS. The sweep restarts when a period runs
// out, and the Knight Rider style reverses direction at each restart. The glow starts one glow
// width left of the tab: with Left 100, Right 200 and width 20, start is 80 and distance 120. A
// quarter through on a linear curve gives x = 30, so the position is 110 moving right or 170
// moving left.
bool TSleekTabControl::AnimateModified()
{
    TSleekTabModifiedDisplayOptions *g = Options()->Display()->TabModifiedGlow();
    // When the glow does not apply, its timer is cleared so the next start begins a fresh sweep.
    if (!FSleekTab || !FSleekTab->GetModified() || g->Style() == msNone) {
        FModifiedStartTicks = 0;
        return false;
    }
    const quint32 now = platform::GetTickCount();
    const quint32 period = quint32(std::max(g->AnimationPeriodMS(), 0));
    const bool overdue = platform::TicksElapsed(FModifiedStartTicks, now) > period;
    if (FModifiedStartTicks == 0 || overdue) {
        if (overdue)
            FModifiedMovingLeft = !FModifiedMovingLeft;
        FModifiedStartTicks = now;
    }
    const TRect r = ControlScrollRect(FControlRect);
    const int start = r.Left - g->Width();
    const int distance = r.Right - start;
    const int x = RoundInt(CalculateEase(platform::TicksElapsed(FModifiedStartTicks, now), 0, distance,
                                         g->AnimationPeriodMS(), g->EaseType()));
    const bool leftward = g->Style() == msRightToLeft || (g->Style() == msKnightRider && FModifiedMovingLeft);
    FModifiedPosition = leftward ? r.Right - x : start + x;
    return true;
}

// Returns false only when there is no frame list and the spinner is not rendered.
bool TSleekTabControl::AnimateSpinner()
{
    platform::TCustomImageList *list = GetSpinnerImageList();
    const TSleekTabSpinnerState state = FSleekTab ? FSleekTab->GetSpinnerState() : tssNone;
    if (!list && state != tssRenderedUpload && state != tssRenderedDownload)
        return false;
    // Rendered spinners turn by RenderedAnimationStep degrees and wrap; 350 + 20 gives 10.
    if (state == tssRenderedUpload || state == tssRenderedDownload) {
        TSleekTabsSpinnerOptions *s = state == tssRenderedUpload ? Options()->Display()->TabSpinners()->Upload()
                                                                 : Options()->Display()->TabSpinners()->Download();
        if (s->ReverseDirection()) {
            FSpinnerRenderedDegrees -= s->RenderedAnimationStep();
            if (FSpinnerRenderedDegrees < 0)
                FSpinnerRenderedDegrees += 360;
        } else {
            FSpinnerRenderedDegrees += s->RenderedAnimationStep();
            if (FSpinnerRenderedDegrees > 360)
                FSpinnerRenderedDegrees -= 360;
        }
    } else if (state == tssImageUpload) {
        if (--FSpinnerImageIndex < 0)
            FSpinnerImageIndex = list->Count() - 1;
    } else if (state == tssImageDownload) {
        if (++FSpinnerImageIndex >= list->Count())
            FSpinnerImageIndex = 0;
    }
    return true;
}

// Radial glow: an ellipse filling r, with the centre colour at its middle fading to the outside
// colour at its edge.
void TSleekTabControl::DrawGlow(TGPGraphics &canvas, const TRect &r, TSleekTabsLookAndFeelGlow *glow)
{
    platform::TGPGraphicsPath path;
    path.AddEllipse(GPRectF(r));
    platform::TGPPathGradientBrush brush(path);
    brush.SetCenterPoint(
        platform::TGPPointF{float(r.Left + RectWidth(r) / 2), float(r.Top + RectHeight(r) / 2)});
    brush.SetCenterColor(MakeGDIPColor(glow->CentreColor(), glow->CentreAlpha()));
    brush.SetSurroundColor(MakeGDIPColor(glow->OutsideColor(), glow->OutsideAlpha()));
    canvas.FillPath(brush, path);
}

// When the host draws the image, TellAfterDraw is skipped. An index outside the list draws
// nothing, but the host is still told.
void TSleekTabControl::DrawImage(TGPGraphics &canvas, platform::TCustomImageList *list, int index,
                                 const TRect &imageRect, TSleekTabItemType itemType)
{
    if (AskBeforeDraw(canvas, imageRect, itemType, TabIndex()))
        return;
    if (list && index >= 0 && index < list->Count())
        canvas.DrawImage(platform::TGPImage(list->GetImage(index)), float(imageRect.Left), float(imageRect.Top));
    TellAfterDraw(canvas, imageRect, itemType, TabIndex());
}

void TSleekTabControl::DrawCaption(TGPGraphics &canvas, const TRect &textRect)
{
    TOptions *options = Options();
    TSleekTabsOptions *tabs = options->Display()->Tabs();
    const bool debug = options->Behaviour()->DebugMode();
    const TSleekTabControlProperties &stop = FSleekTabControlPropertyItems->StopTabProperties();
    const TSleekTabControlProperties &current = FSleekTabControlPropertyItems->CurrentTabProperties();
    const TBiDiMode bidi = FSleekTabs->GetBiDiMode();

    // Debug mode replaces the caption with the rect's numbers in a fixed 7-point font.
    const platform::TGPFont font(stop.FontName, debug ? 7.0f : float(current.FontSize));
    canvas.SetTextRenderingHint(platform::TextRenderingHint(stop.TextRendoringMode));

    const int width = RectWidth(textRect);
    // Where the fade starts; below 0 for very narrow texts, where it starts at once.
    const float p = std::clamp(width > 80 ? 0.85f : 0.85f - float(80 - width) / 80.0f, 0.0f, 1.0f);
    const quint32 colour = MakeGDIPColor(current.FontColor, current.FontAlpha);
    // The gradient runs left to right, from the font colour to the same value with its top byte
    // cleared.
    platform::TGPLinearGradientBrush brush(platform::TGPPoint{textRect.Left, textRect.Top},
                                           platform::TGPPoint{textRect.Right, textRect.Top}, colour,
                                           colour & 0x00FFFFFFu);
    platform::TGPStringFormat format;
    // Content-sized tabs below their maximum show the whole text. Blend factors of all zero keep
    // the start colour throughout, so there is no fade.
    if (tabs->TabWidthFromContent() && RectWidth(FControlRect) < tabs->MaxWidth() + tabs->TabOverlap()) {
        format.SetTrimming(platform::StringTrimming::None);
        brush.SetBlend({0, 0, 0}, {0, p, 1});
    } else if (tabs->TextTrimType() == tttFade) {
        format.SetTrimming(platform::StringTrimming::None);
        // Right-to-left text fades at its left end instead, mirroring the fade start.
        if (bidi == bdRightToLeft)
            brush.SetBlend({1, 0, 0}, {0, 1 - p, 1});
        else
            brush.SetBlend({0, 0, 1}, {0, p, 1});
    } else {
        // Other trim types map onto the string trimming values and get no fade.
        format.SetTrimming(platform::StringTrimming(tabs->TextTrimType()));
        brush.SetBlend({0, 0, 0}, {0, p, 1});
    }
    switch (tabs->TextAlignmentVertical()) {
    case taAlignTop: format.SetLineAlignment(platform::StringAlignment::Near); break;
    case taAlignBottom: format.SetLineAlignment(platform::StringAlignment::Far); break;
    case taVerticalCenter: format.SetLineAlignment(platform::StringAlignment::Center); break;
    }
    // For bidi modes other than plain left-to-right or right-to-left, left and right justification
    // are swapped.
    const bool naturalModes = bidi == bdLeftToRight || bidi == bdRightToLeft;
    switch (tabs->TextAlignmentHorizontal()) {
    case taLeftJustify:
        format.SetAlignment(naturalModes ? platform::StringAlignment::Near : platform::StringAlignment::Far);
        break;
    case taRightJustify:
        format.SetAlignment(naturalModes ? platform::StringAlignment::Far : platform::StringAlignment::Near);
        break;
    case taCenter: format.SetAlignment(platform::StringAlignment::Center); break;
    }
    int flags = 0;
    // In debug mode no format flags are set.
    if (!debug) {
        if (!tabs->WordWrap())
            flags |= platform::StringFormatFlagsNoWrap;
        if (bidi != bdLeftToRight)
            flags |= platform::StringFormatFlagsDirectionRightToLeft;
    }
    format.SetFormatFlags(flags);
    const TRect &c = FControlRect;
    const QString text = debug ? QStringLiteral("L: %1, T: %2, R: %3: B: %4 W: %5 H: %6")
                                     .arg(c.Left)
                                     .arg(c.Top)
                                     .arg(c.Right)
                                     .arg(c.Bottom)
                                     .arg(RectWidth(c))
                                     .arg(RectHeight(c))
                               : (FSleekTab ? FSleekTab->GetCaption() : QString());
    canvas.DrawString(text, font, GPRectF(textRect), format, brush);
}

// Drawing order: clip out overlapping shapes, fill, glows clipped to the tab shape, text, outline,
// close button, images, spinner. The outline is drawn after the text and glows so they never cover
// it. Nothing is drawn before SetDrawState has chosen a look.
void TSleekTabControl::DrawTo(TGPGraphics &canvas, int mouseX, int mouseY, ISleekTabPolygonsPtr clipPolygons)
{
    if (!FTabProperties || !FSleekTabs)
        return;
    TOptions *options = Options();
    TSleekTabsDisplayOptions *display = options->Display();
    TSleekTabsLookAndFeel *look = LookAndFeel();
    const int index = TabIndex();

    // Shapes in clipPolygons are excluded before the clip is saved, so every later step, text
    // included, stays out of them.
    for (int i = 0; clipPolygons && i < clipPolygons->GetPolygonCount(); ++i)
        canvas.SetClip(PathOf(clipPolygons->GetPolygons(i)->Polygon), platform::CombineMode::Exclude);
    const platform::TGPRegion savedClip = canvas.GetClip();

    ISleekTabPolygonsPtr polygons = GetPolygons();
    const TTabContentRects rects = CalculateRects();

    if (!AskBeforeDraw(canvas, FControlRect, itTab, index))
        polygons->DrawTo(&canvas.painter(), dfBrush);

    const bool hasShape = polygons->GetPolygonCount() > 0;
    const TPolygon firstPolygon = hasShape ? polygons->GetPolygons(0)->Polygon : TPolygon();
    // The glows are confined to the tab's first polygon; the saved clip is restored before the
    // text.
    if (hasShape)
        canvas.SetClip(PathOf(firstPolygon), platform::CombineMode::Intersect);

    TSleekTabModifiedDisplayOptions *g = display->TabModifiedGlow();
    if (FSleekTab && FSleekTab->GetModified() && g->Style() != msNone &&
        !AskBeforeDraw(canvas, FControlRect, itTabModifiedGlow, index)) {
        TRect r;
        r.Left = FModifiedPosition;
        r.Right = r.Left + g->Width();
        // For top tabs the glow sits VerticalOffset from the top. Otherwise it starts
        // VerticalOffset above the tab's bottom edge.
        if (display->Tabs()->Orientation() == toTop) {
            r.Top = g->VerticalOffset();
            r.Bottom = g->VerticalOffset() + g->Height();
        } else {
            r.Top = FControlRect.Bottom - g->VerticalOffset();
            r.Bottom = r.Top + g->Height();
        }
        DrawGlow(canvas, BidiSubRect(r), look->Tabs()->Modified());
    }

    TSleekTabsControlPropertiesEx *mouseGlow = display->TabMouseGlow();
    // The mouse glow is centred on the pointer: size 40×40 at (100,20) gives Rect(80,0,120,40). It
    // shows only when not dragging and the pointer is inside the tab shape.
    if (mouseGlow->Visible() && !FSleekTabs->IsDragging() && hasShape &&
        PointInPolygon(firstPolygon, mouseX, mouseY) && !AskBeforeDraw(canvas, FControlRect, itTabMouseGlow, index)) {
        const int w = mouseGlow->Width(), h = mouseGlow->Height();
        DrawGlow(canvas, Rect(mouseX - w / 2, mouseY - h / 2, mouseX + w / 2, mouseY + h / 2),
                 look->Tabs()->MouseGlow());
    }

    canvas.SetClip(savedClip);

    if (rects.TextVisible) {
        if (!AskBeforeDraw(canvas, rects.TextRect, itTabText, index))
            DrawCaption(canvas, rects.TextRect);
        TellAfterDraw(canvas, rects.TextRect, itTabText, index);
    }

    if (!AskBeforeDraw(canvas, FControlRect, itTabOutline, index))
        polygons->DrawTo(&canvas.painter(), dfPen);

    if (CloseButtonVisible()) {
        if (!AskBeforeDraw(canvas, rects.CloseButtonRect, itTabCloseButton, index)) {
            TSleekTabsLookAndFeelCloseButton *close = look->CloseButton();
            // Down and hot states have their own circle and cross looks; any other state uses
            // normal.
            TSleekTabsLookAndFeelStyle *circle = FCloseButtonState == dsDown  ? close->Circle()->Down()
                                                 : FCloseButtonState == dsHot ? close->Circle()->Hot()
                                                                              : close->Circle()->Normal();
            TSleekTabsLookAndFeelPen *cross = FCloseButtonState == dsDown  ? close->Cross()->Down()
                                              : FCloseButtonState == dsHot ? close->Cross()->Hot()
                                                                           : close->Cross()->Normal();
            const platform::TGPRectF ellipse = GPRectF(rects.CloseButtonRect);
            canvas.FillEllipse(platform::TGPQtBrush(*circle->GetBrush(rects.CloseButtonRect)), ellipse);
            canvas.DrawEllipse(platform::TGPPen(*circle->GetPen()), ellipse);
            const platform::TGPPen crossPen(*cross->GetPen());
            const TRect &x = rects.CloseButtonCrossRect;
            canvas.DrawLine(crossPen, float(x.Left), float(x.Top), float(x.Right), float(x.Bottom));
            canvas.DrawLine(crossPen, float(x.Left), float(x.Bottom), float(x.Right), float(x.Top));
        }
        TellAfterDraw(canvas, rects.CloseButtonRect, itTabCloseButton, index);
    }

    TSleekTabsSpinnersOptions *spinners = display->TabSpinners();
    // When the spinner shows and HideImagesWhenSpinnerVisible is set, both images are skipped.
    // Otherwise the overlay is drawn over the normal image in the same rect.
    if (!(rects.SpinnerVisible && spinners->HideImagesWhenSpinnerVisible())) {
        if (rects.NormalImageVisible)
            DrawImage(canvas, FSleekTabs->GetImages(), FSleekTab->GetImageIndex(), rects.ImageRect, itTabImage);
        if (rects.OverlayImageVisible)
            DrawImage(canvas, FSleekTabs->GetImagesOverlay(), FSleekTab->GetImageIndexOverlay(), rects.ImageRect,
                      itTabImageOverlay);
    }

    if (rects.SpinnerVisible && !AskBeforeDraw(canvas, rects.ImageRect, itTabImageSpinner, index)) {
        const TSleekTabSpinnerState state = FSleekTab->GetSpinnerState();
        if (state == tssImageUpload || state == tssImageDownload) {
            platform::TCustomImageList *list = GetSpinnerImageList();
            // A frame outside the list is not drawn.
            if (list && FSpinnerImageIndex >= 0 && FSpinnerImageIndex < list->Count())
                DrawImage(canvas, list, FSpinnerImageIndex, rects.ImageRect, itTabImageSpinner);
        } else {
            const bool upload = state == tssRenderedUpload;
            TSleekTabsSpinnerOptions *s = upload ? spinners->Upload() : spinners->Download();
            TSleekTabsLookAndFeelPen *p = upload ? look->Tabs()->Spinners()->Upload() : look->Tabs()->Spinners()->Download();
            const platform::TGPPen pen(MakeGDIPColor(p->Color(), quint8(p->Alpha() & 0xFF)), p->Thickness());
            // The arc box is inset by half the pen width so the stroke stays inside the spinner
            // area; thickness 2 on 16×16 gives a 14×14 box offset by 1.
            const float h = p->Thickness() / 2;
            const platform::TGPRectF arc{float(rects.ImageRect.Left + s->Position()->Offsets()->Horizontal()) + h,
                                         float(rects.ImageRect.Top + s->Position()->Offsets()->Vertical()) + h,
                                         float(s->Position()->Width()) - 2 * h,
                                         float(s->Position()->Height()) - 2 * h};
            // The start angle is the rotation advanced by AnimateSpinner, and the sweep comes from
            // the options.
            canvas.DrawArc(pen, arc, float(FSpinnerRenderedDegrees), float(s->SweepAngle()));
        }
    }

    TellAfterDraw(canvas, FControlRect, itTab, index);
}

// ---- TBaseSleekButtonControl ------------------------------------------------------

TBaseSleekButtonControl::TBaseSleekButtonControl(ISleekTabs *sleekTabs)
    : TBaseSleekTabsControl(sleekTabs), FButtonControlPropertyItems(std::make_unique<TSleekTabControlPropertyItems>()),
      FSymbolControlPropertyItems(std::make_unique<TSleekTabControlPropertyItems>())
{
}

TBaseSleekButtonControl::~TBaseSleekButtonControl() = default;

// Clears all four cached objects; the getters rebuild each one lazily from the current blended
// values.
void TBaseSleekButtonControl::Invalidate()
{
    FButtonBrush.reset();
    FButtonPen.reset();
    FSymbolBrush.reset();
    FSymbolPen.reset();
}

// Built on first use after Invalidate, from FControlRect as it is at that moment.
QBrush *TBaseSleekButtonControl::GetButtonBrush()
{
    if (!FButtonBrush)
        FButtonBrush =
            std::make_unique<QBrush>(CurrentFill(FControlRect, FButtonControlPropertyItems->CurrentTabProperties()));
    return FButtonBrush.get();
}

QPen *TBaseSleekButtonControl::GetButtonPen()
{
    if (!FButtonPen)
        FButtonPen = std::make_unique<QPen>(CurrentOutline(FButtonControlPropertyItems->CurrentTabProperties()));
    return FButtonPen.get();
}

QBrush *TBaseSleekButtonControl::GetSymbolBrush()
{
    if (!FSymbolBrush)
        FSymbolBrush =
            std::make_unique<QBrush>(CurrentFill(FControlRect, FSymbolControlPropertyItems->CurrentTabProperties()));
    return FSymbolBrush.get();
}

QPen *TBaseSleekButtonControl::GetSymbolPen()
{
    if (!FSymbolPen)
        FSymbolPen = std::make_unique<QPen>(CurrentOutline(FSymbolControlPropertyItems->CurrentTabProperties()));
    return FSymbolPen.get();
}

// The body and the symbol each blend with their own property set. Returns true when either set
// moved.
bool TBaseSleekButtonControl::AnimateStyle()
{
    const bool bodyMoved = FButtonControlPropertyItems->TransformColors(false);
    bool symbolMoved = false;
    if (bodyMoved) {
        FButtonBrush.reset();
        FButtonPen.reset();
        // The symbol advances only in steps in which the body moved; both
        // started together with the same duration and curve.
        symbolMoved = FSymbolControlPropertyItems->TransformColors(false);
        if (symbolMoved) {
            FSymbolBrush.reset();
            FSymbolPen.reset();
        }
    }
    if (bodyMoved || symbolMoved)
        Invalidate();
    return bodyMoved || symbolMoved;
}

// Ticks are needed while moving or while either the body or the symbol blend runs.
bool TBaseSleekButtonControl::NeedsTicks() const
{
    return TBaseSleekTabsControl::NeedsTicks() || FButtonControlPropertyItems->Transitioning() ||
           FSymbolControlPropertyItems->Transitioning();
}

// SetStylePropertyClasses picks the styles for the new state first. Both blends then start from
// their current look, with no font, so fresh default font values are used.
void TBaseSleekButtonControl::SetDrawState(TDrawState value, int animationTimeMS, TSleekTabsEaseType easeType,
                                           bool forceUpdate)
{
    if (forceUpdate || value != FDrawState) {
        FDrawState = value;
        SetStylePropertyClasses();
        FButtonControlPropertyItems->SetProperties(FButtonStyle, nullptr, nullptr, animationTimeMS, easeType);
        FSymbolControlPropertyItems->SetProperties(FSymbolStyle, nullptr, nullptr, animationTimeMS, easeType);
        Invalidate();
    }
    // The state is stored already: the base reports only a forced change.
    TBaseSleekTabsControl::SetDrawState(value, animationTimeMS, easeType, forceUpdate);
}

// ---- TAddButtonControl ----------------------------------------------------------

TAddButtonControl::TAddButtonControl(ISleekTabs *sleekTabs) : TBaseSleekButtonControl(sleekTabs)
{
    // Normal styles stand in until a SetDrawState picks them by state.
    FControlType = itAddButton;
    FButtonStyle = LookAndFeel()->AddButton()->Button()->Normal();
    FSymbolStyle = LookAndFeel()->AddButton()->PlusSign()->Normal();
}

void TAddButtonControl::SetStylePropertyClasses()
{
    TSleekTabsLookAndFeelAddButton *add = LookAndFeel()->AddButton();
    // Only down and hot have their own looks; every other state uses normal.
    switch (FDrawState) {
    case dsDown:
        FButtonStyle = add->Button()->Down();
        FSymbolStyle = add->PlusSign()->Down();
        break;
    case dsHot:
        FButtonStyle = add->Button()->Hot();
        FSymbolStyle = add->PlusSign()->Hot();
        break;
    default:
        FButtonStyle = add->Button()->Normal();
        FSymbolStyle = add->PlusSign()->Normal();
        break;
    }
}

// Host shapes come first. The default is a tapered eight-point body, mirrored for right-to-left,
// plus an optional plus sign.
ISleekTabPolygonsPtr TAddButtonControl::GetPolygons()
{
    if (ISleekTabPolygonsPtr own = InternalGetPolygons(itAddButton, GetButtonBrush(), GetButtonPen()))
        return own;
    const TTabOrientation orientation = Options()->Display()->Tabs()->Orientation();
    const TRect r = BiDiControlRect();
    const int w = RectWidth(r), h = RectHeight(r);
    auto polygons = TSleekTabPolygons::Create();
    polygons->AddPolygon(
        BidiPolygon(NewPolygon(r, {{7, h}, {4, h - 2}, {0, 2}, {1, 0}, {w - 7, 0}, {w - 4, 2}, {w, h - 2}, {w - 1, h}},
                               orientation)),
        GetButtonBrush(), GetButtonPen());
    TSleekTabsAddButtonProperties *add = Options()->Display()->AddButton();
    if (add->ShowPlusSign()) {
        TRect plus = r;
        // The 9×9 plus pattern is inset from the control rect by half the option size minus 4.
        // With an option width of 30, dx is 11, so the sign spans left+11..left+20 and is centred
        // near left+15.
        const int dx = add->Width() / 2 - 4, dy = add->Height() / 2 - 4;
        plus.Left += dx;
        plus.Right -= dx;
        plus.Top += dy;
        plus.Bottom -= dy;
        polygons->AddPolygon(BidiPolygon(NewPolygon(plus,
                                                    {{0, 3},
                                                     {3, 3},
                                                     {3, 0},
                                                     {6, 0},
                                                     {6, 3},
                                                     {9, 3},
                                                     {9, 6},
                                                     {6, 6},
                                                     {6, 9},
                                                     {3, 9},
                                                     {3, 6},
                                                     {0, 6},
                                                     {0, 3}},
                                                    orientation)),
                             GetSymbolBrush(), GetSymbolPen());
    }
    return polygons;
}

// Pointer position and clip shapes are ignored; fill and outline are drawn in one pass.
void TAddButtonControl::DrawTo(TGPGraphics &canvas, int, int, ISleekTabPolygonsPtr)
{
    if (!AskBeforeDraw(canvas, FControlRect, itAddButton, -1))
        GetPolygons()->DrawTo(&canvas.painter(), dfBrushAndPen);
    TellAfterDraw(canvas, FControlRect, itAddButton, -1);
}

// ---- scroll buttons --------------------------------------------------------------

void TScrollButtonControl::SetStylePropertyClasses()
{
    // Unlike the add button, scroll buttons have a disabled look.
    TSleekTabsLookAndFeelScrollButton *scroll = LookAndFeel()->ScrollButtons();
    switch (FDrawState) {
    case dsDown:
        FButtonStyle = scroll->Button()->Down();
        FSymbolStyle = scroll->Arrow()->Down();
        break;
    case dsHot:
        FButtonStyle = scroll->Button()->Hot();
        FSymbolStyle = scroll->Arrow()->Hot();
        break;
    case dsDisabled:
        FButtonStyle = scroll->Button()->Disabled();
        FSymbolStyle = scroll->Arrow()->Disabled();
        break;
    default:
        FButtonStyle = scroll->Button()->Normal();
        FSymbolStyle = scroll->Arrow()->Normal();
        break;
    }
}

// Shared by both scroll buttons: host shapes first, otherwise a plain rectangle body with the
// given arrow on top, each with its own brush and pen.
ISleekTabPolygonsPtr TScrollButtonControl::BuildPolygons(std::initializer_list<TPoint> arrow)
{
    if (ISleekTabPolygonsPtr own = InternalGetPolygons(FControlType, GetButtonBrush(), GetButtonPen()))
        return own;
    const TTabOrientation orientation = Options()->Display()->Tabs()->Orientation();
    const int w = RectWidth(FControlRect), h = RectHeight(FControlRect);
    const TRect r = BiDiControlRect();
    auto polygons = TSleekTabPolygons::Create();
    polygons->AddPolygon(BidiPolygon(NewPolygon(r, {{0, h}, {0, 0}, {w, 0}, {w, h}}, orientation)), GetButtonBrush(),
                         GetButtonPen());
    polygons->AddPolygon(BidiPolygon(NewPolygon(r, arrow, orientation)), GetSymbolBrush(), GetSymbolPen());
    return polygons;
}

void TScrollButtonControl::DrawTo(TGPGraphics &canvas, int, int, ISleekTabPolygonsPtr)
{
    if (!AskBeforeDraw(canvas, FControlRect, FControlType, -1))
        GetPolygons()->DrawTo(&canvas.painter(), dfBrushAndPen);
    TellAfterDraw(canvas, FControlRect, FControlType, -1);
}

TScrollButtonLeftControl::TScrollButtonLeftControl(ISleekTabs *sleekTabs) : TScrollButtonControl(sleekTabs)
{
    FControlType = itScrollLeftButton;
}

ISleekTabPolygonsPtr TScrollButtonLeftControl::GetPolygons()
{
    // The tip is at x 3, mid-height, with the base at w-3. For a 20×20 button this gives (3,10),
    // (17,2) and (17,18), and the last point closes the shape.
    const int w = RectWidth(FControlRect), h = RectHeight(FControlRect);
    return BuildPolygons({{3, h / 2}, {w - 3, 2}, {w - 3, h - 2}, {3, h / 2}});
}

TScrollButtonRightControl::TScrollButtonRightControl(ISleekTabs *sleekTabs) : TScrollButtonControl(sleekTabs)
{
    FControlType = itScrollRightButton;
}

ISleekTabPolygonsPtr TScrollButtonRightControl::GetPolygons()
{
    // The same triangle turned around, with the tip at w-3 and the base at x 3.
    const int w = RectWidth(FControlRect), h = RectHeight(FControlRect);
    return BuildPolygons({{w - 3, h / 2}, {3, 2}, {3, h - 2}, {w - 3, h / 2}});
}

} // namespace sleektabs
