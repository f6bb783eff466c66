#pragma once
// The tab strip: a custom-drawn window that shows a row of overlapping,
// polygon-shaped tabs with optional add and scroll buttons, animates every
// change of position and look, and lets the user activate, close and scroll
// tabs.
//
// The strip owns its tab list, options, look and feel, one drawable part per
// tab (held by the tab) plus the add and the two scroll buttons, the
// animation timer, two repeat timers and the two frame bitmaps. Tabs, option
// groups and parts report back only through ISleekTabs; every report ends in
// the change dispatcher DoOnChange, which lays out lazily (at the next
// paint), starts animations and repaints.
//
// Painting composes a whole frame on a bitmap with antialiased drawing and
// copies it to the window in one go. Repaints requested between BeginUpdate
// and the matching EndUpdate are collapsed into one.
//
// Files by job: SleekTabs.cpp (structure, changes, hit testing, scrolling,
// animation), SleekTabsLayout.* (the widget-free geometry), SleekTabsPaint.cpp,
// SleekTabsInput.cpp (the dispatcher's hooks, hints, the built-in menu) and
// SleekTabsDrag.cpp (dragging tabs within and between strips).
//
// Defaults: 300 x 30 pixels, the strip's default options and look and feel.
// The animation timer (AnimateTimer()) runs only while something moves,
// fades, sweeps, spins or is dragged: a strip at rest costs no CPU.

#include "controls/tabs/SleekTabsClasses.h"
#include "controls/tabs/SleekTabsControls.h"
#include "controls/tabs/SleekTabsLookAndFeel.h"
#include "controls/tabs/SleekTabsOptions.h"
#include "controls/tabs/SleekTabsThreadTimer.h"

#include "platform/controls/Controls.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/gdiplus/GdiPlus.h"

#include <QWidget>

class QIODevice;
class QMenu;

#include <functional>
#include <memory>
#include <vector>

