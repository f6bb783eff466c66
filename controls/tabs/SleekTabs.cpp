/*
 * Implements the tab strip control: owned options, look-and-feel, the tab list and three button
 * controls (add, scroll left, scroll right), driven through shared state flags in FState. Every
 * tab change arrives at DoOnChange, which creates the tab's control on first sight, sets draw
 * states and movement animations and raises flags such as stsControlPositionsInvalidated for the
 * next layout. LayoutButtonControls sets the tab container rectangle, and LayoutTabControls then
 * places the tabs inside it through SetControlPosition. AnimateTimerTick advances every control's
 * movement and style and turns its timer off once nothing needs ticks; WakeAnimation turns it back
 * on. Redraw requests between BeginUpdate and EndUpdate collapse into one repaint.
 */
#include "controls/tabs/SleekTabs.h"
#include "controls/tabs/SleekTabsGuards.h"
#include "controls/tabs/SleekTabsLayout.h"
#include "controls/tabs/SleekTabsSettings.h"
#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/Format.h"
#include "platform/core/Property.h"
#include "platform/core/TickCount.h"
#include "platform/graphics/ImageList.h"

#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace sleektabs {

using platform::TGPGraphics;

// ---- construction -------------------------------------------------------------

TCustomSleekTabs::TCustomSleekTabs(QWidget *parent) : platform::TCustomControl(parent)
{
    // The strip paints every pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover draw states depend on mouse moves arriving without a button held.
    setMouseTracking(true);

    // The owned parts exist before anything below reads an option or sets a draw state.
    FLookAndFeel = std::make_unique<TSleekTabsLookAndFeel>(this);
    FOptions = std::make_unique<TOptions>(this);
    FTabs = std::make_unique<TSleekTabsList>(this);
    FAddButtonControl = std::make_unique<TAddButtonControl>(this);
    FScrollButtonLeftControl = std::make_unique<TScrollButtonLeftControl>(this);
    FScrollButtonRightControl = std::make_unique<TScrollButtonRightControl>(this);

    // Enabled by WakeAnimation while something moves, fades or scrolls;
    // the tick that finds the strip at rest disables it again.
    FAnimateTimer = new TThreadTimer(this);
    // Interval taken from the animation options now and again on every property update in
    // DoOnChange.
    FAnimateTimer->SetInterval(FOptions->Animation()->AnimationTimerInterval());
    FAnimateTimer->SetOnTimer([this](TObject *) { AnimateTimerTick(); });

    FCancelTabSmartResizeTimer = std::make_unique<platform::TTimer>(this);
    // Both timers start disabled: CancelTabSmartResize ends a smart-delete resize after its delay,
    // FireScrollTimer repeats scrolling in the last direction.
    FCancelTabSmartResizeTimer->SetInterval(FOptions->Behaviour()->TabSmartDeleteResizeCancelDelay());
    FCancelTabSmartResizeTimer->SetEnabled(false);
    FCancelTabSmartResizeTimer->OnTimer = [this](TObject *) { CancelTabSmartResize(); };
    FScrollTimer = std::make_unique<platform::TTimer>(this);
    FScrollTimer->SetInterval(FOptions->Scrolling()->ScrollRepeatDelay());
    FScrollTimer->SetEnabled(false);
    FScrollTimer->OnTimer = [this](TObject *) { FireScrollTimer(); };

    // Default size of a new strip.
    resize(300, 30);
    // So that the first assignment of 0 takes effect.
    FScrollOffset = -1;
    SetDefaultOptions(*FOptions);
    // The look-and-feel defaults are applied inside an update, so the redraws they ask for end in
    // at most one repaint at EndUpdate.
    BeginUpdate();
    SetDefaultLookAndFeel(*FLookAndFeel);
    EndUpdate();
    // Forces every tab control to re-take its current draw state without animation.
    RefreshTabDrawStates();
    // Set only now, so ReadyToDraw stays false, and InvalidateAllControls does nothing, while the
    // defaults are being applied above.
    FControlConstructed = true;
    CreateWindowHandle();
    InputConstruct();
}

TCustomSleekTabs::~TCustomSleekTabs()
{
    // Runs first so the rest of the teardown happens with the component marked as being destroyed.
    Destroying();
    InputDestroy();
    // Timers stop before members are freed, since their handlers read the tabs, options and
    // buttons.
    FAnimateTimer->SetEnabled(false);
    FScrollTimer->SetEnabled(false);
    FCancelTabSmartResizeTimer->SetEnabled(false);
    // The tab list goes first; AnimateTimerTick checks it and returns when it is gone.
    FTabs.reset();
    FScrollButtonLeftControl.reset();
    FScrollButtonRightControl.reset();
    FAddButtonControl.reset();
    FOptions.reset();
    FLookAndFeel.reset();
    FActiveDragTabObject.reset();
    FDragTabObject.reset();
}

void TCustomSleekTabs::CreateWindowHandle()
{
    // With scrolling on, the offset goes through SetScrollOffset, which the constructor's -1 lets
    // through; otherwise it is set directly without events.
    if (FOptions->Scrolling()->Enabled())
        SetScrollOffset(0);
    else
        FScrollOffset = 0;
    for (TBaseSleekTabsControl *button : std::initializer_list<TBaseSleekTabsControl *>{
             FAddButtonControl.get(), FScrollButtonLeftControl.get(), FScrollButtonRightControl.get()})
        button->SetDrawState(dsNotActive, 0, ttNone, true);
    UpdateDrawStates(true);
    // The next paint lays out all controls and knows it is the first one.
    AddState(stsControlPositionsInvalidated);
    AddState(stsFirstPaint);
    Redraw();
}

bool TCustomSleekTabs::ReadyToDraw() const
{
    // Drawing waits until construction has finished and while the component is neither loading nor
    // being destroyed.
    return !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying) && FControlConstructed;
}

// ---- properties ------------------------------------------------------------------

TSleekTab *TCustomSleekTabs::ActiveTab() const { return FTabs ? FTabs->ActiveTab() : nullptr; }

void TCustomSleekTabs::SetActiveTab(TSleekTab *tab)
{
    // A null tab is ignored; it does not deactivate the current one.
    if (tab)
        FTabs->SetActiveTab(tab);
}

int TCustomSleekTabs::ActiveTabIndex() const
{
    // Linear scan for the active tab; -1 when none is active.
    for (int i = 0; i < FTabs->Count(); ++i)
        if (Tab(i)->Active())
            return i;
    return -1;
}

void TCustomSleekTabs::SetActiveTabIndex(int index)
{
    // An out-of-range index is ignored.
    if (index >= 0 && index < FTabs->Count())
        FTabs->SetActiveTab(Tab(index));
}

// Swaps a referenced image list, watching the new one so that its freeing
// clears the reference (see Notification).
bool TCustomSleekTabs::ReplaceImageList(platform::TCustomImageList *&field, platform::TCustomImageList *value)
{
    // Returns false when the field already holds value, so callers skip their redraw.
    if (field == value)
        return false;
    // The old list stays watched while another of the four image fields still points at it.
    // Example: with one list in both FImages and FImagesOverlay, replacing FImages keeps the
    // notification for FImagesOverlay.
    if (field && !UsesImageList(field, &field))
        RemoveFreeNotification(field);
    field = value;
    if (value)
        value->FreeNotification(this);
    return true;
}

// except is the address of the field being replaced, so that field alone is left out of the
// comparison.
bool TCustomSleekTabs::UsesImageList(const platform::TCustomImageList *list,
                                     platform::TCustomImageList *const *except) const
{
    for (platform::TCustomImageList *const *field :
         {&FImages, &FImagesOverlay, &FImagesSpinnerUpload, &FImagesSpinnerDownload})
        if (field != except && *field == list)
            return true;
    return false;
}

void TCustomSleekTabs::SetImages(platform::TCustomImageList *value)
{
    if (ReplaceImageList(FImages, value))
        Redraw();
}

void TCustomSleekTabs::SetImagesOverlay(platform::TCustomImageList *value)
{
    if (ReplaceImageList(FImagesOverlay, value))
        Redraw();
}

void TCustomSleekTabs::SetImagesSpinnerUpload(platform::TCustomImageList *value)
{
    // The spinner lists only replace the reference; no redraw follows.
    ReplaceImageList(FImagesSpinnerUpload, value);
}

void TCustomSleekTabs::SetImagesSpinnerDownload(platform::TCustomImageList *value)
{
    ReplaceImageList(FImagesSpinnerDownload, value);
}

