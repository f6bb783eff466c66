// Dragging tabs: finding the strip under the mouse, starting and ending a
// drag, the mouse moving a dragged tab, a dragged tab over a strip and
// dropped on it, and the floating picture of a tab dragged over no strip.

#include "controls/tabs/SleekTabs.h"

#include "controls/tabs/SleekTabsDragImage.h"
#include "controls/tabs/SleekTabsGuards.h"
#include "controls/tabs/SleekTabsUtils.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace sleektabs {

namespace {

// The colour that stands for "see-through" in a drag picture.
constexpr TColor KeyColour = 0xFFFEFF;

// Every strip adds itself here in InputConstruct and takes itself out in InputDestroy. The list is
// a function-local static, so it is built on first use. InputDestroy walks it to unhook other
// strips' drags that still point at the strip being destroyed.
std::vector<TCustomSleekTabs *> &LiveStrips()
{
    static std::vector<TCustomSleekTabs *> strips;
    return strips;
}

// Stays empty until SetSleekTabsAtPoint installs a lookup. While it holds one, FindSleekTabsAt
// uses it in place of WindowSleekTabsAtPoint.
TSleekTabsAtPoint &ReplacedLookup()
{
    static TSleekTabsAtPoint lookup;
    return lookup;
}

// Null when the dock is not a QWidget.
QWidget *AsWidget(ISleekTabDockControl *dock) { return dynamic_cast<QWidget *>(dock); }

// Maps a screen point into the dock's client coordinates. A dock that is not a widget gets the
// screen point back unchanged.
QPoint ClientPoint(ISleekTabDockControl *dock, const QPoint &screen)
{
    QWidget *widget = AsWidget(dock);
    return widget ? widget->mapFromGlobal(screen) : screen;
}

// A widget counts as part of a drag picture when its top-level window carries DragImageProperty
// set to true, which MoveDragForm sets on each picture it creates.
bool IsDragImage(const QWidget *widget) { return widget && widget->window()->property(DragImageProperty).toBool(); }

// Climbs the parent chain to the first widget that is a strip, so a point over a strip's child
// widget still finds the strip; null when no ancestor is one.
TCustomSleekTabs *StripOf(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (auto *strip = dynamic_cast<TCustomSleekTabs *>(widget))
            return strip;
    return nullptr;
}

} // namespace

// ---- finding the strip under a screen point -----------------------------------------

void SetSleekTabsAtPoint(TSleekTabsAtPoint lookup) { ReplacedLookup() = std::move(lookup); }

// The default screen-point lookup, asking the window system which widget lies under the point.
TCustomSleekTabs *WindowSleekTabsAtPoint(const TPoint &screenPoint)
{
    const QPoint point(screenPoint.X, screenPoint.Y);
    QWidget *widget = QApplication::widgetAt(point);
    if (!widget || IsDragImage(widget)) {
        // The picture floats under the mouse (and may hide what lies below
        // from the window system, or be passed over by it): look at the
        // windows below it.
        widget = nullptr;
        // Takes the first top-level window, in QApplication's list order, that is visible, is not
        // a drag picture and whose frame holds the point.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || IsDragImage(top) || !top->frameGeometry().contains(point))
                continue;
            // The deepest child at that spot, or the window itself when the point falls on no
            // child.
            widget = top->childAt(top->mapFromGlobal(point));
            if (!widget)
                widget = top;
            break;
        }
    }
    return StripOf(widget);
}