namespace sleektabs {

using platform::TObject;

class TCustomSleekTabs;

using TOnActiveTabChanging = std::function<void(TObject *Sender, TSleekTab *AOldTab, TSleekTab *ANewTab, bool &Allow)>;
using TOnActiveTabChanged = std::function<void(TObject *Sender, TSleekTab *ATab)>;
using TOnTabChange = std::function<void(TObject *Sender, TSleekTab *ATab, TTabChangeType TabChangeType)>;
using TOnDebugLog = std::function<void(TObject *Sender, const QString &Text)>;
using TOnButtonAddClick = std::function<void(TObject *Sender, bool &Handled)>;
using TOnButtonCloseTabClick = std::function<void(TObject *Sender, TSleekTab *ATab, bool &Close)>;
using TOnStateChange =
    std::function<void(TObject *Sender, TSleekTabStates PreviousState, TSleekTabStates CurrentState)>;
using TOnBeforeDrawItem = std::function<void(TObject *Sender, platform::TGPGraphics *TargetCanvas, TRect ItemRect,
                                             TSleekTabItemType ItemType, int TabIndex, bool &Handled)>;
using TOnAfterDrawItem = std::function<void(TObject *Sender, platform::TGPGraphics *TargetCanvas, TRect ItemRect,
                                            TSleekTabItemType ItemType, int TabIndex)>;
using TOnGetControlPolygons =
    std::function<void(TObject *Sender, TBaseSleekTabsControl *SleekTabsControl, TRect ItemRect,
                       TSleekTabItemType ItemType, TTabOrientation Orientation, ISleekTabPolygonsPtr &Polygons)>;
using TOnSleekTabsNotify = platform::TNotifyEvent;
using TOnAnimateStyle =
    std::function<void(TObject *Sender, TBaseSleekTabsControl *SleekTabsControl, TDrawState NewDrawState,
                       quint32 &AnimationTimeMS, TSleekTabsEaseType &EaseType)>;
using TOnAnimateMovement = std::function<void(TObject *Sender, TBaseSleekTabsControl *SleekTabsControl,
                                              quint32 &AnimationTimeMS, TSleekTabsEaseType &EaseType)>;
using TOnSetTabWidth = std::function<void(TObject *Sender, TSleekTabControl *ATabControl, int &TabWidth)>;
using TOnNeedDragImageControl = std::function<void(TObject *Sender, TSleekTab *ATab, QWidget *&DragControl)>;
using TOnCreateDragForm = std::function<void(TObject *Sender, TSleekTab *ATab, QWidget *&DragForm)>;
using TOnShowHint =
    std::function<void(TObject *Sender, THitTestResult HitTestResult, QString &HintText, int &HintTimeout)>;
using TOnTabNotify = std::function<void(TObject *Sender, TSleekTab *ATab)>;
using TOnTabDragStart = std::function<void(TObject *Sender, TSleekTab *ATab, bool &Allow)>;
using TOnTabDragOver = std::function<void(TObject *Sender, int X, int Y, TDragState State,
                                          IDragTabObjectPtr DragTabObject, bool &Accept)>;
using TOnTabDragDrop = std::function<void(TObject *Sender, int X, int Y, IDragTabObjectPtr DragTabObject,
                                          bool Cancelled, TTabDropOptions &TabDropOptions)>;
using TOnTabDragDropped = std::function<void(TObject *Sender, IDragTabObjectPtr DragTabObject, TSleekTab *NewTab)>;
using TOnTabDragEnd = std::function<void(TObject *Sender, int MouseX, int MouseY, bool Cancelled)>;

// Looks at one screen point: the strip whose window lies there, or null.
using TSleekTabsAtPoint = std::function<TCustomSleekTabs *(const TPoint &ScreenPoint)>;
// Replaces, for every strip, how a dragged tab finds the strip under a
// screen point (tests drive drags between strips with it); an empty
// function restores the window system's lookup.
void SetSleekTabsAtPoint(TSleekTabsAtPoint lookup);
// The window system's lookup: the window under the point (leaving out the
// floating drag image) and the strip that is, or holds, that window.
TCustomSleekTabs *WindowSleekTabsAtPoint(const TPoint &screenPoint);
// The strip under Point or near it: rings of half-width Range, Range - Step,
// ... down to 0 are tried from the widest inwards, each at its corners
// top-left, top-right, bottom-right, bottom-left (ring 0 at Point itself);
// the first point that finds a strip wins.
TCustomSleekTabs *FindSleekTabsNear(const TPoint &point, int range, int step, const TSleekTabsAtPoint &lookup);

class TCustomSleekTabs : public platform::TCustomControl,
                         public ISleekTabs,
                         public ISleekTabDockControl,
                         public ISleekTabsPartHost {
public:
    explicit TCustomSleekTabs(QWidget *parent = nullptr);
    ~TCustomSleekTabs() override;

    // ---- properties -------------------------------------------------------
    TSleekTabsList &Tabs() { return *FTabs; }
    const TSleekTabsList &Tabs() const { return *FTabs; }
    TOptions *Options() const { return FOptions.get(); }
    TSleekTabsLookAndFeel *LookAndFeel() const { return FLookAndFeel.get(); }
    // Writing a group hands it to the existing object's Assign (which fails
    // for the option and look-and-feel trees and for lists holding tabs).
    void SetTabs(const TSleekTabsList *value) { FTabs->Assign(value); }
    void SetOptions(const TOptions *value) { FOptions->Assign(value); }
    void SetLookAndFeel(const TSleekTabsLookAndFeel *value) { FLookAndFeel->Assign(value); }
    TSleekTab *ActiveTab() const;
    // Nil does nothing; a tab of this list becomes active.
    void SetActiveTab(TSleekTab *tab);
    // -1 when no tab is active.
    int ActiveTabIndex() const;
    // Only 0 .. Count-1 activate; any other value does nothing.
    void SetActiveTabIndex(int index);
    platform::TCustomImageList *Images() const { return FImages; }
    void SetImages(platform::TCustomImageList *value);
    platform::TCustomImageList *ImagesOverlay() const { return FImagesOverlay; }
    void SetImagesOverlay(platform::TCustomImageList *value);
    platform::TCustomImageList *ImagesSpinnerUpload() const { return FImagesSpinnerUpload; }
    void SetImagesSpinnerUpload(platform::TCustomImageList *value);
    platform::TCustomImageList *ImagesSpinnerDownload() const { return FImagesSpinnerDownload; }
    void SetImagesSpinnerDownload(platform::TCustomImageList *value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);

    TSleekTabStates State() const { return FState; }
    int PausedUpdateCount() const { return FPausedUpdateCount; }
    IDragTabObjectPtr ActiveDragTabObject() const { return FActiveDragTabObject; }
    int ScrollOffset() const { return FScrollOffset; }
    // Clamped to 0 .. MaxScrollOffset; nothing when scrolling is disabled.
    void SetScrollOffset(int value);
    int BidiScrollOffset() const;
    int ScrollWidth() const { return FScrollWidth; }
    const TRect &TabContainerRect() const { return FTabContainerRect; }
    int MaxScrollOffset() const;
    int LastMouseX() const { return FLastMouseX; }
    int LastMouseY() const { return FLastMouseY; }
    int AdjustedTabWidth() const { return FAdjustedTabWidth; }
    int TabEndSpace() const { return FTabEndSpace; }

    TAddButtonControl *AddButtonControl() const { return FAddButtonControl.get(); }
    TScrollButtonLeftControl *ScrollButtonLeftControl() const { return FScrollButtonLeftControl.get(); }
    TScrollButtonRightControl *ScrollButtonRightControl() const { return FScrollButtonRightControl.get(); }
    TThreadTimer *AnimateTimer() const { return FAnimateTimer; }
    // The last composed frame and the background-only bitmap.
    const QImage &Frame() const { return FCanvasBmp.image(); }
    const QImage &BackgroundFrame() const { return FBackgroundBmp.image(); }

    // ---- events ---------------------------------------------------------------
    TOnActiveTabChanging OnActiveTabChanging;
    TOnTabChange OnChange;
    TOnActiveTabChanged OnActiveTabChanged;
    TOnDebugLog OnDebugLog;
    TOnButtonAddClick OnButtonAddClick;
    TOnButtonCloseTabClick OnButtonCloseTabClick;
    TOnStateChange OnStateChange;
    TOnBeforeDrawItem OnBeforeDrawItem;
    TOnAfterDrawItem OnAfterDrawItem;
    TOnGetControlPolygons OnGetControlPolygons;
    TOnSleekTabsNotify OnScroll;
    TOnSleekTabsNotify OnScrollWidthChanged;
    TOnAnimateStyle OnAnimateStyle;
    TOnAnimateMovement OnAnimateMovement;
    TOnSetTabWidth OnSetTabWidth;
    // Fired by the input handling (tab dragging, hints, double clicks).
    TOnNeedDragImageControl OnNeedDragImageControl;
    TOnCreateDragForm OnCreateDragForm;
    TOnShowHint OnShowHint;
    TOnTabNotify OnTabDblClick;
    TOnTabDragStart OnTabDragStart;
    TOnTabDragOver OnTabDragOver;
    TOnTabDragDrop OnTabDragDrop;
    TOnTabDragDropped OnTabDragDropped;
    TOnTabDragEnd OnTabDragEnd;
    TOnSleekTabsNotify OnAfterDragImageCreated;
    // The toolkit's double-click event; fires after the strip's own handling.
    TOnSleekTabsNotify OnDblClick;

    // A menu of the application's own; when set, it pops up in place of the
    // built-in one. Not owned.
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *value) { FPopupMenu = value; }
    // The built-in menu as last built (null before its first use).
    QMenu *TabPopupMenu() const { return FTabPopupMenu.get(); }