void TCustomSleekTabs::Notification(platform::TComponent *aComponent, platform::TOperation operation)
{
    platform::TControl::Notification(aComponent, operation);
    // Only removals matter, and only of one of the referenced image lists.
    if (operation != platform::opRemove || !aComponent)
        return;
    // Through the properties, so the tab and overlay images repaint.
    if (aComponent == FImages)
        SetImages(nullptr);
    if (aComponent == FImagesOverlay)
        SetImagesOverlay(nullptr);
    if (aComponent == FImagesSpinnerUpload)
        SetImagesSpinnerUpload(nullptr);
    if (aComponent == FImagesSpinnerDownload)
        SetImagesSpinnerDownload(nullptr);
}

void TCustomSleekTabs::SetBiDiMode(TBiDiMode value)
{
    // Redraws only when SetIfChanged reports a change.
    if (platform::SetIfChanged(FBiDiMode, value))
        Redraw();
}

int TCustomSleekTabs::BidiScrollOffset() const
{
    // In right-to-left mode the row mirrors, so the offset applies in the other direction.
    return IsRightToLeft(FBiDiMode) ? -FScrollOffset : FScrollOffset;
}

// Mirrors x across the client width. Example: width 300, x 10 gives 290.
int TCustomSleekTabs::BidiXPos(int x) const { return IsRightToLeft(FBiDiMode) ? width() - x : x; }

TSleekTabControl *TCustomSleekTabs::GetTabControl(int index) const
{
    // A negative index or a missing list gives null.
    if (index < 0 || !FTabs)
        return nullptr;
    return static_cast<TSleekTabControl *>(Tab(index)->TabControl());
}

QString TCustomSleekTabs::GetTabDescription(int index) const
{
    // An out-of-range index gives an empty string; an empty caption gives the placeholder text.
    if (index < 0 || index >= FTabs->Count())
        return QString();
    const QString caption = Tab(index)->Caption();
    return caption.isEmpty() ? QStringLiteral("<No Caption>") : caption;
}

TSleekTab *TCustomSleekTabs::GetTabUnderMouse()
{
    // Tests the last recorded mouse position, not the current cursor.
    const THitTestResult hit = HitTest(TPoint{FLastMouseX, FLastMouseY}, false);
    return hit.TabIndex >= 0 && hit.TabIndex < FTabs->Count() ? Tab(hit.TabIndex) : nullptr;
}

// ---- updates and state -------------------------------------------------------------

void TCustomSleekTabs::BeginUpdate()
{
    // The paused count restarts only at the outermost BeginUpdate.
    if (FUpdateCount == 0)
        FPausedUpdateCount = 0;
    ++FUpdateCount;
}

void TCustomSleekTabs::EndUpdate()
{
    // An unmatched EndUpdate does nothing.
    if (FUpdateCount <= 0)
        return;
    // Only the outermost EndUpdate redraws, and only if a redraw was asked for meanwhile. Example:
    // Begin, Begin, three Redraws, End, End repaint once, at the second End.
    if (--FUpdateCount == 0 && FPausedUpdateCount > 0) {
        FPausedUpdateCount = 0;
        Redraw();
    }
}

void TCustomSleekTabs::Redraw()
{
    // Inside an update the request is only counted and stsPendingUpdates is raised, which also
    // makes non-forced UpdateDrawStates calls return early.
    if (FUpdateCount > 0) {
        ++FPausedUpdateCount;
        AddState(stsPendingUpdates);
        return;
    }
    RemoveState(stsPendingUpdates);
    // A redraw asked for while the frame is being composed (draw states
    // settling at the first paint) is already part of that frame.
    if (isVisible() && !FPainting)
        repaint();
}

bool TCustomSleekTabs::AddState(TSleekTabState state)
{
    // Returns whether the set changed; DoStateChange sees the sets before and after, and only on a
    // real change.
    if (FState.Contains(state))
        return false;
    const TSleekTabStates previous = FState;
    FState.Include(state);
    DoStateChange(previous, FState);
    return true;
}

bool TCustomSleekTabs::RemoveState(TSleekTabState state)
{
    if (!FState.Contains(state))
        return false;
    const TSleekTabStates previous = FState;
    FState.Exclude(state);
    DoStateChange(previous, FState);
    return true;
}

void TCustomSleekTabs::WakeAnimation()
{
    // No waking while the component is being destroyed.
    if (FAnimateTimer && !ComponentState().Contains(csDestroying))
        FAnimateTimer->SetEnabled(true);
}

bool TCustomSleekTabs::NeedsAnimationTicks() const
{
    // A drag asks the strip under the mouse to scroll at every tick.
    if (FDragTabObject || HasState(stsDragging))
        return true;
    // A tab marked for deletion keeps the ticks going until AnimateTimerTick deletes it.
    for (int i = 0; i < FTabs->Count(); ++i) {
        const TSleekTabControl *control = GetTabControl(i);
        if (control && (Tab(i)->MarkedForDeletion() || control->NeedsTicks()))
            return true;
    }
    if (FDragTabControl && FDragTabControl->NeedsTicks())
        return true;
    // The buttons count too, since their movement and style animate on the same timer.
    return FAddButtonControl->NeedsTicks() || FScrollButtonLeftControl->NeedsTicks() ||
           FScrollButtonRightControl->NeedsTicks();
}

void TCustomSleekTabs::SetControlDrawState(TBaseSleekTabsControl *control, TDrawState newState, bool force)
{
    // A null control is skipped, and so is a repeated state unless force is set.
    if (!control || (control->DrawState() == newState && !force))
        return;
    WakeAnimation();
    const bool designing = ComponentState().Contains(csDesigning);
    const TDrawState old = control->DrawState();
    // Moving into or out of hot counts as hover, except hot to active. Example: not active to hot
    // is hover and fades; hot to active is a click and switches at once for tabs.
    const bool hoverChange = (old == dsHot && newState != dsActive) || (old != dsActive && newState == dsHot);
    TSleekTabsEaseType ease = FOptions->Animation()->DefaultStyleEaseType();
    // Tab hover fades are animated; activation and deactivation switch at once.
    if (designing || (dynamic_cast<TSleekTabControl *>(control) && !hoverChange))
        ease = ttNone;
    quint32 duration = FOptions->Animation()->DefaultStyleAnimationTimeMS();
    // The handler gets duration and easing by reference and may change them; it is not asked at
    // design time or when the state does not actually change.
    if (old != newState && !designing)
        DoAnimateStyle(control, newState, duration, ease);
    control->SetDrawState(newState, int(duration), ease, force);
}

void TCustomSleekTabs::SetControlPosition(TBaseSleekTabsControl *control, const TRect &rect, bool animate)
{
    WakeAnimation();
    const bool designing = ComponentState().Contains(csDesigning);
    TSleekTabsEaseType ease = ttNone;
    quint32 duration = 0;
    // Without animate, or at design time, the move is instant; outside design time the handler is
    // still asked and may give it a duration.
    if (animate && !designing) {
        ease = FMovementEaseType;
        duration = FMovementAnimationTime;
    }
    if (!designing)
        DoAnimateMovement(control, duration, ease);
    control->SetPosition(rect, duration, ease);
}

void TCustomSleekTabs::SetControlLeft(TBaseSleekTabsControl *control, int left, bool animate)
{
    const TRect &r = control->ControlRect();
    // Keeps the control's width and vertical extent and moves only its left edge.
    SetControlPosition(control, Rect(left, r.Top, left + RectWidth(r), r.Bottom), animate);
}

void TCustomSleekTabs::SetMovementAnimation(const TSleekTabsMovementAnimationTypes *types)
{
    // Null turns movement animation off; the values set here are used by every later
    // SetControlPosition call with animate true until the next call.
    if (!types) {
        FMovementEaseType = ttNone;
        FMovementAnimationTime = 0;
        return;
    }
    TSleekTabsAnimationOptions *animation = FOptions->Animation();
    FMovementEaseType = animation->GetMovementAnimationEaseType(types);
    FMovementAnimationTime = animation->GetMovementAnimationTime(types);
}

void TCustomSleekTabs::RefreshTabDrawStates()
{
    for (int i = 0; i < FTabs->Count(); ++i)
        if (TSleekTabControl *control = GetTabControl(i))
            control->SetDrawState(control->DrawState(), 0, ttNone, true);
}

void TCustomSleekTabs::InvalidateAllControls()
{
    // Does nothing before the strip can draw, and a nested call from inside is ignored while the
    // guard holds the flag.
    if (!ReadyToDraw() || FInvalidatingControls)
        return;
    FlagGuard guard(FInvalidatingControls);
    RefreshTabDrawStates();
    FLookAndFeel->Invalidate();
    FAddButtonControl->Invalidate();
    FScrollButtonLeftControl->Invalidate();
    FScrollButtonRightControl->Invalidate();
    // Positions are left as they are while unpinned tabs are being deleted, so the smart-delete
    // layout is not restarted.
    if (!HasState(stsDeletingUnPinnedTabs))
        AddState(stsControlPositionsInvalidated);
    Redraw();
}

