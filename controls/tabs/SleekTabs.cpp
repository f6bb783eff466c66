#include "controls/tabs/SleekTabs.h"

#include "controls/tabs/SleekTabsSettings.h"
#include "controls/tabs/SleekTabsUtils.h"

#include "platform/core/Format.h"
#include "platform/core/TickCount.h"
#include "platform/graphics/ImageList.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace sleektabs {

using platform::TGPGraphics;

namespace {

platform::TGPRectF GPRectF(const TRect &r)
{
    return platform::TGPRectF{float(r.Left), float(r.Top), float(RectWidth(r)), float(RectHeight(r))};
}

// Makes Flag live for the duration of a scope (the re-entrance guard of
// InvalidateAllControls is cleared even when the work fails).
struct FlagGuard {
    bool &flag;
    explicit FlagGuard(bool &f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

struct UpdateGuard {
    TCustomSleekTabs &strip;
    explicit UpdateGuard(TCustomSleekTabs &s) : strip(s) { strip.BeginUpdate(); }
    ~UpdateGuard() { strip.EndUpdate(); }
};

} // namespace

// ---- construction -------------------------------------------------------------

TCustomSleekTabs::TCustomSleekTabs(QWidget *parent) : QWidget(parent), platform::TControl(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);

    FLookAndFeel = std::make_unique<TSleekTabsLookAndFeel>(this);
    FOptions = std::make_unique<TOptions>(this);
    FTabs = std::make_unique<TSleekTabsList>(this);
    FAddButtonControl = std::make_unique<TAddButtonControl>(this);
    FScrollButtonLeftControl = std::make_unique<TScrollButtonLeftControl>(this);
    FScrollButtonRightControl = std::make_unique<TScrollButtonRightControl>(this);

    FAnimateTimer = new TThreadTimer(this);
    FAnimateTimer->SetInterval(FOptions->Animation()->AnimationTimerInterval());
    FAnimateTimer->SetOnTimer([this](QObject *) { AnimateTimerTick(); });
    FAnimateTimer->SetEnabled(true);

    FCancelTabSmartResizeTimer = std::make_unique<platform::TTimer>(this);
    FCancelTabSmartResizeTimer->SetInterval(FOptions->Behaviour()->TabSmartDeleteResizeCancelDelay());
    FCancelTabSmartResizeTimer->SetEnabled(false);
    FCancelTabSmartResizeTimer->OnTimer = [this](QObject *) { CancelTabSmartResize(); };
    FScrollTimer = std::make_unique<platform::TTimer>(this);
    FScrollTimer->SetInterval(FOptions->Scrolling()->ScrollRepeatDelay());
    FScrollTimer->SetEnabled(false);
    FScrollTimer->OnTimer = [this](QObject *) { FireScrollTimer(); };

    resize(300, 30);
    // So that the first assignment of 0 takes effect.
    FScrollOffset = -1;
    SetDefaultOptions(*FOptions);
    BeginUpdate();
    SetDefaultLookAndFeel(*FLookAndFeel);
    EndUpdate();
    RefreshTabDrawStates();
    FControlConstructed = true;
    CreateWindowHandle();
    InputConstruct();
}

TCustomSleekTabs::~TCustomSleekTabs()
{
    Destroying();
    InputDestroy();
    FAnimateTimer->SetEnabled(false);
    FScrollTimer->SetEnabled(false);
    FCancelTabSmartResizeTimer->SetEnabled(false);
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
    if (FOptions->Scrolling()->Enabled())
        SetScrollOffset(0);
    else
        FScrollOffset = 0;
    for (TBaseSleekTabsControl *button : std::initializer_list<TBaseSleekTabsControl *>{
             FAddButtonControl.get(), FScrollButtonLeftControl.get(), FScrollButtonRightControl.get()})
        button->SetDrawState(dsNotActive, 0, ttNone, true);
    UpdateDrawStates(true);
    AddState(stsControlPositionsInvalidated);
    AddState(stsFirstPaint);
    Redraw();
}

bool TCustomSleekTabs::ReadyToDraw() const
{
    return !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying) && FControlConstructed;
}

// ---- properties ------------------------------------------------------------------

TSleekTab *TCustomSleekTabs::ActiveTab() const { return FTabs ? FTabs->ActiveTab() : nullptr; }

void TCustomSleekTabs::SetActiveTab(TSleekTab *tab)
{
    if (tab)
        FTabs->SetActiveTab(tab);
}

int TCustomSleekTabs::ActiveTabIndex() const
{
    for (int i = 0; i < FTabs->Count(); ++i)
        if (Tab(i)->Active())
            return i;
    return -1;
}

void TCustomSleekTabs::SetActiveTabIndex(int index)
{
    if (index >= 0 && index < FTabs->Count())
        FTabs->SetActiveTab(Tab(index));
}

// Swaps a referenced image list, watching the new one so that its freeing
// clears the reference (see Notification).
void TCustomSleekTabs::ReplaceImageList(platform::TCustomImageList *&field, platform::TCustomImageList *value)
{
    if (field == value)
        return;
    if (field && !UsesImageList(field, &field))
        RemoveFreeNotification(field);
    field = value;
    if (value)
        value->FreeNotification(this);
}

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
    ReplaceImageList(FImages, value);
    Redraw();
}