    // ---- public methods -------------------------------------------------------
    void BeginUpdate();
    // Without a matching BeginUpdate it does nothing.
    void EndUpdate();
    void InvalidateAllControls();
    // The caption, "<No Caption>" for an empty one, "" outside the list.
    QString GetTabDescription(int index) const;
    TSleekTab *GetTabUnderMouse();
    TTabDisplayState GetTabDisplayState();
    // Paints at once (collapsed while updates are paused).
    void Redraw();

    // ---- virtual operations -----------------------------------------------------
    virtual TSleekTabControl *GetTabControl(int index) const;
    virtual void LayoutButtonControls();
    virtual void LayoutTabControls();
    // Composes the frame; answers whether a complete frame was drawn.
    virtual bool DrawCanvas();
    virtual void UpdateDrawStates(bool force);
    // The scroll arrows drawn disabled where the row cannot scroll further
    // that way, and enabled again where it can (a hot or pressed arrow that
    // stays enabled keeps its look).
    void UpdateScrollButtonStates();
    virtual void DoActiveTabChanged(TSleekTab *tab);
    virtual void DoButtonCloseTabClick(TSleekTab *tab, bool &close);
    virtual void DoButtonAddClick();
    virtual void DoNeedDragImageControl(TSleekTab *tab, QWidget *&dragControl);
    virtual void DoCreateDragForm(TSleekTab *tab, QWidget *&dragForm);
    virtual void DoBeginTabDrag(TSleekTab *tab, bool &allow);
    virtual void DoStateChange(TSleekTabStates previousState, TSleekTabStates currentState);
    virtual void DoMouseLeave();
    virtual void DoShowHint(const THitTestResult &hitTestResult, QString &hintText, int &hintTimeout);
    virtual void DoTabDblClick(TSleekTab *tab);
    virtual void DoTabDragStart(TSleekTab *tab, bool &allow);
    virtual void DoTabDragOver(int x, int y, TDragState state, IDragTabObjectPtr dragTabObject, bool &accept);
    virtual void DoTabDragDrop(int x, int y, IDragTabObjectPtr dragTabObject, bool cancelled,
                               TTabDropOptions &tabDropOptions);
    virtual void DoTabDragDropped(IDragTabObjectPtr dragTabObject, TSleekTab *newTab);
    virtual void DoTabDragEnd(int mouseX, int mouseY, bool cancelled);
    virtual void DoAfterDragImageCreated();
    virtual void DoScroll();
    virtual void DoScrollWidthChanged();
    virtual void DoAnimateStyle(TBaseSleekTabsControl *control, TDrawState newDrawState, quint32 &animationTimeMS,
                                TSleekTabsEaseType &easeType);
    virtual void DoAnimateMovement(TBaseSleekTabsControl *control, quint32 &animationTimeMS,
                                   TSleekTabsEaseType &easeType);
    virtual void DoSetTabWidth(TSleekTabControl *tabControl, int &tabWidth);
    virtual void DoBeforeDrawItem(platform::TGPGraphics *targetCanvas, const TRect &itemRect,
                                  TSleekTabItemType itemType, int tabIndex, bool &handled);
    virtual void DoAfterDrawItem(platform::TGPGraphics *targetCanvas, const TRect &itemRect,
                                 TSleekTabItemType itemType, int tabIndex);
    void DoGetControlPolygons(TBaseSleekTabsControl *control, const TRect &itemRect, TSleekTabItemType itemType,
                              TTabOrientation orientation, ISleekTabPolygonsPtr &polygons) override;
    // Formats with %1, %2 ... and fires OnDebugLog, only in debug mode.
    virtual void DoDebugLog(const QString &text, const QVariantList &args = {});
    // The default Accept of a drag over the strip.
    virtual bool CanDropAt(int x, int y);
    virtual bool AddState(TSleekTabState state);
    virtual bool RemoveState(TSleekTabState state);
    virtual THitTestResult HitTest(const TPoint &pt, bool ignoreDisabledControls);
    virtual bool HasState(TSleekTabState state) const { return FState.Contains(state); }
    virtual void ScrollIntoView(TSleekTab *tab);