void TCustomSleekTabs::ClearTabDeletingStates()
{
    // Ends a smart-delete resize: tabs return to their normal widths at the next layout.
    RemoveState(stsDeletingUnPinnedTabs);
    RemoveState(stsTabDeleted);
    RemoveState(stsEndTabDeleted);
    Redraw();
}

// ---- tab counts ----------------------------------------------------------------------

int TCustomSleekTabs::GetLastPinnedIndex0() const
{
    int last = -1;
    // Pinned tabs form a prefix of the list, so this counts the leading pinned ones. Example:
    // pinned, pinned, unpinned gives 1; no pinned tab gives -1.
    while (last + 1 < FTabs->Count() && Tab(last + 1)->Pinned())
        ++last;
    return last;
}

int TCustomSleekTabs::GetVisiblePinnedTabCount(bool includeMarked) const
{
    int n = 0;
    // Pinned tabs occupy indexes 0 to PinnedTabCount - 1; includeMarked decides whether tabs
    // marked for deletion, still shrinking, are counted.
    for (int i = 0; i < PinnedTabCount(); ++i)
        if (Tab(i)->Visible() && (includeMarked || !Tab(i)->MarkedForDeletion()))
            ++n;
    return n;
}

int TCustomSleekTabs::GetVisibleNonPinnedTabCount(bool includeMarked) const
{
    int n = 0;
    for (int i = PinnedTabCount(); i < FTabs->Count(); ++i)
        if (Tab(i)->Visible() && (includeMarked || !Tab(i)->MarkedForDeletion()))
            ++n;
    return n;
}

int TCustomSleekTabs::GetVisibleTabCount(bool includeMarked) const
{
    return GetVisiblePinnedTabCount(includeMarked) + GetVisibleNonPinnedTabCount(includeMarked);
}

int TCustomSleekTabs::GetLastVisibleTabIndex(int from) const
{
    // from is clamped to the last index; scans downwards and gives -1 when no visible tab is
    // found.
    for (int i = std::min(from, FTabs->Count() - 1); i >= 0; --i)
        if (Tab(i)->Visible())
            return i;
    return -1;
}

// ---- the change dispatcher ---------------------------------------------------------------

void TCustomSleekTabs::DoOnChange(TSleekTab *tab, TTabChangeType changeType)
{
    // A change may start a movement, a fade, the modified glow or a spinner.
    WakeAnimation();
    // Only a property update made once the strip can draw reloads the timer intervals and forces
    // draw states and controls to refresh.
    if (ReadyToDraw() && changeType == tcPropertyUpdated) {
        FAnimateTimer->SetInterval(FOptions->Animation()->AnimationTimerInterval());
        FCancelTabSmartResizeTimer->SetInterval(FOptions->Behaviour()->TabSmartDeleteResizeCancelDelay());
        FScrollTimer->SetInterval(FOptions->Scrolling()->ScrollRepeatDelay());
        UpdateDrawStates(true);
        InvalidateAllControls();
    }
    if (tab) {
        // The first report about a tab creates its control.
        if (!tab->TabControl()) {
            auto *control = new TSleekTabControl(this, tab);
            tab->SetTabControl(control);
            TSleekTabsAnimationOptions *animation = FOptions->Animation();
            TSleekTabsMovementAnimationTypes *add = animation->MovementAnimations()->TabAdd();
            // Only with an easing for adding does the new tab start collapsed; otherwise it is
            // placed by the next layout.
            if (animation->GetMovementAnimationEaseType(add) != ttNone) {
                // A new tab starts collapsed at the end of the row and grows
                // to its width at the next layout.
                TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
                // The new tab starts where the previous visible tab ends, minus the overlap, or at
                // the start of the container.
                const int before = GetLastVisibleTabIndex(tab->Index() - 1);
                int left = tabs->OffsetLeft() + FOptions->Display()->TabContainer()->PaddingLeft();
                if (before >= 0 && GetTabControl(before))
                    left = GetTabControl(before)->ControlRect().Right - tabs->TabOverlap();
                // The add easing is kept for the next layout's moves, while this placement itself
                // is instant (animate false).
                SetMovementAnimation(add);
                SetControlPosition(control,
                                   Rect(left, tabs->OffsetTop(), left + animation->MinimumTabAnimationWidth(),
                                        height() - tabs->OffsetBottom()),
                                   false);
            }
            // The handler hears of the new tab before it is activated.
            if (OnChange)
                OnChange(this, tab, changeType);
            // A new tab is activated when none is active, or when the strip can draw and the tab
            // does not come from a drop.
            if (FOptions->Behaviour()->ActivateNewTab() &&
                (!ActiveTab() || (ReadyToDraw() && !HasState(stsAddingDroppedTab)))) {
                tab->SetActive(true);
                // Makes AnimateTimerTick keep scrolling the active tab into view while it moves.
                AddState(stsAnimatingNewTab);
                // Refused by the application: the tab stays, drawn inactive
                // (without a draw state it would not be drawn at all).
                if (!tab->Active())
                    SetControlDrawState(control, dsNotActive, false);
            } else {
                SetControlDrawState(control, dsNotActive, false);
            }
        }
        TSleekTabControl *control = static_cast<TSleekTabControl *>(tab->TabControl());
        switch (changeType) {
        // A new tab ends any smart-delete resize.
        case tcAdded: ClearTabDeletingStates(); break;
        case tcDeleting:
            // With smart resizing, stsEndTabDeleted (last tab) or stsTabDeleted (any other) picks
            // the layout branch in LayoutButtonControls and LayoutTabControls.
            RemoveState(stsEndTabDeleted);
            if (FOptions->Behaviour()->TabSmartDeleteResizing())
                AddState(tab->Index() == FTabs->Count() - 1 ? stsEndTabDeleted : stsTabDeleted);
            break;
        case tcDeleted: {
            TSleekTabsMovementAnimationTypes *del = FOptions->Animation()->MovementAnimations()->TabDelete();
            SetMovementAnimation(del);
            // Without an easing for deleting, nothing is done here.
            if (FMovementEaseType != ttNone) {
                // The last tab of a compressed row is deleted at once; any other shrinks to the
                // minimum animation width and AnimateTimerTick deletes it once narrow enough.
                if (GetTabDisplayState() == tdCompressed && tab->Index() == FTabs->Count() - 1) {
                    FTabs->DeleteTab(tab->Index(), true);
                    // The tab is gone: the rest of the report names no tab.
                    tab = nullptr;
                    AddState(stsControlPositionsInvalidated);
                } else {
                    AddState(stsAnimatingCloseTab);
                    control->SetWidth(FOptions->Animation()->MinimumTabAnimationWidth(), FMovementAnimationTime,
                                      FMovementEaseType);
                }
            }
            break;
        }
        case tcActivated:
            SetControlDrawState(control, dsActive, false);
            // Scrolls the newly active tab into view only when scrolling is enabled.
            if (FOptions->Scrolling()->Enabled())
                ScrollIntoView(tab);
            DoActiveTabChanged(tab);
            break;
        case tcDeactivated:
            SetControlDrawState(control, dsNotActive, false);
            // With no active tab left, the next visible tab to the right is activated, else the
            // nearest visible one to the left. Example: tabs 0 to 3, tab 2 deactivated and tab 3
            // hidden: tab 1 becomes active.
            if (!ActiveTab()) {
                TSleekTab *next = nullptr;
                for (int i = tab->Index() + 1; i < FTabs->Count() && !next; ++i)
                    if (Tab(i)->Visible())
                        next = Tab(i);
                if (!next) {
                    const int before = GetLastVisibleTabIndex(tab->Index() - 1);
                    if (before >= 0)
                        next = Tab(before);
                }
                if (next)
                    next->SetActive(true);
            }
            break;
        case tcPinned:
        // Pinning and visibility change the run the tab belongs to, so positions are recomputed.
        case tcVisibility: AddState(stsControlPositionsInvalidated); break;
        case tcControlState:
            if (control)
                control->Invalidate();
            break;
        case tcMoved:
        case tcPropertyUpdated: break;
        }
        // A last fallback: with activation of new tabs on, the last visible tab becomes active
        // when none is.
        if (!ActiveTab() && FOptions->Behaviour()->ActivateNewTab() && GetVisibleTabCount(false) > 0)
            SetActiveTabIndex(GetLastVisibleTabIndex(FTabs->Count() - 1));
        Redraw();
    } else if (changeType == tcDeleted) {
        // A tab removed at once leaves a gap until the row is laid out again.
        AddState(stsControlPositionsInvalidated);
        Redraw();
    }
    // tab may be null here, after a compressed tab was deleted at once or for a removal without a
    // tab.
    if (OnChange)
        OnChange(this, tab, changeType);
}