// Probes the four corners of squares around the point, shrinking by step, and stops at the first
// hit. Example: range 10, step 5 looks at the corners at distance 10, then at distance 5, then at
// the point itself. A range below 0 looks nowhere and gives null; a range of 0 asks only for the
// point. An empty lookup gives null.
TCustomSleekTabs *FindSleekTabsNear(const TPoint &point, int range, int step, const TSleekTabsAtPoint &lookup)
{
    if (!lookup)
        return nullptr;
    // A step that does not shrink the ring would never end.
    if (step < 1)
        step = std::max(range, 1);
    TCustomSleekTabs *found = nullptr;
    // Corners are tried top-left, top-right, bottom-right, bottom-left, and the first strip found
    // ends both loops.
    for (int r = range; r >= 0 && !found; r -= step) {
        if (r == 0) {
            found = lookup(point);
            break;
        }
        const TPoint corners[] = {{point.X - r, point.Y - r},
                                  {point.X + r, point.Y - r},
                                  {point.X + r, point.Y + r},
                                  {point.X - r, point.Y + r}};
        for (const TPoint &corner : corners)
            if ((found = lookup(corner)))
                break;
    }
    return found;
}

// An installed lookup takes precedence over the window-system search. DragMove calls this with the
// drag options' outside distance as range and a step of 5.
TCustomSleekTabs *TCustomSleekTabs::FindSleekTabsAt(const TPoint &screenPoint, int range, int step)
{
    const TSleekTabsAtPoint &replaced = ReplacedLookup();
    return FindSleekTabsNear(screenPoint, range, step, replaced ? replaced : TSleekTabsAtPoint(WindowSleekTabsAtPoint));
}

// ---- joining and leaving -------------------------------------------------------------

void TCustomSleekTabs::InputConstruct() { LiveStrips().push_back(this); }

// Leaves the live list first, so the loop below never sees this strip. It also undoes any drag
// this strip started: the strip under the mouse gets a leave, the floating picture is deleted and
// the cursor is restored.
void TCustomSleekTabs::InputDestroy()
{
    auto &strips = LiveStrips();
    // Erase-remove drops every entry for this strip, so a double registration leaves no stale
    // pointer.
    strips.erase(std::remove(strips.begin(), strips.end(), this), strips.end());
    SetMouseCapture(false);
    if (FDragTabObject) {
        if (ISleekTabDockControl *dock = FDragTabObject->GetDockControl(); dock && dock != this) {
            bool accept = false;
            dock->TabDragOver(this, -1, -1, dsDragLeave, FDragTabObject, accept);
        }
        // The payload is cleared before the delete, so the payload, which another strip may still
        // hold as its active drag, no longer names the deleted widget.
        if (auto *form = qobject_cast<QWidget *>(FDragTabObject->GetDragForm())) {
            FDragTabObject->SetDragForm(nullptr);
            delete form;
        }
        platform::SetScreenCursor(FDragTabObject->GetOriginalCursor());
    }
    // Another strip's drag must not keep pointing at this one.
    for (TCustomSleekTabs *other : strips) {
        if (other->FDragTabObject && other->FDragTabObject->GetDockControl() == this)
            other->FDragTabObject->SetDockControl(nullptr);
    }
    // A control built here for another strip's tab belongs to this strip; a tab's own control
    // stays with its tab.
    if (FDragTabControl && FActiveDragTabObject) {
        TSleekTab *dragged = FActiveDragTabObject->GetDragTab();
        if (!dragged || dragged->TabControl() != FDragTabControl)
            delete FDragTabControl;
    }
    FDragTabControl = nullptr;
    FTabPopupMenu.reset();
}

// ---- the mouse moving a dragged tab --------------------------------------------------------