void TCustomSleekTabs::SetImagesOverlay(platform::TCustomImageList *value)
{
    ReplaceImageList(FImagesOverlay, value);
    Redraw();
}

void TCustomSleekTabs::SetImagesSpinnerUpload(platform::TCustomImageList *value)
{
    ReplaceImageList(FImagesSpinnerUpload, value);
}

void TCustomSleekTabs::SetImagesSpinnerDownload(platform::TCustomImageList *value)
{
    ReplaceImageList(FImagesSpinnerDownload, value);
}

void TCustomSleekTabs::Notification(platform::TComponent *aComponent, platform::TOperation operation)
{
    platform::TControl::Notification(aComponent, operation);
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
    FBiDiMode = value;
    Redraw();
}

int TCustomSleekTabs::BidiScrollOffset() const
{
    return IsRightToLeft(FBiDiMode) ? -FScrollOffset : FScrollOffset;
}

int TCustomSleekTabs::BidiXPos(int x) const { return IsRightToLeft(FBiDiMode) ? width() - x : x; }

TSleekTabControl *TCustomSleekTabs::GetTabControl(int index) const
{
    if (index < 0 || !FTabs)
        return nullptr;
    return static_cast<TSleekTabControl *>(Tab(index)->TabControl());
}

QString TCustomSleekTabs::GetTabDescription(int index) const
{
    if (index < 0 || index >= FTabs->Count())
        return QString();
    const QString caption = Tab(index)->Caption();
    return caption.isEmpty() ? QStringLiteral("<No Caption>") : caption;
}

TSleekTab *TCustomSleekTabs::GetTabUnderMouse()
{
    const THitTestResult hit = HitTest(TPoint{FLastMouseX, FLastMouseY}, false);
    return hit.TabIndex >= 0 && hit.TabIndex < FTabs->Count() ? Tab(hit.TabIndex) : nullptr;
}

// ---- updates and state -------------------------------------------------------------

void TCustomSleekTabs::BeginUpdate()
{
    if (FUpdateCount == 0)
        FPausedUpdateCount = 0;
    ++FUpdateCount;
}

void TCustomSleekTabs::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    if (--FUpdateCount == 0 && FPausedUpdateCount > 0) {
        FPausedUpdateCount = 0;
        Redraw();
    }
}