// ---- ISleekTabs -----------------------------------------------------------------------------

int TCustomSleekTabs::GetLastPinnedIndex() { return FTabs ? GetLastPinnedIndex0() : -1; }

TSleekTab *TCustomSleekTabs::GetActiveTab() { return ActiveTab(); }

ISleekTabPolygonsPtr TCustomSleekTabs::GetPreviousTabPolygons(int index)
{
    // Polygons of the nearest visible earlier tab that has a control; null when there is none.
    for (int i = index - 1; i >= 0; --i)
        if (Tab(i)->Visible() && GetTabControl(i))
            return GetTabControl(i)->GetPolygons();
    return nullptr;
}

TGPGraphics *TCustomSleekTabs::SurfaceOf(QPainter *painter) const
{
    // Matches the painter to the frame or the background surface; any other painter gets the frame
    // surface.
    if (FFrameSurface && &FFrameSurface->painter() == painter)
        return FFrameSurface;
    if (FBackgroundSurface && &FBackgroundSurface->painter() == painter)
        return FBackgroundSurface;
    return FFrameSurface;
}

void TCustomSleekTabs::DoOnBeforeDrawItem(QPainter *targetCanvas, const TRect &itemRect, TSleekTabItemType itemType,
                                          int tabIndex, bool &handled)
{
    DoBeforeDrawItem(SurfaceOf(targetCanvas), itemRect, itemType, tabIndex, handled);
}

void TCustomSleekTabs::DoOnAfterDrawItem(QPainter *targetCanvas, const TRect &itemRect, TSleekTabItemType itemType,
                                         int tabIndex)
{
    DoAfterDrawItem(SurfaceOf(targetCanvas), itemRect, itemType, tabIndex);
}

void TCustomSleekTabs::DoOnGetControlPolygons(const TRect &itemRect, TSleekTabItemType itemType,
                                              TTabOrientation orientation, ISleekTabPolygonsPtr &polygons)
{
    // Polygon requests from this interface carry no control.
    DoGetControlPolygons(nullptr, itemRect, itemType, orientation, polygons);
}

void TCustomSleekTabs::DoOnDebugLog(const QString &text, const QVariantList &args) { DoDebugLog(text, args); }

void TCustomSleekTabs::DoOnActiveTabChanging(TSleekTab *oldTab, TSleekTab *newTab, bool &allow)
{
    if (OnActiveTabChanging)
        OnActiveTabChanging(this, oldTab, newTab, allow);
}

TRect TCustomSleekTabs::ScrollRect(int left, int top, int right, int bottom)
{
    // Shifts the rectangle left by the raw offset. Example: offset 40 turns 100..200 into 60..160.
    return Rect(left - FScrollOffset, top, right - FScrollOffset, bottom);
}

TRect TCustomSleekTabs::ScrollRect(const TRect &rect)
{
    // Unlike the other overload this uses the mirrored offset, so in right-to-left mode the
    // rectangle moves right instead.
    const int offset = BidiScrollOffset();
    return Rect(rect.Left - offset, rect.Top, rect.Right - offset, rect.Bottom);
}

TRect TCustomSleekTabs::BidiRect(const TRect &rect)
{
    // Mirrors the rectangle across the client area in right-to-left mode.
    return IsRightToLeft(FBiDiMode) ? HorzFlipRect(Rect(0, 0, width(), height()), rect) : rect;
}

// ---- events ------------------------------------------------------------------------------------

void TCustomSleekTabs::DoActiveTabChanged(TSleekTab *tab)
{
    if (OnActiveTabChanged)
        OnActiveTabChanged(this, tab);
}

void TCustomSleekTabs::DoButtonCloseTabClick(TSleekTab *tab, bool &close)
{
    if (OnButtonCloseTabClick)
        OnButtonCloseTabClick(this, tab, close);
}

void TCustomSleekTabs::DoButtonAddClick()
{
    bool handled = false;
    if (OnButtonAddClick)
        OnButtonAddClick(this, handled);
    // The handler can set handled to suppress the default new tab.
    if (!handled)
        FTabs->Add();
}

void TCustomSleekTabs::DoNeedDragImageControl(TSleekTab *tab, QWidget *&dragControl)
{
    if (OnNeedDragImageControl)
        OnNeedDragImageControl(this, tab, dragControl);
}

void TCustomSleekTabs::DoCreateDragForm(TSleekTab *tab, QWidget *&dragForm)
{
    if (OnCreateDragForm)
        OnCreateDragForm(this, tab, dragForm);
}

void TCustomSleekTabs::DoBeginTabDrag(TSleekTab *tab, bool &allow)
{
    if (FOnBeginTabDrag)
        FOnBeginTabDrag(this, tab, allow);
}

void TCustomSleekTabs::DoShowHint(const THitTestResult &hitTestResult, QString &hintText, int &hintTimeout)
{
    if (OnShowHint)
        OnShowHint(this, hitTestResult, hintText, hintTimeout);
}

void TCustomSleekTabs::DoTabDblClick(TSleekTab *tab)
{
    if (OnTabDblClick)
        OnTabDblClick(this, tab);
}

void TCustomSleekTabs::DoTabDragStart(TSleekTab *tab, bool &allow)
{
    if (OnTabDragStart)
        OnTabDragStart(this, tab, allow);
}

void TCustomSleekTabs::DoTabDragOver(int x, int y, TDragState state, IDragTabObjectPtr dragTabObject, bool &accept)
{
    if (OnTabDragOver)
        OnTabDragOver(this, x, y, state, std::move(dragTabObject), accept);
}

void TCustomSleekTabs::DoTabDragDrop(int x, int y, IDragTabObjectPtr dragTabObject, bool cancelled,
                                     TTabDropOptions &tabDropOptions)
{
    if (OnTabDragDrop)
        OnTabDragDrop(this, x, y, std::move(dragTabObject), cancelled, tabDropOptions);
}

void TCustomSleekTabs::DoTabDragDropped(IDragTabObjectPtr dragTabObject, TSleekTab *newTab)
{
    if (OnTabDragDropped)
        OnTabDragDropped(this, std::move(dragTabObject), newTab);
}

void TCustomSleekTabs::DoTabDragEnd(int mouseX, int mouseY, bool cancelled)
{
    if (OnTabDragEnd)
        OnTabDragEnd(this, mouseX, mouseY, cancelled);
}

void TCustomSleekTabs::DoAfterDragImageCreated()
{
    if (OnAfterDragImageCreated)
        OnAfterDragImageCreated(this);
}

void TCustomSleekTabs::DoStateChange(TSleekTabStates previousState, TSleekTabStates currentState)
{
    if (OnStateChange)
        OnStateChange(this, previousState, currentState);
}

void TCustomSleekTabs::DoMouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TCustomSleekTabs::DoScroll()
{
    if (OnScroll)
        OnScroll(this);
}

void TCustomSleekTabs::DoScrollWidthChanged()
{
    if (OnScrollWidthChanged)
        OnScrollWidthChanged(this);
}

void TCustomSleekTabs::DoAnimateStyle(TBaseSleekTabsControl *control, TDrawState newDrawState,
                                      quint32 &animationTimeMS, TSleekTabsEaseType &easeType)
{
    if (OnAnimateStyle)
        OnAnimateStyle(this, control, newDrawState, animationTimeMS, easeType);
}

void TCustomSleekTabs::DoAnimateMovement(TBaseSleekTabsControl *control, quint32 &animationTimeMS,
                                         TSleekTabsEaseType &easeType)
{
    if (OnAnimateMovement)
        OnAnimateMovement(this, control, animationTimeMS, easeType);
}

void TCustomSleekTabs::DoSetTabWidth(TSleekTabControl *tabControl, int &tabWidth)
{
    if (OnSetTabWidth)
        OnSetTabWidth(this, tabControl, tabWidth);
}

void TCustomSleekTabs::DoBeforeDrawItem(TGPGraphics *targetCanvas, const TRect &itemRect,
                                        TSleekTabItemType itemType, int tabIndex, bool &handled)
{
    // Starts false so that without a handler the item is drawn normally.
    handled = false;
    if (OnBeforeDrawItem)
        OnBeforeDrawItem(this, targetCanvas, itemRect, itemType, tabIndex, handled);
}