void TCustomSleekTabs::DragMove(int x, int y)
{
    // Only dtWithinContainer and dtBetweenContainers do anything here; any other drag type leaves
    // the drag untouched.
    TSleekTabsDragOptions *drag = FOptions->DragDrop();
    const TSleekTabDragType dragType = drag->DragType();
    IDragTabObjectPtr payload = FDragTabObject;
    // Within one strip the tab never leaves home, so every move goes to this strip as a move.
    if (dragType == dtWithinContainer) {
        payload->SetDragOverType(dotHomeContainer);
        bool accept = true;
        TabDragOver(this, x, y, dsDragMove, payload, accept);
    } else if (dragType == dtBetweenContainers) {
        // The search for a target works in screen coordinates, so drops across windows are found.
        const QPoint screen = mapToGlobal(QPoint(x, y));
        TCustomSleekTabs *target = FindSleekTabsAt(TPoint{screen.x(), screen.y()},
                                                   drag->DragOutsideDistancePixels(), 5);
        if (target)
            DoDebugLog(QStringLiteral("SleekTabs (%s) found at X: %d, Y: %d"),
                       {target->objectName(), screen.x(), screen.y()});
        else
            DoDebugLog(QStringLiteral("No SleekTabs found at X: %d, Y: %d"), {screen.x(), screen.y()});
        bool accepted = false;
        // When the dock is already this strip, no enter is sent and accepted stays true. Otherwise
        // the target's answer to the enter decides.
        if (target) {
            accepted = true;
            const QPoint p = target->mapFromGlobal(screen);
            ISleekTabDockControl *dock = payload->GetDockControl();
            if (!dock || dock != static_cast<ISleekTabDockControl *>(this))
                target->TabDragOver(this, p.x(), p.y(), dsDragEnter, payload, accepted);
            if (accepted) {
                // The strip the tab leaves gets a leave in its own client coordinates before the
                // dock moves to the new target.
                ISleekTabDockControl *previous = payload->GetDockControl();
                if (previous && previous != static_cast<ISleekTabDockControl *>(target)) {
                    const QPoint q = ClientPoint(previous, screen);
                    bool ignored = true;
                    previous->TabDragOver(this, q.x(), q.y(), dsDragLeave, payload, ignored);
                }
                payload->SetDockControl(target);
                // The target learns whether the tab is at home, which steers how it lays the tab
                // out.
                payload->SetDragOverType(target == this ? dotHomeContainer : dotRemoteContainer);
                bool moving = true;
                target->TabDragOver(this, p.x(), p.y(), dsDragMove, payload, moving);
                if (target == this)
                    Redraw();
            }
        } else if (ISleekTabDockControl *previous = payload->GetDockControl()) {
            const QPoint q = ClientPoint(previous, screen);
            bool ignored = true;
            previous->TabDragOver(this, q.x(), q.y(), dsDragLeave, payload, ignored);
            payload->SetDockControl(nullptr);
        }
        // The picture floats only while no strip takes the tab.
        MoveDragForm(x, y, !accepted);
    }
}

// ---- starting and ending a drag -------------------------------------------------------------

void TCustomSleekTabs::BeginDrag(int mouseX, int mouseY)
{
    // A press that hits no tab ends at once as cancelled. FDragTabObject is still unset then, so
    // EndDrag only resets state.
    ClearTabDeletingStates();
    const THitTestResult hit = HitTest(TPoint{mouseX, mouseY}, false);
    if (hit.TabIndex < 0 || hit.TabIndex >= FTabs->Count()) {
        EndDrag(mouseX, mouseY, true);
        return;
    }
    TSleekTab *tab = Tab(hit.TabIndex);
    const TSleekTabDragType dragType = FOptions->DragDrop()->DragType();
    bool allow = dragType == dtWithinContainer || dragType == dtBetweenContainers;
    // allow starts false for any drag type other than the two that move tabs, and the handler may
    // still veto the drag by clearing it.
    DoTabDragStart(tab, allow);
    if (!allow) {
        EndDrag(mouseX, mouseY, true);
        return;
    }
    // Tabs that make room for the dragged one move with the tab-move animation.
    SetMovementAnimation(FOptions->Animation()->MovementAnimations()->TabMove());
    auto payload = std::make_shared<TDragTabObject>();
    FDragTabObject = payload;
    WakeAnimation();
    AddState(stsDragging);
    AddState(stsDragStarted);

    TSleekTabControl *control = GetTabControl(hit.TabIndex);
    const TRect r = control ? control->ControlRect() : TRect{};
    payload->SetDragTab(tab);
    // The grip point inside the tab in layout coordinates, with BidiXPos mapping the tab's left
    // edge. Example: mouse X 130, scroll offset 40, mapped left 150 gives X 20. CreateDragForm and
    // MoveDragForm use this offset to keep the picture under the cursor.
    payload->SetDragCursorOffset(TPoint{mouseX + BidiScrollOffset() - BidiXPos(r.Left), mouseY - r.Top});
    payload->SetHideAddButton(false);
    payload->SetDragPoint(FMouseDownPoint);
    payload->SetOriginalControlRect(r);
    payload->SetDropTabIndex(hit.TabIndex);
    payload->SetOriginalCursor(platform::ScreenCursor());
    payload->SetSourceControl(this);
    // The drag starts docked at home, so DragMove sends this strip no second enter.
    payload->SetDockControl(this);
    payload->SetDragOverType(dotHomeContainer);

    platform::SetScreenCursor(FOptions->DragDrop()->DragCursor());
    // Escape cancels the drag wherever the keyboard focus is.
    SetMouseCapture(true);
    bool accept = true;
    // The enter makes this strip take the tab's own control as the one being dragged.
    TabDragOver(this, mouseX, mouseY, dsDragEnter, payload, accept);
}