void TCustomSleekTabs::Redraw()
{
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

void TCustomSleekTabs::SetControlDrawState(TBaseSleekTabsControl *control, TDrawState newState, bool force)
{
    if (!control || (control->DrawState() == newState && !force))
        return;
    const bool designing = ComponentState().Contains(csDesigning);
    const TDrawState old = control->DrawState();
    const bool hoverChange = (old == dsHot && newState != dsActive) || (old != dsActive && newState == dsHot);
    TSleekTabsEaseType ease = FOptions->Animation()->DefaultStyleEaseType();
    // Tab hover fades are animated; activation and deactivation switch at once.
    if (designing || (dynamic_cast<TSleekTabControl *>(control) && !hoverChange))
        ease = ttNone;
    quint32 duration = FOptions->Animation()->DefaultStyleAnimationTimeMS();
    if (old != newState && !designing)
        DoAnimateStyle(control, newState, duration, ease);
    control->SetDrawState(newState, int(duration), ease, force);
}

void TCustomSleekTabs::SetControlPosition(TBaseSleekTabsControl *control, const TRect &rect, bool animate)
{
    const bool designing = ComponentState().Contains(csDesigning);
    TSleekTabsEaseType ease = ttNone;
    quint32 duration = 0;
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
    SetControlPosition(control, Rect(left, r.Top, left + RectWidth(r), r.Bottom), animate);
}

void TCustomSleekTabs::SetMovementAnimation(const TSleekTabsMovementAnimationTypes *types)
{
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
    if (!ReadyToDraw() || FInvalidatingControls)
        return;
    FlagGuard guard(FInvalidatingControls);
    RefreshTabDrawStates();
    FLookAndFeel->Invalidate();
    FAddButtonControl->Invalidate();
    FScrollButtonLeftControl->Invalidate();
    FScrollButtonRightControl->Invalidate();
    if (!HasState(stsDeletingUnPinnedTabs))
        AddState(stsControlPositionsInvalidated);
    Redraw();
}

void TCustomSleekTabs::ClearTabDeletingStates()
{
    RemoveState(stsDeletingUnPinnedTabs);
    RemoveState(stsTabDeleted);
    RemoveState(stsEndTabDeleted);
    Redraw();
}

// ---- tab counts ----------------------------------------------------------------------

int TCustomSleekTabs::GetLastPinnedIndex0() const
{
    int last = -1;
    while (last + 1 < FTabs->Count() && Tab(last + 1)->Pinned())
        ++last;
    return last;
}

int TCustomSleekTabs::GetVisiblePinnedTabCount(bool includeMarked) const
{
    int n = 0;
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
    for (int i = std::min(from, FTabs->Count() - 1); i >= 0; --i)
        if (Tab(i)->Visible())
            return i;
    return -1;
}

// ---- the change dispatcher ---------------------------------------------------------------

void TCustomSleekTabs::DoOnChange(TSleekTab *tab, TTabChangeType changeType)
{
    if (ReadyToDraw() && changeType == tcPropertyUpdated) {
        FAnimateTimer->SetInterval(FOptions->Animation()->AnimationTimerInterval());
        FCancelTabSmartResizeTimer->SetInterval(FOptions->Behaviour()->TabSmartDeleteResizeCancelDelay());
        FScrollTimer->SetInterval(FOptions->Scrolling()->ScrollRepeatDelay());
        UpdateDrawStates(true);
        InvalidateAllControls();
    }
    if (tab) {
        if (!tab->TabControl()) {
            auto *control = new TSleekTabControl(this, tab);
            tab->SetTabControl(control);
            TSleekTabsAnimationOptions *animation = FOptions->Animation();
            TSleekTabsMovementAnimationTypes *add = animation->MovementAnimations()->TabAdd();
            if (animation->GetMovementAnimationEaseType(add) != ttNone) {
                // A new tab starts collapsed at the end of the row and grows
                // to its width at the next layout.
                TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
                const int before = GetLastVisibleTabIndex(tab->Index() - 1);
                int left = tabs->OffsetLeft() + FOptions->Display()->TabContainer()->PaddingLeft();
                if (before >= 0 && GetTabControl(before))
                    left = GetTabControl(before)->ControlRect().Right - tabs->TabOverlap();
                SetMovementAnimation(add);
                SetControlPosition(control,
                                   Rect(left, tabs->OffsetTop(), left + animation->MinimumTabAnimationWidth(),
                                        height() - tabs->OffsetBottom()),
                                   false);
            }
            if (OnChange)
                OnChange(this, tab, changeType);
            if (FOptions->Behaviour()->ActivateNewTab() &&
                (!ActiveTab() || (ReadyToDraw() && !HasState(stsAddingDroppedTab)))) {
                tab->SetActive(true);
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
        case tcAdded: ClearTabDeletingStates(); break;
        case tcDeleting:
            RemoveState(stsEndTabDeleted);
            if (FOptions->Behaviour()->TabSmartDeleteResizing())
                AddState(tab->Index() == FTabs->Count() - 1 ? stsEndTabDeleted : stsTabDeleted);
            break;
        case tcDeleted: {
            TSleekTabsMovementAnimationTypes *del = FOptions->Animation()->MovementAnimations()->TabDelete();
            SetMovementAnimation(del);
            if (FMovementEaseType != ttNone) {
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
            if (FOptions->Scrolling()->Enabled())
                ScrollIntoView(tab);
            DoActiveTabChanged(tab);
            break;
        case tcDeactivated:
            SetControlDrawState(control, dsNotActive, false);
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
        case tcVisibility: AddState(stsControlPositionsInvalidated); break;
        case tcControlState:
            if (control)
                control->Invalidate();
            break;
        case tcMoved:
        case tcPropertyUpdated: break;
        }
        if (!ActiveTab() && FOptions->Behaviour()->ActivateNewTab() && GetVisibleTabCount(false) > 0)
            SetActiveTabIndex(GetLastVisibleTabIndex(FTabs->Count() - 1));
        Redraw();
    } else if (changeType == tcDeleted) {
        // A tab removed at once leaves a gap until the row is laid out again.
        AddState(stsControlPositionsInvalidated);
        Redraw();
    }
    if (OnChange)
        OnChange(this, tab, changeType);
}

// ---- ISleekTabs -----------------------------------------------------------------------------

int TCustomSleekTabs::GetLastPinnedIndex() { return FTabs ? GetLastPinnedIndex0() : -1; }

TSleekTab *TCustomSleekTabs::GetActiveTab() { return ActiveTab(); }

ISleekTabPolygonsPtr TCustomSleekTabs::GetPreviousTabPolygons(int index)
{
    for (int i = index - 1; i >= 0; --i)
        if (Tab(i)->Visible() && GetTabControl(i))
            return GetTabControl(i)->GetPolygons();
    return nullptr;
}

TGPGraphics *TCustomSleekTabs::SurfaceOf(QPainter *painter) const
{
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
    return Rect(left - FScrollOffset, top, right - FScrollOffset, bottom);
}

TRect TCustomSleekTabs::ScrollRect(const TRect &rect)
{
    const int offset = BidiScrollOffset();
    return Rect(rect.Left - offset, rect.Top, rect.Right - offset, rect.Bottom);
}

TRect TCustomSleekTabs::BidiRect(const TRect &rect)
{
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
    if (!FOptions || !FOptions->Behaviour()->DebugMode() || !OnDebugLog)
        return;
    std::vector<platform::TFormatArg> a;
    for (const QVariant &arg : args) {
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
    default: message = platform::Format(text, {a[0], a[1], a[2], a[3]}); break;
    }
    OnDebugLog(this, message);
}

// ---- hit testing and draw states ---------------------------------------------------------------

THitTestResult TCustomSleekTabs::HitTest(const TPoint &pt, bool ignoreDisabledControls)
{
    THitTestResult result{-1, htBackground};
    if (!rect().contains(pt.X, pt.Y))
        return THitTestResult{-1, htNowhere};
    if (FOptions->Display()->AddButton()->Visibility() != avNone && FAddButtonControl->ContainsPoint(pt))
        return THitTestResult{-1, htAddButton};
    if (ScrollButtonShown()) {
        if ((!ignoreDisabledControls || FScrollButtonLeftControl->DrawState() != dsDisabled) &&
            FScrollButtonLeftControl->ContainsPoint(pt))
            return THitTestResult{-1, htScrollButtonLeft};
        if ((!ignoreDisabledControls || FScrollButtonRightControl->DrawState() != dsDisabled) &&
            FScrollButtonRightControl->ContainsPoint(pt))
            return THitTestResult{-1, htScrollButtonRight};
    }
    if (!FOptions->Display()->TabContainer()->OverlayButtons()) {
        const TRect c = BidiRect(FTabContainerRect);
        if (!(pt.X >= c.Left && pt.X < c.Right && pt.Y >= c.Top && pt.Y < c.Bottom))
            return result;
    }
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
    if (FActiveDragTabObject)
        return;
    UpdateGuard update(*this);
    const THitTestResult hit = HitTest(TPoint{FLastMouseX, FLastMouseY}, false);
    if (!force && (HasState(stsPendingUpdates) ||
                   (hit.TabIndex == FLastHitTestResult.TabIndex && hit.HitTestArea == FLastHitTestResult.HitTestArea)))
        return;
    FLastHitTestResult = hit;
    const bool rtl = IsRightToLeft(FBiDiMode);
    const int maxOffset = MaxScrollOffset();
    const bool atStart = FScrollOffset == 0, atEnd = FScrollOffset == maxOffset;
    SetControlDrawState(FScrollButtonLeftControl.get(), (rtl ? atEnd : atStart) ? dsDisabled : dsActive, force);
    SetControlDrawState(FScrollButtonRightControl.get(), (rtl ? atStart : atEnd) ? dsDisabled : dsActive, force);
    SetControlDrawState(FAddButtonControl.get(), dsNotActive, force);
    const TDrawState pressed = HasState(stsMouseDown) ? dsDown : dsHot;
    switch (hit.HitTestArea) {
    case htAddButton: SetControlDrawState(FAddButtonControl.get(), pressed, force); break;
    case htScrollButtonLeft:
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
            if (i == hit.TabIndex && !HasState(stsDragging)) {
                SetControlDrawState(control, active ? dsActive : dsHot, force);
                control->SetCloseButtonState(hit.HitTestArea == htCloseButton ? pressed : dsNotActive);
            } else {
                SetControlDrawState(control, active ? dsActive : dsNotActive, force);
                control->SetCloseButtonState(dsNotActive);
            }
        }
        break;
    }
}

// ---- layout -----------------------------------------------------------------------------------

// Scrolling is active while the tabs run past the container, the room the
// buttons leave free. Measured against the whole width instead, a last tab
// ending under the scroll buttons could never be scrolled out from there.
bool TCustomSleekTabs::ScrollingActive() const { return MaxScrollOffset() > 0; }

bool TCustomSleekTabs::ScrollButtonShown() const
{
    return (ScrollingActive() || !FOptions->Scrolling()->AutoHideButtons()) && FOptions->Scrolling()->Enabled();
}

void TCustomSleekTabs::LayoutButtonControls()
{
    TSleekTabsDisplayOptions *display = FOptions->Display();
    TSleekTabsScrollOptions *scrolling = FOptions->Scrolling();
    int left = display->TabContainer()->PaddingLeft();
    int right = width();
    for (TBaseSleekTabsControl *button : std::initializer_list<TBaseSleekTabsControl *>{
             FAddButtonControl.get(), FScrollButtonLeftControl.get(), FScrollButtonRightControl.get()})
        SetControlPosition(button, Rect(0, 0, 0, 0), false);

    const bool shown = ScrollButtonShown();
    const TSleekTabScrollButtons where = scrolling->ScrollButtons();
    auto placeLeft = [&](TBaseSleekTabsControl *button, TSleekTabsControlPosition *pos) {
        const int x = left + pos->Offsets()->Horizontal();
        SetControlPosition(button,
                           Rect(x, pos->Offsets()->Vertical(), x + pos->Width(), pos->Offsets()->Vertical() + pos->Height()),
                           false);
        left += pos->Width() + pos->Offsets()->Horizontal() + 1;
    };
    auto placeRight = [&](TBaseSleekTabsControl *button, TSleekTabsControlPosition *pos) {
        SetControlPosition(button,
                           Rect(right - pos->Width() - pos->Offsets()->Horizontal(), pos->Offsets()->Vertical(),
                                right - pos->Offsets()->Horizontal(), pos->Offsets()->Vertical() + pos->Height()),
                           false);
        right -= pos->Width() + pos->Offsets()->Horizontal() + 1;
    };
    if (shown && (where == csbLeft || where == csbLeftAndRight))
        placeLeft(FScrollButtonLeftControl.get(), display->ScrollButtonLeft());
    if (shown && where == csbLeft)
        placeLeft(FScrollButtonRightControl.get(), display->ScrollButtonRight());
    TSleekTabsAddButtonProperties *add = display->AddButton();
    if (add->Visibility() == avLeft)
        placeLeft(FAddButtonControl.get(), add);

    right -= display->TabContainer()->PaddingRight();
    if (shown && (where == csbRight || where == csbLeftAndRight))
        placeRight(FScrollButtonRightControl.get(), display->ScrollButtonRight());
    if (shown && where == csbRight)
        placeRight(FScrollButtonLeftControl.get(), display->ScrollButtonLeft());
    if (add->Visibility() == avRightFixed || add->Visibility() == avRightFloating) {
        FMaxAddButtonRight = right - add->Width() - add->Offsets()->Horizontal();
        if (add->Visibility() == avRightFixed)
            SetControlPosition(FAddButtonControl.get(),
                               Rect(FMaxAddButtonRight, add->Offsets()->Vertical(), right - add->Offsets()->Horizontal(),
                                    add->Height() + add->Offsets()->Vertical()),
                               false);
        right -= add->Width() + add->Offsets()->Horizontal() + 1;
    }

    TSleekTabsOptions *tabs = display->Tabs();
    FTabContainerRect = Rect(left + tabs->OffsetLeft(), tabs->OffsetTop(), right - tabs->OffsetRight(),
                             height() - tabs->OffsetBottom());

    if (FOptions->Behaviour()->TabSmartDeleteResizing() && HasState(stsDeletingUnPinnedTabs) &&
        HasState(stsEndTabDeleted)) {
        // The last tab was closed: the row scrolls back by the closed width
        // and the container ends where the closed tab ended.
        const int oldOffset = FScrollOffset;
        const int closedWidth = RectWidth(FClosedTabRect) - tabs->TabOverlap();
        const int newOffset = std::max(0, oldOffset - closedWidth);
        FScrollOffset = newOffset;
        FTabContainerRect.Right = FClosedTabRect.Right + newOffset - oldOffset;
        if (newOffset < oldOffset)
            RemoveState(stsEndTabDeleted);
    }
}

int TCustomSleekTabs::GetTabWidth(TSleekTabControl *tabControl)
{
    TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
    int w = std::min(tabControl->GetTabWidthByContent(), tabs->MaxWidth());
    w = std::max(w, tabs->MinWidth());
    DoSetTabWidth(tabControl, w);
    return w;
}

void TCustomSleekTabs::CalculateAdjustedTabWidth()
{
    TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
    int pinned = GetVisiblePinnedTabCount(false);
    int unpinned = GetVisibleNonPinnedTabCount(false);
    const int livePinned = pinned;
    const bool foreignDrag = FDragTabControl && FActiveDragTabObject &&
                             FActiveDragTabObject->GetSourceControl() != static_cast<ISleekTabDockControl *>(this);
    if (foreignDrag) {
        TSleekTab *dragged = FActiveDragTabObject->GetDragTab();
        if (dragged && dragged->Pinned())
            ++pinned;
        else
            ++unpinned;
    }
    const int containerWidth = RectWidth(FTabContainerRect);
    int available = tabs->ShowPinnedTabText() ? containerWidth - tabs->TabOverlap()
                                              : containerWidth - pinned * tabs->PinnedWidth() - tabs->TabOverlap();
    if (FDragTabControl)
        available += tabs->TabOverlap();
    int width = 0, rest = 0;
    if (tabs->ShowPinnedTabText()) {
        const int divisor = unpinned + livePinned;
        if (GetVisibleTabCount(false) > 0 && divisor > 0) {
            width = available / divisor;
            rest = available % divisor;
        }
    } else if (unpinned > 0) {
        width = available / unpinned;
        rest = available % unpinned;
    }
    if (width < tabs->MinWidth()) {
        width = tabs->MinWidth();
        rest = 0;
    } else if (width > tabs->MaxWidth()) {
        width = tabs->MaxWidth();
        rest = 0;
    }
    FAdjustedTabWidth = width;
    FTabEndSpace = rest;
}

bool TCustomSleekTabs::IsActiveDragFromHere() const
{
    return FDragTabObject && FActiveDragTabObject && FDragTabObject == FActiveDragTabObject;
}

void TCustomSleekTabs::LayoutTabRun(int &left, int tabWidth, int extraPixels, bool pinned)
{
    TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
    const int overlap = tabs->TabOverlap();
    const int top = tabs->OffsetTop(), bottom = height() - tabs->OffsetBottom();
    const int pinnedCount = PinnedTabCount();
    const int first = pinned ? 0 : pinnedCount;
    const int last = pinned ? pinnedCount - 1 : FTabs->Count() - 1;
    const bool fromContent = tabs->TabWidthFromContent() && (!pinned || tabs->ShowPinnedTabText());
    const bool extraAllowed = (!pinned || tabs->ShowPinnedTabText()) && !tabs->TabWidthFromContent();
    const bool dragHereFromHere = IsActiveDragFromHere();
    const bool dragFromHereElsewhere = FDragTabObject && !dragHereFromHere;
    TSleekTab *dragged = FActiveDragTabObject ? FActiveDragTabObject->GetDragTab() : nullptr;
    const bool floatingAdd = FOptions->Display()->AddButton()->Visibility() == avRightFloating;

    bool placeholderOpen = false;
    if (FActiveDragTabObject && dragged && dragged->Pinned() == pinned && FDragTabControl) {
        placeholderOpen = true;
        int d = fromContent ? GetTabWidth(FDragTabControl) + overlap : std::max(overlap + tabWidth, tabs->MinWidth());
        int xOffset = std::min(FActiveDragTabObject->GetDragCursorOffset().X, d - overlap);
        ISleekTabDockControl *source = FActiveDragTabObject->GetSourceControl();
        if (source && IsRightToLeft(source->GetBiDiMode()) != IsRightToLeft(FBiDiMode))
            xOffset = -xOffset;
        int x = BidiXPos(FLastMouseX - xOffset);
        if (FOptions->DragDrop()->ContrainDraggedTabWithinContainer()) {
            int containerRight = FTabContainerRect.Right;
            if (floatingAdd)
                containerRight += FOptions->Display()->AddButton()->Width() +
                                  FOptions->Display()->AddButton()->Offsets()->Horizontal();
            if (x + d > containerRight)
                x = containerRight - d;
            else if (x < tabs->OffsetLeft() + FOptions->Display()->TabContainer()->PaddingLeft())
                x = tabs->OffsetLeft() + FOptions->Display()->TabContainer()->PaddingLeft();
        }
        SetControlPosition(FDragTabControl, Rect(x, top, x + d, bottom), false);
    }

    for (int i = first; i <= last; ++i) {
        TSleekTab *tab = Tab(i);
        TSleekTabControl *control = GetTabControl(i);
        if (!tab->Visible() || !control)
            continue;
        if (dragFromHereElsewhere && tab->Active())
            continue;
        if (placeholderOpen) {
            const TRect &dr = FDragTabControl->ControlRect();
            const int dw = RectWidth(dr);
            const int centre = dr.Left + dw / 2 + FScrollOffset + overlap / 2;
            if (centre < left + dw) {
                if (FActiveDragTabObject) {
                    left += dw - overlap;
                    FScrollWidth += dw - overlap;
                }
                if (!pinned && dragged && dragged->Index() == FTabs->Count() - 1)
                    FActiveDragTabObject->SetHideAddButton(floatingAdd);
                int drop = i;
                if (dragHereFromHere && dragged && dragged->Index() < i)
                    --drop;
                FActiveDragTabObject->SetDropTabIndex(drop);
                placeholderOpen = false;
            }
        }
        if (dragHereFromHere && tab == dragged)
            continue;
        if (tab->MarkedForDeletion()) {
            const int w = RectWidth(control->ControlRect());
            left += w;
            FScrollWidth += w;
            continue;
        }
        int extra = 0;
        if (extraAllowed && extraPixels > 0) {
            extra = 1;
            --extraPixels;
        }
        if (HasState(stsResizing))
            SetMovementAnimation(nullptr);
        const int width = fromContent ? GetTabWidth(control) : tabWidth;
        SetControlPosition(control, Rect(left, top, left + width + extra + overlap, bottom), true);
        left += width + extra;
        FScrollWidth += width + extra;
    }

    if (placeholderOpen) {
        int drop = last + (dragHereFromHere ? 0 : 1);
        if (pinned && dragged && dragged->Pinned()) {
            left += RectWidth(FDragTabControl->ControlRect()) - overlap;
            if (GetVisibleNonPinnedTabCount(true) == 0)
                FActiveDragTabObject->SetHideAddButton(floatingAdd);
        } else {
            FActiveDragTabObject->SetHideAddButton(floatingAdd);
        }
        if (FTabs->Count() > 0 && GetTabControl(FTabs->Count() - 1))
            FScrollWidth += RectWidth(GetTabControl(FTabs->Count() - 1)->ControlRect());
        FActiveDragTabObject->SetDropTabIndex(std::max(drop, 0));
    }
}

void TCustomSleekTabs::LayoutSmartDeletedTabs()
{
    TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
    const int overlap = tabs->TabOverlap();
    const int top = tabs->OffsetTop(), bottom = height() - tabs->OffsetBottom();
    const bool deleteAnimates = FOptions->Animation()->GetMovementAnimationEaseType(
                                    FOptions->Animation()->MovementAnimations()->TabDelete()) != ttNone;
    const int place = FClosedTabIndex + (HasState(stsAnimatingCloseTab) && deleteAnimates ? 1 : 0);
    int left = FClosedTabRect.Left;
    for (int i = std::max(FClosedTabIndex, 0); i < FTabs->Count(); ++i) {
        TSleekTab *tab = Tab(i);
        TSleekTabControl *control = GetTabControl(i);
        if (!tab->Visible() || !control)
            continue;
        int width = RectWidth(control->ControlRect());
        if (i == place) {
            left = FClosedTabRect.Left;
            width = RectWidth(FClosedTabRect);
        }
        if (!tab->MarkedForDeletion())
            SetControlPosition(control, Rect(left, top, left + width, bottom), true);
        left += width - overlap;
        FScrollWidth = left;
    }
}

void TCustomSleekTabs::LayoutTabControls()
{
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
    FScrollWidth = 0;
    int left = FTabContainerRect.Left;
    if (HasState(stsDeletingUnPinnedTabs) && HasState(stsTabDeleted)) {
        LayoutSmartDeletedTabs();
    } else {
        if (!IsActiveDragFromHere() && !tabs->TabWidthFromContent())
            CalculateAdjustedTabWidth();
        LayoutTabRun(left, tabs->ShowPinnedTabText() ? FAdjustedTabWidth : tabs->PinnedWidth(), 0, true);
        LayoutTabRun(left, FAdjustedTabWidth, FTabEndSpace, false);
    }

    TSleekTabsAddButtonProperties *add = display->AddButton();
    if (add->Visibility() == avRightFloating) {
        int x = display->TabContainer()->PaddingLeft();
        const int lastVisible = GetLastVisibleTabIndex(FTabs->Count() - 1);
        if (lastVisible >= 0 && GetTabControl(lastVisible)) {
            TSleekTabControl *control = GetTabControl(lastVisible);
            x = (HasState(stsEndTabDeleted) ? control->EndRect().Right : control->ControlRect().Right) +
                add->HorizontalOffsetFloating();
        }
        const TTabDisplayState state = GetTabDisplayState();
        if (state == tdCompressed || state == tdScrolling)
            x = FMaxAddButtonRight;
        else
            x = std::min(x, FMaxAddButtonRight);
        SetControlPosition(FAddButtonControl.get(),
                           Rect(x, add->Offsets()->Vertical(), x + add->Width(), add->Offsets()->Vertical() + add->Height()),
                           false);
    }
    if (FScrollWidth != FPreviousScrollWidth) {
        FPreviousScrollWidth = FScrollWidth;
        DoScrollWidthChanged();
    }
}

TTabDisplayState TCustomSleekTabs::GetTabDisplayState()
{
    if (ScrollingActive())
        return tdScrolling;
    if (GetVisibleTabCount(false) == 0)
        return tdNormal;
    const int last = GetLastVisibleTabIndex(FTabs->Count() - 1);
    TSleekTabControl *control = GetTabControl(last);
    if (control && control->EndRect().Right >= FTabContainerRect.Right)
        return tdCompressed;
    return tdNormal;
}

// ---- scrolling ------------------------------------------------------------------------------------

int TCustomSleekTabs::MaxScrollOffset() const
{
    int value = FScrollWidth - RectWidth(FTabContainerRect);
    if (FTabs && FTabs->Count() > 1 && FScrollWidth > 0)
        value += FOptions->Display()->Tabs()->TabOverlap();
    return std::max(value, 0);
}

void TCustomSleekTabs::SetScrollOffset(int value)
{
    if (!FOptions->Scrolling()->Enabled() || value == FScrollOffset)
        return;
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
    const TRect &target = control->EndRect();
    const int containerWidth = RectWidth(FTabContainerRect);
    if (target.Left < FScrollOffset)
        SetScrollOffset(target.Left);
    else if (target.Right > FTabContainerRect.Right + FScrollOffset)
        SetScrollOffset(target.Right + FOptions->Display()->Tabs()->TabOverlap() - containerWidth);
}

void TCustomSleekTabs::CorrectScrollOffset(bool force)
{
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
    FScrollDirection = direction;
    int step = FOptions->Scrolling()->ScrollStep();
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
    if (GetTabDisplayState() == tdScrolling)
        ScrollTabs(FScrollDirection, true);
}

void TCustomSleekTabs::CancelTabSmartResize()
{
    FCancelTabSmartResizeTimer->SetEnabled(false);
    ClearTabDeletingStates();
    AddState(stsControlPositionsInvalidated);
    FLastClientWidth = -1;
    CorrectScrollOffset(false);
    Redraw();
}

// ---- animation ------------------------------------------------------------------------------------

void TCustomSleekTabs::AnimateTimerTick()
{
    if (ComponentState().Contains(csDestroying) || !FTabs)
        return;
    RemoveState(stsAnimatingMovement);
    RemoveState(stsAnimatingStyle);
    const quint32 now = platform::GetTickCount();
    const bool glowsDue = static_cast<qint32>(now - FNextModifiedGlowAnimateTickCount) > 0;
    if (glowsDue)
        FNextModifiedGlowAnimateTickCount = now + quint32(FOptions->Display()->TabModifiedGlow()->AnimationUpdateMS());
    const bool spinnersDue = static_cast<qint32>(now - FNextSpinnerAnimateTickCount) > 0;
    if (spinnersDue)
        FNextSpinnerAnimateTickCount = now + FOptions->Display()->TabSpinners()->AnimationUpdateMS();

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
        if (HasState(stsDeletingUnPinnedTabs) && !HasState(stsDragging))
            UpdateDrawStates(false);
        Redraw();
    }
    if (FDragTabObject) {
        ISleekTabDockControl *dock = FDragTabObject->GetDockControl();
        if (dock && dock != static_cast<ISleekTabDockControl *>(this))
            dock->FireScrollTimer();
    }
}

// ---- painting ------------------------------------------------------------------------------------

bool TCustomSleekTabs::InVisibleWindow(const TRect &r) const
{
    return !(r.Right < FScrollOffset) && !(r.Left > width() + FScrollOffset);
}

void TCustomSleekTabs::ClipToTabContainer(TGPGraphics &canvas)
{
    canvas.ResetClip();
    TRect clip = FTabContainerRect;
    if (FOptions->Display()->TabContainer()->OverlayButtons()) {
        TSleekTabsOptions *tabs = FOptions->Display()->Tabs();
        clip = Rect(tabs->OffsetLeft(), tabs->OffsetTop(), width() - tabs->OffsetRight(),
                    height() - tabs->OffsetBottom());
    }
    canvas.SetClip(GPRectF(BidiRect(clip)), platform::CombineMode::Replace);
}

void TCustomSleekTabs::DrawContainerBackground(const std::vector<TGPGraphics *> &surfaces)
{
    const TRect client = Rect(0, 0, width(), height());
    // What lies behind the strip shows where the container is transparent:
    // the parent paints its own background (not its children) for our area.
    if (QWidget *parent = parentWidget()) {
        QImage behind(size(), QImage::Format_ARGB32_Premultiplied);
        behind.fill(Qt::transparent);
        parent->render(&behind, QPoint(0, 0), QRegion(geometry()), QWidget::DrawWindowBackground);
        for (TGPGraphics *surface : {FFrameSurface, FBackgroundSurface}) {
            QPainter &p = surface->painter();
            p.save();
            p.setClipping(false);
            p.resetTransform();
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, behind);
            p.restore();
        }
    }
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
    if (HasState(stsControlPositionsInvalidated) ||
        (HasState(stsAnimatingMovement) && GetTabDisplayState() == tdNormal)) {
        RemoveState(stsControlPositionsInvalidated);
        LayoutButtonControls();
        LayoutTabControls();
    }
    if (HasState(stsFirstPaint)) {
        RemoveState(stsFirstPaint);
        UpdateDrawStates(true);
    }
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
        struct SurfacesGone {
            TCustomSleekTabs &strip;
            ~SurfacesGone() { strip.FFrameSurface = strip.FBackgroundSurface = nullptr; }
        } surfacesGone{*this};
        try {
            const TRect client = Rect(0, 0, width(), height());
            std::vector<TGPGraphics *> fill;
            bool handled = false;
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
            for (int i = FTabs->Count() - 1; i >= 0; --i) {
                TSleekTabControl *control = GetTabControl(i);
                if (!Tab(i)->Visible() || i == active || !control || !InVisibleWindow(control->ControlRect()))
                    continue;
                ClipToTabContainer(frame);
                ISleekTabPolygonsPtr leaveOut;
                if (!seeThrough) {
                    auto list = TSleekTabPolygons::Create();
                    const int left = GetLastVisibleTabIndex(i - 1);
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
            if (tabs->BaseLineTabRegionOnly())
                ClipToTabContainer(frame);
            else
                frame.ResetClip();
            const platform::TGPPen baseLine(*FLookAndFeel->Tabs()->BaseLine()->GetPen());
            if (tabs->Orientation() == toTop) {
                const float y = float(FTabContainerRect.Bottom - 1);
                frame.DrawLine(baseLine, 0, y, float(width()), y);
            } else {
                const float y = float(FTabContainerRect.Top);
                frame.DrawLine(baseLine, 0, y, float(width()), y);
            }

            ClipToTabContainer(frame);
            if (active >= 0 && GetTabControl(active) && InVisibleWindow(GetTabControl(active)->ControlRect())) {
                const bool draggedAway = FDragTabObject && FDragTabObject->GetDockControl() !=
                                                               static_cast<ISleekTabDockControl *>(this);
                if (!draggedAway)
                    GetTabControl(active)->DrawTo(frame, FLastMouseX, FLastMouseY, nullptr);
            }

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
    return drawn;
}

// ---- settings text ----------------------------------------------------------------------------------

void TCustomSleekTabs::SaveLookAndFeel(QIODevice &stream) { sleektabs::SaveLookAndFeel(*FLookAndFeel, stream); }

void TCustomSleekTabs::SaveLookAndFeel(const QString &fileName)
{
    sleektabs::SaveLookAndFeel(*FLookAndFeel, fileName);
}

void TCustomSleekTabs::LoadLookAndFeel(QIODevice &stream)
{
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

// ---- toolkit events --------------------------------------------------------------------------------

void TCustomSleekTabs::paintEvent(QPaintEvent *)
{
    bool drawn = false;
    FPainting = true;
    platform::Dispatch([&] { drawn = DrawCanvas(); });
    FPainting = false;
    if (!drawn)
        return; // the window keeps the previous frame
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, FCanvasBmp.image());
}

void TCustomSleekTabs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!FOptions)
        return;
    platform::Dispatch([this] {
        CorrectScrollOffset(false);
        AddState(stsResizing);
        UpdateDrawStates(true);
        InvalidateAllControls();
        Redraw();
    });
}

void TCustomSleekTabs::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!ComponentState().Contains(csLoading))
        update();
}

bool TCustomSleekTabs::CanDropAt(int x, int y)
{
    if (!HasState(stsDragging) || FOptions->DragDrop()->DragType() == dtNone)
        return true;
    const TRect c = BidiRect(FTabContainerRect);
    return x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
}

void TCustomSleekTabs::TabDragDrop(QObject *, int x, int y, IDragTabObjectPtr dragTabObject, bool cancelled,
                                   TTabDropOptions &tabDropOptions)
{
    AddState(stsControlPositionsInvalidated);
    // From where it is seen to its place in the row, so it lands there.
    if (FDragTabControl)
        SetControlLeft(FDragTabControl, FDragTabControl->ControlRect().Left + FScrollOffset, false);
    DoTabDragDrop(x, y, std::move(dragTabObject), cancelled, tabDropOptions);
}

void TCustomSleekTabs::TabDragEnd(int mouseX, int mouseY, bool cancelled)
{
    DoTabDragEnd(mouseX, mouseY, cancelled);
    AddState(stsControlPositionsInvalidated);
    Redraw();
}

} // namespace sleektabs