void TCustomSleekTabs::DoAfterDrawItem(TGPGraphics *targetCanvas, const TRect &itemRect, TSleekTabItemType itemType,
                                       int tabIndex)
{
    if (OnAfterDrawItem)
        OnAfterDrawItem(this, targetCanvas, itemRect, itemType, tabIndex);
}

void TCustomSleekTabs::DoGetControlPolygons(TBaseSleekTabsControl *control, const TRect &itemRect,
                                            TSleekTabItemType itemType, TTabOrientation orientation,
                                            ISleekTabPolygonsPtr &polygons)
{
    if (OnGetControlPolygons)
        OnGetControlPolygons(this, control, itemRect, itemType, orientation, polygons);
}

void TCustomSleekTabs::DoDebugLog(const QString &text, const QVariantList &args)
{
    // Nothing happens outside debug mode or without a handler, so no formatting is paid for.
    if (!FOptions || !FOptions->Behaviour()->DebugMode() || !OnDebugLog)
        return;
    std::vector<platform::TFormatArg> a;
    for (const QVariant &arg : args) {
        // Signed and unsigned integers and doubles keep their types; every other value is passed
        // as its string. Example: args 3 and "x" become an integer and a string.
        switch (arg.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: a.emplace_back(arg.toLongLong()); break;
        case QMetaType::UInt:
        case QMetaType::ULongLong: a.emplace_back(arg.toULongLong()); break;
        case QMetaType::Double: a.emplace_back(arg.toDouble()); break;
        default: a.emplace_back(arg.toString()); break;
        }
    }
    // The debug texts take at most four values.
    QString message;
    switch (a.size()) {
    case 0: message = platform::Format(text, {}); break;
    case 1: message = platform::Format(text, {a[0]}); break;
    case 2: message = platform::Format(text, {a[0], a[1]}); break;
    case 3: message = platform::Format(text, {a[0], a[1], a[2]}); break;
    // Values past the fourth are dropped.
    default: message = platform::Format(text, {a[0], a[1], a[2], a[3]}); break;
    }
    OnDebugLog(this, message);
}

// ---- hit testing and draw states ---------------------------------------------------------------

THitTestResult TCustomSleekTabs::HitTest(const TPoint &pt, bool ignoreDisabledControls)
{
    THitTestResult result{-1, htBackground};
    // Precedence: outside the client area, then the add button, scroll buttons, the tab container,
    // the active tab and finally the other tabs in index order.
    if (!rect().contains(pt.X, pt.Y))
        return THitTestResult{-1, htNowhere};
    if (FOptions->Display()->AddButton()->Visibility() != avNone && FAddButtonControl->ContainsPoint(pt))
        return THitTestResult{-1, htAddButton};
    if (ScrollButtonShown()) {
        // With ignoreDisabledControls a disabled scroll button does not catch the point, which
        // then falls through to the tabs.
        if ((!ignoreDisabledControls || FScrollButtonLeftControl->DrawState() != dsDisabled) &&
            FScrollButtonLeftControl->ContainsPoint(pt))
            return THitTestResult{-1, htScrollButtonLeft};
        if ((!ignoreDisabledControls || FScrollButtonRightControl->DrawState() != dsDisabled) &&
            FScrollButtonRightControl->ContainsPoint(pt))
            return THitTestResult{-1, htScrollButtonRight};
    }
    // Unless buttons overlay the tabs, a point outside the container is background even where a
    // tab control extends.
    if (!FOptions->Display()->TabContainer()->OverlayButtons()) {
        const TRect c = BidiRect(FTabContainerRect);
        if (!(pt.X >= c.Left && pt.X < c.Right && pt.Y >= c.Top && pt.Y < c.Bottom))
            return result;
    }
    // The active tab is tested first, so where overlapping tabs share pixels the active one wins.
    const int active = ActiveTabIndex();
    if (active >= 0 && GetTabControl(active)) {
        const THitTestArea area = GetTabControl(active)->GetHitTestArea(pt.X, pt.Y);
        if (area != htBackground)
            return THitTestResult{active, area};
    }
    for (int i = 0; i < FTabs->Count(); ++i) {
        if (i == active || !Tab(i)->Visible() || !GetTabControl(i))
            continue;
        const THitTestArea area = GetTabControl(i)->GetHitTestArea(pt.X, pt.Y);
        if (area != htBackground)
            return THitTestResult{i, area};
    }
    return result;
}

void TCustomSleekTabs::UpdateDrawStates(bool force)
{
    // Draw states are frozen while a drag is active over the strip.
    if (FActiveDragTabObject)
        return;
    UpdateGuard update(*this);
    const THitTestResult hit = HitTest(TPoint{FLastMouseX, FLastMouseY}, false);
    // Without force, nothing changes while redraws are pending or while the mouse stays over the
    // same area of the same tab.
    if (!force && (HasState(stsPendingUpdates) ||
                   (hit.TabIndex == FLastHitTestResult.TabIndex && hit.HitTestArea == FLastHitTestResult.HitTestArea)))
        return;
    FLastHitTestResult = hit;
    const bool rtl = IsRightToLeft(FBiDiMode);
    const int maxOffset = MaxScrollOffset();
    // A scroll button is disabled at the end it cannot move past; right-to-left swaps the ends.
    // Example: offset 0, left to right: the left button is disabled.
    const bool atStart = FScrollOffset == 0, atEnd = FScrollOffset == maxOffset;
    SetControlDrawState(FScrollButtonLeftControl.get(), (rtl ? atEnd : atStart) ? dsDisabled : dsActive, force);
    SetControlDrawState(FScrollButtonRightControl.get(), (rtl ? atStart : atEnd) ? dsDisabled : dsActive, force);
    SetControlDrawState(FAddButtonControl.get(), dsNotActive, force);
    // The hit control shows down while the mouse is held, hot otherwise.
    const TDrawState pressed = HasState(stsMouseDown) ? dsDown : dsHot;
    switch (hit.HitTestArea) {
    case htAddButton: SetControlDrawState(FAddButtonControl.get(), pressed, force); break;
    case htScrollButtonLeft:
        // A scroll button is raised only when it can still scroll that way.
        if (FScrollOffset > 0)
            SetControlDrawState(FScrollButtonLeftControl.get(), pressed, force);
        break;
    case htScrollButtonRight:
        if (FScrollOffset < maxOffset)
            SetControlDrawState(FScrollButtonRightControl.get(), pressed, force);
        break;
    default:
        for (int i = 0; i < FTabs->Count(); ++i) {
            TSleekTabControl *control = GetTabControl(i);
            if (!control)
                continue;
            const bool active = Tab(i)->Active();
            // While dragging no tab shows hover; an active tab stays active even under the mouse.
            if (i == hit.TabIndex && !HasState(stsDragging)) {
                SetControlDrawState(control, active ? dsActive : dsHot, force);
                // The close button is pressed or hot only when the mouse is over it.
                control->SetCloseButtonState(hit.HitTestArea == htCloseButton ? pressed : dsNotActive);
            } else {
                SetControlDrawState(control, active ? dsActive : dsNotActive, force);
                control->SetCloseButtonState(dsNotActive);
            }
        }
        break;
    }
}

void TCustomSleekTabs::UpdateScrollButtonStates()
{
    const bool rtl = IsRightToLeft(FBiDiMode);
    const int maxOffset = MaxScrollOffset();
    const bool atStart = FScrollOffset == 0, atEnd = FScrollOffset == maxOffset;
    // Only settles enabled against disabled: a button at an end is disabled, and a disabled one
    // elsewhere becomes active, leaving hot and down states alone.
    auto settle = [this](TBaseSleekTabsControl *button, bool disabled) {
        if (disabled)
            SetControlDrawState(button, dsDisabled, false);
        else if (button && button->DrawState() == dsDisabled)
            SetControlDrawState(button, dsActive, false);
    };
    settle(FScrollButtonLeftControl.get(), rtl ? atEnd : atStart);
    settle(FScrollButtonRightControl.get(), rtl ? atStart : atEnd);
}

// ---- layout -----------------------------------------------------------------------------------

// Scrolling is active while the tabs run past the container, the room the
// buttons leave free. Measured against the whole width instead, a last tab
// ending under the scroll buttons could never be scrolled out from there.
bool TCustomSleekTabs::ScrollingActive() const { return MaxScrollOffset() > 0; }

bool TCustomSleekTabs::ScrollButtonShown() const
{
    // Buttons show only with scrolling enabled, and then when scrolling is needed or auto-hiding
    // is off.
    return (ScrollingActive() || !FOptions->Scrolling()->AutoHideButtons()) && FOptions->Scrolling()->Enabled();
}