namespace {

// Runs one step of a clean-up; the first failure is kept for later, the
// clean-up goes on.
void Step(std::exception_ptr &failure, const std::function<void()> &step)
{
    // Lets EndDrag run each clean-up step even after one throws. Only the first exception is kept;
    // later ones are dropped.
    try {
        step();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
}

} // namespace

void TCustomSleekTabs::EndDrag(int mouseX, int mouseY, bool cancelled)
{
    // Copies are taken up front because the members are reset below. The shared payload keeps the
    // drag object alive until the method returns.
    const IDragTabObjectPtr payload = FDragTabObject;
    ISleekTabDockControl *const dock = payload ? payload->GetDockControl() : nullptr;
    TSleekTab *const dragged = payload ? payload->GetDragTab() : nullptr;
    TTabDropOptions options;
    std::exception_ptr failure;

    // Without a payload, as when BeginDrag refused, only the reset below runs.
    if (payload) {
        Step(failure, [&] {
            platform::SetScreenCursor(payload->GetOriginalCursor());
            // Released over no strip: the drop options default to deleting the dragged tab, and
            // the handlers may change them through the reference.
            if (!dock) {
                // Released over no strip.
                options = TTabDropOptions{tdDeleteDraggedTab};
                TabDragDrop(this, mouseX, mouseY, payload, cancelled, options);
                return;
            }
            // A drop on the home strip moves the tab. A drop on another strip deletes the tab here
            // and creates a copy there.
            options = dock == payload->GetSourceControl() ? TTabDropOptions{tdMoveTab}
                                                          : TTabDropOptions{tdDeleteDraggedTab, tdCreateDroppedTab};
            TSleekTab *newTab = nullptr;
            std::exception_ptr dropFailure;
            Step(dropFailure, [&] {
                dock->TabDragDrop(this, mouseX, mouseY, payload, cancelled, options);
                // The index is looked up after the drop handlers, since they may have changed the
                // tab list.
                const int draggedIndex = dragged ? FTabs->IndexOf(dragged) : -1;
                const int drop = payload->GetDropTabIndex();
                if (!cancelled && dock != static_cast<ISleekTabDockControl *>(this)) {
                    if (options.Contains(tdCreateDroppedTab))
                        newTab = dock->InsertDroppedTab();
                } else if (!cancelled && drop != -1 && draggedIndex >= 0 && drop != draggedIndex) {
                    AddState(stsCompletingDrag);
                    if (options.Contains(tdMoveTab))
                        FTabs->Move(draggedIndex, std::clamp(drop, 0, FTabs->Count() - 1));
                } else {
                    AddState(stsCancellingDrag);
                    Redraw();
                }
            });
            // The strip under the mouse lets go of the drag even when the
            // drop failed.
            Step(dropFailure, [&] {
                bool ignored = true;
                dock->TabDragOver(this, mouseX, mouseY, dsDragLeave, payload, ignored);
            });
            // Only a tab actually created on another strip is reported as dropped.
            if (newTab)
                Step(dropFailure, [&] { DoTabDragDropped(payload, newTab); });
            // Passes the first drop failure to the outer step, which records it unless an earlier
            // failure is already kept.
            if (dropFailure)
                std::rethrow_exception(dropFailure);
        });
        // The dock ends its side of the drag before this strip ends its own.
        if (dock)
            Step(failure, [&] { dock->TabDragEnd(mouseX, mouseY, cancelled); });
        Step(failure, [&] { TabDragEnd(mouseX, mouseY, cancelled); });
        if (auto *form = qobject_cast<QWidget *>(payload->GetDragForm()))
            form->hide();
    }
    // These resets run whatever the steps threw, so no drag state outlives the release.
    FDragTabObject.reset();
    FActiveDragTabObject.reset();
    FDragTabControl = nullptr;
    FDragCancelled = false;
    SetMouseCapture(false);
    // The tab that was dragged away goes, never whichever tab happens to be
    // active.
    if (!cancelled && options.Contains(tdDeleteDraggedTab) && dragged) {
        const int index = FTabs->IndexOf(dragged);
        if (index >= 0)
            Step(failure, [&] { FTabs->DeleteTab(index, ComponentState().Contains(csDesigning)); });
    }
    RemoveState(stsDragging);
    // The first failure is raised only after all clean-up is done.
    if (failure)
        std::rethrow_exception(failure);
}

// ---- a dragged tab over this strip -------------------------------------------------------------

void TCustomSleekTabs::TabDragOver(TObject *, int x, int y, TDragState state, IDragTabObjectPtr dragTabObject,
                                   bool &accept)
{
    // The strip running the drag accepts only points inside its tab container. Any other strip
    // starts by accepting, and DoTabDragOver may change either answer.
    accept = CanDropAt(x, y);
    DoTabDragOver(x, y, state, dragTabObject, accept);
    AddState(stsControlPositionsInvalidated);
    // A refused enter or move stops here; a leave is always carried out.
    if (!accept && state != dsDragLeave)
        return;
    // The payload is kept even for a leave and is dropped again in the leave branch below.
    FActiveDragTabObject = dragTabObject;
    if (state != dsDragLeave) {
        // The strip under the mouse lays the dragged tab out where the mouse
        // is, also when the mouse moves are reported to the strip that
        // started the drag.
        FLastMouseX = x;
        FLastMouseY = y;
    }

    TSleekTabsScrollOptions *scrolling = FOptions->Scrolling();
    // Dragging near an edge scrolls. Example: DragScrollOffset 20 and container right 500 scroll
    // right once x reaches 480.
    if (state != dsDragLeave && scrolling->Enabled() && scrolling->DragScroll()) {
        const TRect r = BidiRect(FTabContainerRect);
        DoDebugLog(QStringLiteral("Drag - X: %d, Bidi Left: %d, Offset: %d"), {x, r.Left, scrolling->DragScrollOffset()});
        if (x >= r.Right - scrolling->DragScrollOffset())
            ScrollTabs(mdsRight, true);
        else if (x <= r.Left + scrolling->DragScrollOffset())
            ScrollTabs(mdsLeft, true);
        else {
            FScrollTimer->SetEnabled(false);
            // The drag's own strip keeps asking this strip to go on
            // scrolling; with the mouse away from the edges it must not.
            FScrollDirection = mdsNone;
        }
    }

    TSleekTab *dragged = dragTabObject ? dragTabObject->GetDragTab() : nullptr;
    // True when this strip started the drag, which decides whether the dragged control is borrowed
    // from the tab or built here.
    const bool fromHere = dragTabObject && dragTabObject->GetSourceControl() == static_cast<ISleekTabDockControl *>(this);
    switch (state) {
    case dsDragEnter:
        // At home the tab's own control is dragged. On another strip a new control is built once
        // and drawn active, while that strip's active tab is drawn inactive.
        if (fromHere) {
            FDragTabControl = dragged ? static_cast<TSleekTabControl *>(dragged->TabControl()) : nullptr;
        } else if (!FDragTabControl && dragged) {
            FDragTabControl = new TSleekTabControl(this, dragged);
            SetControlDrawState(FDragTabControl, dsActive, true);
            if (TSleekTabControl *active = GetTabControl(ActiveTabIndex()))
                SetControlDrawState(active, dsNotActive, true);
        }
        // The dragged control follows the mouse, so it is drawn where it is rather than shifted by
        // the scroll.
        if (FDragTabControl)
            FDragTabControl->SetScrollableControl(false);
        break;
    case dsDragLeave:
        if (FDragTabControl)
            FDragTabControl->SetScrollableControl(true);
        FScrollTimer->SetEnabled(false);
        FScrollDirection = mdsNone;
        // A control made for a tab of another strip is this strip's to free;
        // the dragged tab's own control stays with its tab.
        if (FDragTabControl && (!dragged || dragged->TabControl() != FDragTabControl)) {
            if (TSleekTabControl *active = GetTabControl(ActiveTabIndex()))
                SetControlDrawState(active, dsActive, true);
            delete FDragTabControl;
        }
        FDragTabControl = nullptr;
        // The source strip keeps the last mouse point for drawing, while other strips forget it so
        // nothing stays hot.
        if (!fromHere) {
            FLastMouseX = -1;
            FLastMouseY = -1;
        }
        // When the tab leaves the strip it came from while still docked there, that strip's add
        // button is hidden.
        if (dragTabObject && dragTabObject->GetSourceControl() == dragTabObject->GetDockControl())
            dragTabObject->SetHideAddButton(true);
        FActiveDragTabObject.reset();
        AddState(stsControlPositionsInvalidated);
        Redraw();
        break;
    case dsDragMove: Redraw(); break;
    }
}

// Called on the drop target after a drop from another strip; null when no drag is active here.
TSleekTab *TCustomSleekTabs::InsertDroppedTab()
{
    if (!FActiveDragTabObject)
        return nullptr;
    const IDragTabObjectPtr payload = FActiveDragTabObject;
    TSleekTab *dragged = payload->GetDragTab();
    UpdateGuard update(*this);
    // The adding state brackets only the Add call and is cleared even when Add throws.
    AddState(stsAddingDroppedTab);
    TSleekTab *tab = nullptr;
    try {
        tab = FTabs->Add();
    } catch (...) {
        RemoveState(stsAddingDroppedTab);
        throw;
    }
    RemoveState(stsAddingDroppedTab);
    if (dragged) {
        // The new tab takes over the dragged tab's settings and shares its data pointer.
        tab->SetDataPointer(dragged->Data());
        tab->SetCaption(dragged->Caption());
        tab->SetImageIndex(dragged->ImageIndex());
        tab->SetImageIndexOverlay(dragged->ImageIndexOverlay());
        tab->SetPinned(dragged->Pinned());
        tab->SetSpinnerState(dragged->SpinnerState());
        tab->SetTag(dragged->Tag());
        tab->SetVisible(dragged->Visible());
        tab->SetModified(dragged->Modified());
    }
    // Add leaves at least one tab, so the clamp range is never empty.
    const int index = std::clamp(payload->GetDropTabIndex(), 0, FTabs->Count() - 1);
    FTabs->Move(tab->Index(), index);
    // The new tab's control starts exactly where the dragged control was seen, because ttNone
    // places it at once.
    if (FDragTabControl)
        if (TSleekTabControl *control = GetTabControl(tab->Index()))
            control->SetPosition(FDragTabControl->ControlRect(), 0, ttNone);
    tab->SetActive(true);
    return tab;
}

// ---- the floating drag picture -------------------------------------------------------------------

QWidget *TCustomSleekTabs::CreateDragForm(TSleekTab *tab)
{
    TSleekTabsDragOptions *drag = FOptions->DragDrop();
    TSleekTabDragDisplay display = drag->DragDisplay();
    // ddCursor, or any value beyond ddTabAndControl, shows no picture.
    if (display == ddCursor || display > ddTabAndControl || !tab)
        return nullptr;
    QWidget *form = nullptr;
    // An application-made picture takes over and skips all drawing below.
    DoCreateDragForm(tab, form);
    if (form) {
        DoAfterDragImageCreated();
        return form;
    }
    QWidget *control = nullptr;
    // Without a control from the application, only the tab is shown.
    if (display == ddControl || display == ddTabAndControl) {
        DoNeedDragImageControl(tab, control);
        if (!control)
            display = ddTab;
    }
    auto *tabControl = static_cast<TSleekTabControl *>(tab->TabControl());
    if (!tabControl)
        return nullptr;
    const double factor = drag->DragControlImageResizeFactor();
    const TPoint cursor = FDragTabObject ? FDragTabObject->GetDragCursorOffset() : TPoint{};
    // Right to left, the grip X counts from the strip's right edge.
    const int x0 = cursor.X + (IsRightToLeft(FBiDiMode) ? width() : 0);
    // A tab-only picture is never scaled, so its offset stays as it is. Otherwise the offset
    // scales with the picture: cursor (20,8) with factor 0.5 gives (10,4).
    TPoint formOffset = display == ddTab ? TPoint{x0, cursor.Y}
                                         : TPoint{int(std::lround(x0 * factor)), int(std::lround(cursor.Y * factor))};
    const TRect saved = tabControl->ControlRect();
    const int tabWidth = RectWidth(saved), tabHeight = RectHeight(saved);
    const int controlWidth = control ? control->width() : 0, controlHeight = control ? control->height() : 0;
    const bool onTop = FOptions->Display()->Tabs()->Orientation() == toTop;

    QSize size;
    int tabTop = 0, controlTop = 0;
    switch (display) {
    case ddTab: size = QSize(tabWidth, tabHeight); break;
    case ddControl: size = QSize(controlWidth, controlHeight); break;
    default:
        // Tab and control stack in one picture. With tabs on top the control sits below the tab;
        // otherwise the tab sits under the control, overlapping it by one pixel, and the grip
        // moves down by the scaled control height.
        size = QSize(controlWidth, tabHeight + controlHeight);
        if (onTop) {
            controlTop = tabHeight;
        } else {
            tabTop = controlHeight - 1;
            formOffset.Y += int(std::lround(controlHeight * factor));
        }
        break;
    }
    // A zero-sized control or tab gives no picture.
    if (size.isEmpty())
        return nullptr;
    if (FDragTabObject)
        FDragTabObject->SetDragFormOffset(formOffset);

    QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
    // What no picture covers stays see-through.
    bitmap.fill(QColor::fromRgb(MakeGDIPColor(KeyColour, 255)));
    if (control)
        CopyControlToBitmap(control, bitmap, 0, controlTop);
    if (display == ddTab || display == ddTabAndControl) {
        {
            QPainter band(&bitmap);
            // Clears the tab's band over the copied control, so the tab's shape shows against
            // transparency; on top the band is one row short of the tab, but never under 1 pixel.
            const QRect tabBand = onTop || display == ddTab ? QRect(0, 0, size.width(), std::max(tabHeight - 1, 1))
                                                            : QRect(0, tabTop, size.width(), tabHeight);
            band.fillRect(tabBand, QColor::fromRgb(MakeGDIPColor(KeyColour, 255)));
        }
        platform::TGPGraphics canvas(bitmap);
        canvas.SetSmoothingMode(platform::SmoothingMode(FOptions->Display()->Tabs()->CanvasSmoothingMode()));
        int drawnWidth = tabWidth;
        // A tab wider than the control is narrowed to 10 pixels less than the control. Example:
        // control 80, tab 120 draws 70.
        if (control && controlWidth < tabWidth)
            drawnWidth = controlWidth - 10;
        const bool overrideBidi = tabControl->OverrideBidi();
        // Puts the control's rectangle, scrolling and bidi flags back even if DrawTo throws, so
        // the real strip draws it where it was.
        struct PutBack {
            TSleekTabControl *control;
            TRect rect;
            bool overrideBidi;
            ~PutBack()
            {
                control->SetScrollableControl(true);
                control->SetOverrideBidi(overrideBidi);
                control->SetPosition(rect, 0, ttNone);
            }
        } putBack{tabControl, saved, overrideBidi};
        tabControl->SetScrollableControl(false);
        // Unmirrored and unscrolled, so the tab draws at the picture's own origin.
        tabControl->SetOverrideBidi(true);
        tabControl->SetPosition(Rect(0, tabTop, drawnWidth, tabTop + tabHeight), 0, ttNone);
        // The last mouse point gives the picture the tab's current hover look.
        tabControl->DrawTo(canvas, FLastMouseX, FLastMouseY, nullptr);
    }
    // A frame is drawn around the control part. When tab and control are both shown, its top edge
    // begins at the tab's width.
    if (control) {
        QPainter border(&bitmap);
        const int penWidth = drag->DragFormBorderWidth();
        QPen pen(QColor::fromRgb(MakeGDIPColor(drag->DragFormBorderColor(), 255)));
        pen.setWidth(penWidth);
        border.setPen(pen);
        // Half the pen width keeps the right and bottom lines inside the picture.
        const int h = penWidth / 2, w = size.width(), ht = size.height();
        const int left = display == ddTabAndControl ? tabWidth : 0;
        border.drawLine(left, controlTop, w - h, controlTop);
        border.drawLine(w - h, controlTop, w - h, ht - h);
        border.drawLine(w - h, ht - h, 0, ht - h);
        border.drawLine(0, ht - h, 0, controlTop);
    }
    QImage scaled;
    // The tab-only picture is kept at full size; the others shrink or grow by the resize factor.
    ScaleImage(bitmap, scaled, display == ddTab ? 1.0 : factor);
    ConvertBitmapToGDIP(scaled);
    SetColorAlpha(scaled, KeyColour, 0);
    // A tab-only picture is opaque; the others use the outside-image alpha.
    form = CreateAlphaBlendForm(this, scaled, display == ddTab ? 255 : drag->DragOutsideImageAlpha());
    DoAfterDragImageCreated();
    return form;
}

void TCustomSleekTabs::MoveDragForm(int x, int y, bool visible)
{
    // Without a running drag there is no picture to move.
    if (!FDragTabObject)
        return;
    const QPoint screen = mapToGlobal(QPoint(x, y));
    auto *form = qobject_cast<QWidget *>(FDragTabObject->GetDragForm());
    // The picture is built on first need. It is marked so WindowSleekTabsAtPoint looks past it,
    // and it lets mouse events through to what lies below.
    if (!form && visible) {
        form = CreateDragForm(FDragTabObject->GetDragTab());
        if (form) {
            form->setProperty(DragImageProperty, true);
            form->setAttribute(Qt::WA_TransparentForMouseEvents);
            FDragTabObject->SetDragForm(form);
        }
    }
    if (!form)
        return;
    const TPoint offset = FDragTabObject->GetDragFormOffset();
    // The picture's top-left is placed so the cursor stays at the grip offset inside it.
    form->move(screen.x() - offset.X, screen.y() - offset.Y);
    form->setVisible(visible);
}

// ---- a dragged tab dropped here ---------------------------------------------------------------

bool TCustomSleekTabs::CanDropAt(int x, int y)
{
    // Outside a drag, or with dragging off, every point is accepted.
    if (!HasState(stsDragging) || FOptions->DragDrop()->DragType() == dtNone)
        return true;
    const TRect c = BidiRect(FTabContainerRect);
    return x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
}

void TCustomSleekTabs::TabDragDrop(TObject *, int x, int y, IDragTabObjectPtr dragTabObject, bool cancelled,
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
    // The handler runs before positions are invalidated and the strip is redrawn.
    DoTabDragEnd(mouseX, mouseY, cancelled);
    AddState(stsControlPositionsInvalidated);
    Redraw();
}

} // namespace sleektabs