    // ---- input, tab dragging and the built-in menu --------------------------------
    // The floating picture of a tab dragged over no strip; null for none.
    virtual QWidget *CreateDragForm(TSleekTab *tab);
    // Builds and pops up the built-in menu at the screen point.
    virtual void ShowTabPopupMenu(TObject *sender, const QPoint &screenPoint);
    // Carries out a built-in menu item (Sender is the item's action).
    virtual void TabPopupMenuItemClick(QObject *sender);
    // Start and end a tab drag on this strip (client coordinates).
    void BeginDrag(int mouseX, int mouseY);
    void EndDrag(int mouseX, int mouseY, bool cancelled);
    // Places the floating drag image for the client point (created on first
    // need) and shows or hides it.
    void MoveDragForm(int x, int y, bool visible);
    // The strip at or near a screen point (see FindSleekTabsNear), through
    // the lookup set with SetSleekTabsAtPoint.
    TCustomSleekTabs *FindSleekTabsAt(const TPoint &screenPoint, int range, int step);
    // The drag that started on this strip, or null.
    IDragTabObjectPtr DragTabObject() const { return FDragTabObject; }
    TSleekTabControl *DragTabControl() const { return FDragTabControl; }

    // Settings text of the option and look-and-feel trees; loading runs
    // between BeginUpdate and EndUpdate, so it paints once.
    virtual void SaveLookAndFeel(QIODevice &stream);
    virtual void SaveLookAndFeel(const QString &fileName);
    virtual void LoadLookAndFeel(QIODevice &stream);
    virtual void LoadLookAndFeel(const QString &fileName);
    virtual void SaveOptions(QIODevice &stream);
    virtual void SaveOptions(const QString &fileName);
    virtual void LoadOptions(QIODevice &stream);
    virtual void LoadOptions(const QString &fileName);
    QString OptionsToCode() const;
    QString LookAndFeelToCode() const;