namespace {

TStripButtonPlace ButtonPlace(TSleekTabsControlPosition *position)
{
    return TStripButtonPlace{position->Offsets()->Vertical(), position->Offsets()->Horizontal(), position->Width(),
                             position->Height()};
}

} // namespace

void TCustomSleekTabs::LayoutButtonControls()
{
    TSleekTabsDisplayOptions *display = FOptions->Display();
    TSleekTabsOptions *tabs = display->Tabs();
    TStripButtonsInput in;
    in.ClientWidth = width();
    in.ClientHeight = height();
    in.PaddingLeft = display->TabContainer()->PaddingLeft();
    in.PaddingRight = display->TabContainer()->PaddingRight();
    in.TabsOffsetLeft = tabs->OffsetLeft();
    in.TabsOffsetTop = tabs->OffsetTop();
    in.TabsOffsetRight = tabs->OffsetRight();
    in.TabsOffsetBottom = tabs->OffsetBottom();
    in.ScrollButtonsShown = ScrollButtonShown();
    in.ScrollButtons = FOptions->Scrolling()->ScrollButtons();
    in.ScrollLeft = ButtonPlace(display->ScrollButtonLeft());
    in.ScrollRight = ButtonPlace(display->ScrollButtonRight());
    in.Add = ButtonPlace(display->AddButton());
    in.AddVisibility = display->AddButton()->Visibility();
    // LayoutStripButtons computes the buttons' places and the container from these values; the
    // strip only applies the result.
    const TStripButtonsLayout layout = LayoutStripButtons(in);

    // Indexed by the sb* values the layout result uses, so the order here must follow them.
    TBaseSleekTabsControl *const buttons[] = {FScrollButtonLeftControl.get(), FScrollButtonRightControl.get(),
                                              FAddButtonControl.get()};
    // Every button leaves its place first; the placed ones then take theirs.
    for (TBaseSleekTabsControl *button : {buttons[sbAdd], buttons[sbScrollLeft], buttons[sbScrollRight]})
        SetControlPosition(button, Rect(0, 0, 0, 0), false);
    for (const auto &[button, rect] : layout.Placed)
        SetControlPosition(buttons[button], rect, false);
    // Without a new value the previous bound for the floating add button is kept.
    if (layout.MaxAddButtonRight)
        FMaxAddButtonRight = *layout.MaxAddButtonRight;
    FTabContainerRect = layout.TabContainer;

    // The end-deletion adjustment happens here because it moves the container, which
    // LayoutTabControls reads next.
    if (FOptions->Behaviour()->TabSmartDeleteResizing() && HasState(stsDeletingUnPinnedTabs) &&
        HasState(stsEndTabDeleted)) {
        // The last tab was closed: the row scrolls back by the closed width
        // and the container ends where the closed tab ended.
        const int oldOffset = FScrollOffset;
        const int closedWidth = RectWidth(FClosedTabRect) - tabs->TabOverlap();
        const int newOffset = std::max(0, oldOffset - closedWidth);
        FScrollOffset = newOffset;
        // Example: offset 120, closed tab 300..400, overlap 10: closedWidth 90, new offset 30,
        // container right 400 + 30 - 120 = 310.
        FTabContainerRect.Right = FClosedTabRect.Right + newOffset - oldOffset;
        // The state stays until the offset actually shrinks, so at offset 0 the container keeps
        // ending at the closed tab.
        if (newOffset < oldOffset)
            RemoveState(stsEndTabDeleted);
    }
}

int TCustomSleekTabs::GetTabWidth(TSleekTabControl *tabControl)
{
    TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
    // Content width capped at MaxWidth, then raised to MinWidth, so MinWidth wins when larger.
    // Example: content 250, max 200, min 50 gives 200; the handler may still set any width.
    int w = std::min(tabControl->GetTabWidthByContent(), tabs->MaxWidth());
    w = std::max(w, tabs->MinWidth());
    DoSetTabWidth(tabControl, w);
    return w;
}

void TCustomSleekTabs::CalculateAdjustedTabWidth()
{
    TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
    TTabWidthInput in;
    in.ContainerWidth = RectWidth(FTabContainerRect);
    in.Overlap = tabs->TabOverlap();
    in.PinnedWidth = tabs->PinnedWidth();
    in.MinWidth = tabs->MinWidth();
    in.MaxWidth = tabs->MaxWidth();
    in.ShowPinnedTabText = tabs->ShowPinnedTabText();
    in.Pinned = GetVisiblePinnedTabCount(false);
    in.Unpinned = GetVisibleNonPinnedTabCount(false);
    in.LivePinned = in.Pinned;
    in.Visible = GetVisibleTabCount(false);
    in.DragControl = FDragTabControl != nullptr;
    // A tab dragged in from another strip takes a slot in its own run, so the other tabs make room
    // for it.
    const bool foreignDrag = FDragTabControl && FActiveDragTabObject &&
                             FActiveDragTabObject->GetSourceControl() != static_cast<ISleekTabDockControl *>(this);
    if (foreignDrag) {
        TSleekTab *dragged = FActiveDragTabObject->GetDragTab();
        if (dragged && dragged->Pinned())
            ++in.Pinned;
        else
            ++in.Unpinned;
    }
    const TTabWidth width = sleektabs::AdjustedTabWidth(in);
    FAdjustedTabWidth = width.Width;
    FTabEndSpace = width.EndSpace;
}

bool TCustomSleekTabs::IsActiveDragFromHere() const
{
    return FDragTabObject && FActiveDragTabObject && FDragTabObject == FActiveDragTabObject;
}

void TCustomSleekTabs::LayoutTabRun(int &left, int tabWidth, int extraPixels, bool pinned)
{
    TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
    const int overlap = tabs->TabOverlap();
    const int pinnedCount = PinnedTabCount();
    const bool dragHereFromHere = IsActiveDragFromHere();
    // The strip started the drag but it is now over another strip: the active tab is treated as
    // gone from the row.
    const bool dragFromHereElsewhere = FDragTabObject && !dragHereFromHere;
    TSleekTab *dragged = FActiveDragTabObject ? FActiveDragTabObject->GetDragTab() : nullptr;
    const bool floatingAdd = FOptions->Display()->AddButton()->Visibility() == avRightFloating;

    TTabRunInput in;
    in.First = pinned ? 0 : pinnedCount;
    const int last = pinned ? pinnedCount - 1 : FTabs->Count() - 1;
    in.Left = left;
    in.Top = tabs->OffsetTop();
    in.Bottom = height() - tabs->OffsetBottom();
    in.Overlap = overlap;
    in.TabWidth = tabWidth;
    in.ExtraPixels = extraPixels;
    in.FromContent = tabs->TabWidthFromContent() && (!pinned || tabs->ShowPinnedTabText());
    in.ExtraAllowed = (!pinned || tabs->ShowPinnedTabText()) && !tabs->TabWidthFromContent();
    in.Pinned = pinned;
    // Per-tab entries: hidden, away, the dragged tab itself, or closing with its current width;
    // other tabs keep the default entry.
    for (int i = in.First; i <= last; ++i) {
        TSleekTab *tab = Tab(i);
        const TSleekTabControl *control = GetTabControl(i);
        TRunTab entry;
        if (!tab->Visible() || !control)
            entry.Kind = rtHidden;
        else if (dragFromHereElsewhere && tab->Active())
            entry.Kind = rtAway;
        else if (dragHereFromHere && tab == dragged)
            entry.Kind = rtDragged;
        else if (tab->MarkedForDeletion())
            entry = TRunTab{rtClosing, RectWidth(control->ControlRect())};
        in.Tabs.push_back(entry);
    }
    // A drag gap opens only for a drag whose tab belongs to this run (pinned or not) and only when
    // there is a drag control.
    if (FActiveDragTabObject && dragged && dragged->Pinned() == pinned && FDragTabControl) {
        TRunGap gap;
        // From content the gap is the dragged tab's width plus overlap; otherwise the run's tab
        // width plus overlap, at least MinWidth.
        gap.Width = in.FromContent ? GetTabWidth(FDragTabControl) + overlap
                                   : std::max(overlap + tabWidth, tabs->MinWidth());
        // The cursor's offset inside the dragged tab is kept, capped to the gap, and negated when
        // source and target read in different directions.
        int xOffset = std::min(FActiveDragTabObject->GetDragCursorOffset().X, gap.Width - overlap);
        ISleekTabDockControl *source = FActiveDragTabObject->GetSourceControl();
        if (source && IsRightToLeft(source->GetBiDiMode()) != IsRightToLeft(FBiDiMode))
            xOffset = -xOffset;
        // Example: mouse 200 with an offset of 30 gives 170; in a 300-wide right-to-left strip
        // that is mirrored to 130.
        gap.X = BidiXPos(FLastMouseX - xOffset);
        gap.Constrain = FOptions->DragDrop()->ContrainDraggedTabWithinContainer();
        gap.MinX = tabs->OffsetLeft() + FOptions->Display()->TabContainer()->PaddingLeft();
        gap.MaxRight = FTabContainerRect.Right;
        // A floating add button sits after the tabs, so its width and offset add to how far the
        // gap may go.
        if (floatingAdd)
            gap.MaxRight +=
                FOptions->Display()->AddButton()->Width() + FOptions->Display()->AddButton()->Offsets()->Horizontal();
        gap.ScrollOffset = FScrollOffset;
        gap.DraggedIndex = dragHereFromHere ? dragged->Index() : -1;
        gap.HideAddWhenOpen = !pinned && dragged->Index() == FTabs->Count() - 1;
        in.Gap = gap;
        in.NoUnpinnedTabs = GetVisibleNonPinnedTabCount(true) == 0;
        if (FTabs->Count() > 0 && GetTabControl(FTabs->Count() - 1))
            in.LastTabWidth = RectWidth(GetTabControl(FTabs->Count() - 1)->ControlRect());
    }

    TTabRunCallbacks call;
    call.ContentWidth = [this](int index) { return GetTabWidth(GetTabControl(index)); };
    // While resizing, movement animation is dropped, so tabs snap to the new size instead of
    // sliding.
    call.Place = [this](int index, const TRect &rect) {
        if (HasState(stsResizing))
            SetMovementAnimation(nullptr);
        SetControlPosition(GetTabControl(index), rect, true);
    };
    call.PlaceGap = [this](const TRect &rect) {
        SetControlPosition(FDragTabControl, rect, false);
        return FDragTabControl->ControlRect();
    };
    const TTabRunResult result = sleektabs::LayoutTabRun(in, call);
    // The run after this one starts where this one ended; FScrollWidth adds up both runs.
    left = result.Left;
    FScrollWidth += result.ScrollWidth;
    if (result.HideAddButton)
        FActiveDragTabObject->SetHideAddButton(floatingAdd);
    if (result.DropIndex)
        FActiveDragTabObject->SetDropTabIndex(*result.DropIndex);
}

void TCustomSleekTabs::LayoutSmartDeletedTabs()
{
    TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
    const bool deleteAnimates = FOptions->Animation()->GetMovementAnimationEaseType(
                                    FOptions->Animation()->MovementAnimations()->TabDelete()) != ttNone;
    TClosedRunInput in;
    // Starts at the closed tab; a negative index starts at 0.
    in.First = std::max(FClosedTabIndex, 0);
    // While a closing animation runs, the closing tab still occupies its slot, so placement starts
    // one tab later.
    in.Place = FClosedTabIndex + (HasState(stsAnimatingCloseTab) && deleteAnimates ? 1 : 0);
    in.ClosedRect = FClosedTabRect;
    in.Top = tabs->OffsetTop();
    in.Bottom = height() - tabs->OffsetBottom();
    in.Overlap = tabs->TabOverlap();
    in.ScrollWidth = FScrollWidth;
    for (int i = in.First; i < FTabs->Count(); ++i) {
        const TSleekTabControl *control = GetTabControl(i);
        // Tabs keep their current widths, so the remaining ones slide into the gap without
        // resizing.
        if (!Tab(i)->Visible() || !control)
            in.Tabs.push_back(TRunTab{rtHidden, 0});
        else
            in.Tabs.push_back(
                TRunTab{Tab(i)->MarkedForDeletion() ? rtClosing : rtShown, RectWidth(control->ControlRect())});
    }
    FScrollWidth = LayoutClosedRun(
        in, [this](int index, const TRect &rect) { SetControlPosition(GetTabControl(index), rect, true); });
}

void TCustomSleekTabs::LayoutTabControls()
{
    // Its destructor runs on every exit: it clears the drag-ending states and stsResizing.
    struct EndOfLayout {
        TCustomSleekTabs &strip;
        ~EndOfLayout()
        {
            if (strip.HasState(stsCancellingDrag) || strip.HasState(stsCompletingDrag)) {
                strip.RemoveState(stsCancellingDrag);
                strip.RemoveState(stsCompletingDrag);
            }
            strip.RemoveState(stsResizing);
        }
    } endOfLayout{*this};

    TSleekTabsDisplayOptions *display = FOptions->Display();
    TSleekTabsOptions *tabs = display->Tabs();
    // Reset here because each run adds its width.
    FScrollWidth = 0;
    int left = FTabContainerRect.Left;
    if (HasState(stsDeletingUnPinnedTabs) && HasState(stsTabDeleted)) {
        LayoutSmartDeletedTabs();
    } else {
        // During a drag from this strip, and when widths come from content, the adjusted width
        // stays as last computed.
        if (!IsActiveDragFromHere() && !tabs->TabWidthFromContent())
            CalculateAdjustedTabWidth();
        // The pinned run gets the adjusted width only when pinned tabs show text, otherwise the
        // fixed pinned width, and never extra pixels; the unpinned run gets the end space.
        LayoutTabRun(left, tabs->ShowPinnedTabText() ? FAdjustedTabWidth : tabs->PinnedWidth(), 0, true);
        LayoutTabRun(left, FAdjustedTabWidth, FTabEndSpace, false);
    }

    TSleekTabsAddButtonProperties *add = display->AddButton();
    if (add->Visibility() == avRightFloating) {
        int x = display->TabContainer()->PaddingLeft();
        const int lastVisible = GetLastVisibleTabIndex(FTabs->Count() - 1);
        if (lastVisible >= 0 && GetTabControl(lastVisible)) {
            TSleekTabControl *control = GetTabControl(lastVisible);
            // After deleting the end tab the button follows the last tab's end rectangle rather
            // than its current one.
            x = (HasState(stsEndTabDeleted) ? control->EndRect().Right : control->ControlRect().Right) +
                add->HorizontalOffsetFloating();
        }
        const TTabDisplayState state = GetTabDisplayState();
        // With a compressed or scrolling row the button sits at its bound; otherwise it follows
        // the tabs but never past the bound.
        if (state == tdCompressed || state == tdScrolling)
            x = FMaxAddButtonRight;
        else
            x = std::min(x, FMaxAddButtonRight);
        SetControlPosition(FAddButtonControl.get(),
                           Rect(x, add->Offsets()->Vertical(), x + add->Width(), add->Offsets()->Vertical() + add->Height()),
                           false);
    }
    // The event fires only when the scroll width actually changed.
    if (FScrollWidth != FPreviousScrollWidth) {
        FPreviousScrollWidth = FScrollWidth;
        DoScrollWidthChanged();
    }
}

TTabDisplayState TCustomSleekTabs::GetTabDisplayState()
{
    // Scrolling is checked first, so a scrolling row is never reported compressed.
    if (ScrollingActive())
        return tdScrolling;
    if (GetVisibleTabCount(false) == 0)
        return tdNormal;
    const int last = GetLastVisibleTabIndex(FTabs->Count() - 1);
    TSleekTabControl *control = GetTabControl(last);
    // Compressed once the last visible tab's end rectangle reaches the container's right edge.
    if (control && control->EndRect().Right >= FTabContainerRect.Right)
        return tdCompressed;
    return tdNormal;
}

// ---- scrolling ------------------------------------------------------------------------------------

int TCustomSleekTabs::MaxScrollOffset() const
{
    int value = FScrollWidth - RectWidth(FTabContainerRect);
    // With more than one tab the overlap is added once. Example: scroll width 500, container 300,
    // three tabs, overlap 10 gives 210; a negative value becomes 0.
    if (FTabs && FTabs->Count() > 1 && FScrollWidth > 0)
        value += FOptions->Display()->Tabs()->TabOverlap();
    return std::max(value, 0);
}

void TCustomSleekTabs::SetScrollOffset(int value)
{
    // Disabled scrolling or an unchanged value does nothing.
    if (!FOptions->Scrolling()->Enabled() || value == FScrollOffset)
        return;
    // Clamped to MaxScrollOffset only while tabs exist, then to no less than 0. Example: max 210
    // turns 250 into 210 and -5 into 0.
    if (FTabs->Count() > 0 && value > MaxScrollOffset())
        value = MaxScrollOffset();
    if (value < 0)
        value = 0;
    FScrollOffset = value;
    AddState(stsControlPositionsInvalidated);
    UpdateDrawStates(true);
    Redraw();
    DoScroll();
}