    // ---- scrolling and animation --------------------------------------------------
    void ScrollTabs(TScrollDirection direction, bool startTimer);
    void CorrectScrollOffset(bool force);
    // One animation step; the timer rests after a step that finds nothing
    // moving, fading, sweeping, spinning or being dragged.
    void AnimateTimerTick();
    void CancelTabSmartResize();
    // Starts the animation timer (it stops itself at rest).
    void WakeAnimation();
    bool NeedsAnimationTicks() const;

    // ---- ISleekTabs ------------------------------------------------------------------
    int GetLastPinnedIndex() override;
    TSleekTab *GetActiveTab() override;
    ISleekTabPolygonsPtr GetPreviousTabPolygons(int index) override;
    void DoOnBeforeDrawItem(QPainter *targetCanvas, const TRect &itemRect, TSleekTabItemType itemType, int tabIndex,
                            bool &handled) override;
    void DoOnAfterDrawItem(QPainter *targetCanvas, const TRect &itemRect, TSleekTabItemType itemType,
                           int tabIndex) override;
    void DoOnGetControlPolygons(const TRect &itemRect, TSleekTabItemType itemType, TTabOrientation orientation,
                                ISleekTabPolygonsPtr &polygons) override;
    void DoOnDebugLog(const QString &text, const QVariantList &args) override;
    void DoOnActiveTabChanging(TSleekTab *oldTab, TSleekTab *newTab, bool &allow) override;
    void DoOnChange(TSleekTab *tab, TTabChangeType changeType) override;
    TRect ScrollRect(int left, int top, int right, int bottom) override;
    TRect ScrollRect(const TRect &rect) override;
    TRect BidiRect(const TRect &rect) override;
    TBiDiMode GetBiDiMode() override { return FBiDiMode; }
    void Invalidate() override { update(); }
    TComponentState GetComponentState() override { return ComponentState(); }
    bool IsDragging() override { return FActiveDragTabObject != nullptr; }
    TSleekTabsLookAndFeel *GetLookAndFeel() override { return FLookAndFeel.get(); }
    TOptions *GetOptions() override { return FOptions.get(); }
    platform::TCustomImageList *GetImages() override { return FImages; }
    platform::TCustomImageList *GetImagesOverlay() override { return FImagesOverlay; }
    platform::TCustomImageList *GetImagesSpinnerDownload() override { return FImagesSpinnerDownload; }
    platform::TCustomImageList *GetImagesSpinnerUpload() override { return FImagesSpinnerUpload; }