void TCustomSleekTabs::ScrollIntoView(TSleekTab *tab)
{
    TSleekTabControl *control = tab ? static_cast<TSleekTabControl *>(tab->TabControl()) : nullptr;
    if (!control)
        return;
    // Uses the end rectangle, where the tab is heading, not where it is now.
    const TRect &target = control->EndRect();
    const int containerWidth = RectWidth(FTabContainerRect);
    // A tab left of the view is aligned to the left edge, one right of it to the right edge plus
    // the overlap. Example: container 0..300, offset 0, tab ending at 380 with overlap 10 gives
    // offset 90.
    if (target.Left < FScrollOffset)
        SetScrollOffset(target.Left);
    else if (target.Right > FTabContainerRect.Right + FScrollOffset)
        SetScrollOffset(target.Right + FOptions->Display()->Tabs()->TabOverlap() - containerWidth);
}

void TCustomSleekTabs::CorrectScrollOffset(bool force)
{
    // When the strip grows, or when forced, and the last tab now ends inside the widened view, the
    // offset is pulled back to its maximum so no empty space opens at the end.
    if (FOptions->Scrolling()->Enabled() && FScrollOffset > 0 && (force || width() > FLastClientWidth)) {
        const int last = GetLastVisibleTabIndex(FTabs->Count() - 1);
        TSleekTabControl *control = GetTabControl(last);
        if (control && control->ControlRect().Right < width() + FScrollOffset)
            SetScrollOffset(MaxScrollOffset());
    }
    FLastClientWidth = width();
}

void TCustomSleekTabs::ScrollTabs(TScrollDirection direction, bool startTimer)
{
    if (GetTabDisplayState() != tdScrolling)
        return;
    // Remembered for the repeats of FireScrollTimer.
    FScrollDirection = direction;
    int step = FOptions->Scrolling()->ScrollStep();
    // Right-to-left reverses the step, so each button moves the row the way it points.
    if (IsRightToLeft(FBiDiMode))
        step = -step;
    if (direction == mdsLeft)
        SetScrollOffset(FScrollOffset - step);
    else if (direction == mdsRight)
        SetScrollOffset(FScrollOffset + step);
    if (startTimer)
        FScrollTimer->SetEnabled(true);
}

void TCustomSleekTabs::FireScrollTimer()
{
    // Repeats only while the row still scrolls.
    if (GetTabDisplayState() == tdScrolling)
        ScrollTabs(FScrollDirection, true);
}

void TCustomSleekTabs::CancelTabSmartResize()
{
    FCancelTabSmartResizeTimer->SetEnabled(false);
    ClearTabDeletingStates();
    AddState(stsControlPositionsInvalidated);
    // -1 makes CorrectScrollOffset see the width as grown, so it runs its correction.
    FLastClientWidth = -1;
    CorrectScrollOffset(false);
    Redraw();
}

// ---- animation ------------------------------------------------------------------------------------

void TCustomSleekTabs::AnimateTimerTick()
{
    if (ComponentState().Contains(csDestroying) || !FTabs)
        return;
    // Both flags are rebuilt from this tick's results.
    RemoveState(stsAnimatingMovement);
    RemoveState(stsAnimatingStyle);
    const quint32 now = platform::GetTickCount();
    // Compared as a signed difference so the test survives the tick count wrapping. Example: next
    // 4294967290, now 4: the difference is 10, so the glows are due.
    const bool glowsDue = static_cast<qint32>(now - FNextModifiedGlowAnimateTickCount) > 0;
    if (glowsDue)
        FNextModifiedGlowAnimateTickCount = now + quint32(FOptions->Display()->TabModifiedGlow()->AnimationUpdateMS());
    const bool spinnersDue = static_cast<qint32>(now - FNextSpinnerAnimateTickCount) > 0;
    if (spinnersDue)
        FNextSpinnerAnimateTickCount = now + FOptions->Display()->TabSpinners()->AnimationUpdateMS();

    // Walks backwards because DeleteTab removes index i and lower indexes stay valid.
    for (int i = FTabs->Count() - 1; i >= 0; --i) {
        TSleekTab *tab = Tab(i);
        TSleekTabControl *control = GetTabControl(i);
        if (!control)
            continue;
        if (glowsDue && control->AnimateModified())
            AddState(stsAnimatingStyle);
        if (spinnersDue && control->AnimateSpinner())
            AddState(stsAnimatingStyle);
        if (control->AnimateStyle())
            AddState(stsAnimatingStyle);
        const bool moving = control->AnimateMovement();
        if (moving) {
            AddState(stsAnimatingMovement);
            // A new active tab is kept in view while it moves; once it stops, the flag ends, the
            // offset is corrected and the tab scrolled into view one last time.
            if (tab->Active() && HasState(stsAnimatingNewTab))
                ScrollIntoView(tab);
        } else if (tab->Active() && HasState(stsAnimatingNewTab)) {
            RemoveState(stsAnimatingNewTab);
            CorrectScrollOffset(true);
            ScrollIntoView(tab);
        }
        if (tab->MarkedForDeletion()) {
            AddState(stsControlPositionsInvalidated);
            AddState(stsAnimatingMovement);
            // A closing tab that cannot move (no duration) goes at once
            // rather than staying, and repainting, for ever.
            if (RectWidth(control->ControlRect()) <= FOptions->Animation()->MinimumTabAnimationWidth() || !moving) {
                FTabs->DeleteTab(i, true);
                RemoveState(stsAnimatingCloseTab);
            }
        }
    }
    for (TBaseSleekTabsControl *button : std::initializer_list<TBaseSleekTabsControl *>{
             FAddButtonControl.get(), FScrollButtonLeftControl.get(), FScrollButtonRightControl.get()}) {
        if (button->AnimateMovement())
            AddState(stsAnimatingMovement);
        if (button->AnimateStyle())
            AddState(stsAnimatingStyle);
    }
    if (HasState(stsAnimatingMovement) || HasState(stsAnimatingStyle)) {
        // During smart deletion, tabs slide under a still mouse, so hover states are updated here
        // too.
        if (HasState(stsDeletingUnPinnedTabs) && !HasState(stsDragging))
            UpdateDrawStates(false);
        Redraw();
    }
    // While dragging over another strip, that strip's scroll timer fires on this tick, so it
    // scrolls under the drag.
    if (FDragTabObject) {
        ISleekTabDockControl *dock = FDragTabObject->GetDockControl();
        if (dock && dock != static_cast<ISleekTabDockControl *>(this))
            dock->FireScrollTimer();
    }
    // Asked after the repaint, whose layout may have started new movements.
    if (!NeedsAnimationTicks())
        FAnimateTimer->SetEnabled(false);
}

// ---- settings text ----------------------------------------------------------------------------------

void TCustomSleekTabs::SaveLookAndFeel(QIODevice &stream) { sleektabs::SaveLookAndFeel(*FLookAndFeel, stream); }

void TCustomSleekTabs::SaveLookAndFeel(const QString &fileName)
{
    sleektabs::SaveLookAndFeel(*FLookAndFeel, fileName);
}

void TCustomSleekTabs::LoadLookAndFeel(QIODevice &stream)
{
    // The guard is held for the whole load.
    UpdateGuard update(*this);
    sleektabs::LoadLookAndFeel(*FLookAndFeel, stream);
}

void TCustomSleekTabs::LoadLookAndFeel(const QString &fileName)
{
    UpdateGuard update(*this);
    sleektabs::LoadLookAndFeel(*FLookAndFeel, fileName);
}

void TCustomSleekTabs::SaveOptions(QIODevice &stream) { sleektabs::SaveOptions(*FOptions, stream); }

void TCustomSleekTabs::SaveOptions(const QString &fileName) { sleektabs::SaveOptions(*FOptions, fileName); }

void TCustomSleekTabs::LoadOptions(QIODevice &stream)
{
    // The guard is held for the whole load.
    UpdateGuard update(*this);
    sleektabs::LoadOptions(*FOptions, stream);
}

void TCustomSleekTabs::LoadOptions(const QString &fileName)
{
    UpdateGuard update(*this);
    sleektabs::LoadOptions(*FOptions, fileName);
}

QString TCustomSleekTabs::OptionsToCode() const { return sleektabs::OptionsToCode(*FOptions); }

QString TCustomSleekTabs::LookAndFeelToCode() const { return sleektabs::LookAndFeelToCode(*FLookAndFeel); }

// ---- size --------------------------------------------------------------------------------

void TCustomSleekTabs::Resize()
{
    if (!FOptions)
        return;
    // The offset is corrected first, against the previous width.
    CorrectScrollOffset(false);
    // While set, tab placement skips movement animation; LayoutTabControls clears it at its end.
    AddState(stsResizing);
    UpdateDrawStates(true);
    InvalidateAllControls();
    Redraw();
}

} // namespace sleektabs