    // ---- ISleekTabDockControl (tab dragging arrives with the input handling) ---------
    platform::TWinControl *GetControl() override { return nullptr; }
    void TabDragOver(TObject *sender, int x, int y, TDragState state, IDragTabObjectPtr dragTabObject,
                     bool &accept) override;
    void TabDragDrop(TObject *sender, int x, int y, IDragTabObjectPtr dragTabObject, bool cancelled,
                     TTabDropOptions &tabDropOptions) override;
    TSleekTab *InsertDroppedTab() override;
    void FireScrollTimer() override;
    void TabDragEnd(int mouseX, int mouseY, bool cancelled) override;

protected:
    // An image list in use that is freed is dropped through its property.
    void Notification(platform::TComponent *aComponent, platform::TOperation operation) override;

    // Fired just before a drag starts; only a descendant sets it.
    TOnTabDragStart FOnBeginTabDrag;

    // The input hooks of the control's dispatcher.
    void Paint() override;
    void Resize() override;
    void Moved() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, const TPoint &mousePos) override;
    void DblClick(int x, int y) override;
    // The strip's own hint over a tab (or its description of the background).
    bool HintShow(platform::THintInfo &info) override;
    // The built-in menu, or the application's, after a right-button release
    // that ended no drag, or from the keyboard.
    void DoContextPopup(const TPoint &mousePos) override;
    // Escape while this strip drags (it holds the mouse capture then, so
    // Escape reaches it wherever the focus is) cancels the drag.
    void KeyDown(quint16 &key, platform::TShiftState shift) override;
    virtual void ContextMenu();

    bool ReadyToDraw() const;
    void CreateWindowHandle();
    void SetControlDrawState(TBaseSleekTabsControl *control, TDrawState newState, bool force);
    void SetControlPosition(TBaseSleekTabsControl *control, const TRect &rect, bool animate);
    void SetControlLeft(TBaseSleekTabsControl *control, int left, bool animate);
    void SetMovementAnimation(const TSleekTabsMovementAnimationTypes *types);
    void RefreshTabDrawStates();
    void ClearTabDeletingStates();
    int GetVisiblePinnedTabCount(bool includeMarked) const;
    int GetVisibleNonPinnedTabCount(bool includeMarked) const;
    int GetVisibleTabCount(bool includeMarked) const;
    int GetLastVisibleTabIndex(int from) const;
    bool ScrollingActive() const;
    bool ScrollButtonShown() const;
    int BidiXPos(int x) const;
    int GetTabWidth(TSleekTabControl *tabControl);
    void CalculateAdjustedTabWidth();
    void LayoutTabRun(int &left, int tabWidth, int extraPixels, bool pinned);
    void LayoutSmartDeletedTabs();
    void ClipToTabContainer(platform::TGPGraphics &canvas);
    void DrawContainerBackground(const std::vector<platform::TGPGraphics *> &surfaces);
    bool InVisibleWindow(const TRect &r) const;
    platform::TGPGraphics *SurfaceOf(QPainter *painter) const;
    bool IsActiveDragFromHere() const;

private:
    // Joining and leaving the strips a dragged tab can meet; leaving ends
    // this strip's drag and clears every reference other drags hold to it.
    void InputConstruct();
    void InputDestroy();
    void StartMoveFormByMouse();
    // The mouse at (x, y) while this strip drags a tab.
    void DragMove(int x, int y);

    // True when the field changed.
    bool ReplaceImageList(platform::TCustomImageList *&field, platform::TCustomImageList *value);
    // Whether another image list property than Except refers to List.
    bool UsesImageList(const platform::TCustomImageList *list, platform::TCustomImageList *const *except) const;

    int PinnedTabCount() const { return GetLastPinnedIndex0() + 1; }
    int GetLastPinnedIndex0() const;
    TSleekTab *Tab(int index) const { return FTabs->GetItem(index); }

    TBiDiMode FBiDiMode = bdLeftToRight;
    std::unique_ptr<TSleekTabsLookAndFeel> FLookAndFeel;
    std::unique_ptr<TOptions> FOptions;
    std::unique_ptr<TSleekTabsList> FTabs;
    std::unique_ptr<TAddButtonControl> FAddButtonControl;
    std::unique_ptr<TScrollButtonLeftControl> FScrollButtonLeftControl;
    std::unique_ptr<TScrollButtonRightControl> FScrollButtonRightControl;
    IDragTabObjectPtr FDragTabObject;
    IDragTabObjectPtr FActiveDragTabObject;
    platform::TGPFrame FCanvasBmp;
    platform::TGPFrame FBackgroundBmp;
    platform::TCustomImageList *FImages = nullptr;
    platform::TCustomImageList *FImagesOverlay = nullptr;
    platform::TCustomImageList *FImagesSpinnerUpload = nullptr;
    platform::TCustomImageList *FImagesSpinnerDownload = nullptr;
    int FUpdateCount = 0;
    TThreadTimer *FAnimateTimer = nullptr; // owned as a component
    std::unique_ptr<platform::TTimer> FScrollTimer;
    std::unique_ptr<platform::TTimer> FCancelTabSmartResizeTimer;
    int FPausedUpdateCount = 0;
    TSleekTabStates FState;
    int FAdjustedTabWidth = 0;
    int FScrollWidth = 0;
    int FPreviousScrollWidth = 0;
    int FLastMouseX = -1;
    int FLastMouseY = -1;
    TRect FClosedTabRect;
    int FClosedTabIndex = -1;
    bool FInvalidatingControls = false;
    int FTabEndSpace = 0;
    int FScrollOffset = 0;
    TRect FTabContainerRect;
    TScrollDirection FScrollDirection = mdsNone;
    int FLastClientWidth = 0;
    THitTestResult FLastHitTestResult;
    TSleekTabsEaseType FMovementEaseType = ttNone;
    quint32 FMovementAnimationTime = 0;
    int FMaxAddButtonRight = 0;
    quint32 FNextModifiedGlowAnimateTickCount = 0;
    quint32 FNextSpinnerAnimateTickCount = 0;
    bool FControlConstructed = false;
    // The button of the press under way (read while stsMouseDown is set).
    platform::TMouseButton FMouseButton = platform::mbLeft;
    // Whether the press under way ended without its release reaching the
    // strip, judged from the buttons an event reports held (pressed: the
    // button that event presses, if any), and the end of such a press.
    bool PressOutlived(platform::TShiftState shift, const platform::TMouseButton *pressed) const;
    void ForgetPress();
    bool FReleaseEndedDrag = false;
    THitTestResult FMouseDownHitTest;
    TPoint FMouseDownPoint;
    TSleekTabControl *FDragTabControl = nullptr;
    bool FDragCancelled = false;
    QMenu *FPopupMenu = nullptr;
    std::unique_ptr<QMenu> FTabPopupMenu;
    // The tab the built-in menu was opened over, and the tabs its tab items
    // stand for, by their collection IDs (-1 for none): the menu acts on them
    // only while they are still listed.
    int FPopupTabID = -1;
    std::vector<int> FPopupItemTabIDs;
    TSleekTab *ListedTab(int id) const;
    bool FPainting = false;
    // The drawing surfaces of the paint under way (frame, background).
    platform::TGPGraphics *FFrameSurface = nullptr;
    platform::TGPGraphics *FBackgroundSurface = nullptr;
};

// Publishes the strip; adds nothing.
class TSleekTabs : public TCustomSleekTabs {
public:
    using TCustomSleekTabs::TCustomSleekTabs;
};

} // namespace sleektabs
